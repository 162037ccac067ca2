// The items of the engine's character format (the set of the character-shape command)
// that the text controls read and write, and the one way a chosen font is written into
// such a set, shared by the font panel's path through the map window and the text
// section.
#pragma once

#include <QFlags>
#include <QString>
#include <cstdint>

class CKwzParameterSet;
class QFont;

class RVCharFormat {
public:
    static constexpr uint64_t kAxon = 40549;
    static constexpr uint32_t kFontName = 0x4000;
    static constexpr uint32_t kFontFaceName = 0x4001;
    static constexpr uint32_t kFontNameSet = 0x4007;
    static constexpr uint32_t kFontFaceNameSet = 0x4008;
    static constexpr uint32_t kBold = 0x402A;
    static constexpr uint32_t kItalic = 0x402B;
    static constexpr uint32_t kTextColor = 0x4034;
    static constexpr uint32_t kUnderline = 0x4036;
    static constexpr uint32_t kUnderlineColor = 0x4037;
    static constexpr uint32_t kStroke = 0x403B;
    static constexpr uint32_t kHeight = 0x403F;
    static constexpr uint32_t kStrokeColor = 0x4045;

    // The parts of a font a person chooses on their own in the font panel.
    enum class FontPart : unsigned { Family = 0x1, Size = 0x2, Bold = 0x4, Italic = 0x8 };
    Q_DECLARE_FLAGS(FontParts, FontPart)
    static constexpr FontParts kAllFontParts{FontPart::Family, FontPart::Size, FontPart::Bold, FontPart::Italic};

    // The parts in which the two fonts differ: the size to the hundredth of a point.
    static FontParts changedParts(const QFont& font, const QFont& other);
    // Writes the parts of the font a person chose: the height in hundredths of a point;
    // the family's base font name for both scripts with their face types set, when the
    // family has one; bold and italic. What the person left alone is not written, so
    // topics that differ in it keep their own. False when nothing was.
    static bool writeFont(CKwzParameterSet& set, const QFont& font, FontParts parts);
    // The parts the selected topics share: the set holds only those (all for an empty
    // set, which stands for no selection's format).
    static FontParts sharedParts(const CKwzParameterSet& set);
    // What the set says of the selection's font: its face name (empty without one), its
    // height in whole points (hundredths divided in single precision and cut; 0 without a
    // height, kEmptySetPoints for an empty set: the engine answered without a selection's
    // format) and its bold and italic.
    struct FontItems {
        QString name;
        int64_t points = 0;
        bool bold = false;
        bool italic = false;
    };
    static FontItems readFontItems(const CKwzParameterSet& set);
    // The installed family the platform matches to the face name, at the size (the
    // application's when it is not positive), bold and italic as given.
    static QFont fontOf(const QString& name, int points, bool bold, bool italic);
    // The selection's font as the set describes it: fontOf its items, a size that is not
    // positive taken as kEmptySetPoints.
    static QFont readFont(const CKwzParameterSet& set);
    static constexpr int kEmptySetPoints = 17;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RVCharFormat::FontParts)
