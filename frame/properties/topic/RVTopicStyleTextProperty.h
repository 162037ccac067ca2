// The text part of the topic style section: font family, face and size through the font
// panel, text colour, underline and stroke with their colours, a reset of the text
// style, and the paragraph alignment. Every change is written into the character format
// read from the engine at the last refresh, and the whole format is applied as one
// character-shape command.
#pragma once

#include <QFont>
#include <QString>
#include <cstdint>

#include "frame/properties/colour/RVColor.h"
#include "frame/properties/panel/RVPropertyItem.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "params/sets/CKwzParameterSet.h"

class QButtonGroup;
class QPushButton;
class QToolButton;
class RVColorReceiver;
class RVTextColorWell;

class RVTopicStyleTextProperty : public RVPropertyItem {
    Q_OBJECT
public:
    static constexpr int64_t kResetTextStyleAxon = 32787;
    // The menu tag that aims the panel's colours at the underline or the stroke.
    static constexpr int kColorTag = 3;
    static constexpr int kBold = 1;
    static constexpr int kItalic = 2;
    static constexpr int kHeight = 92;

    explicit RVTopicStyleTextProperty(QWidget* parent = nullptr);
    ~RVTopicStyleTextProperty() override;

    void initilizeWithMainFrame(RVFrameController* frameController) override;
    void initializeUI();
    // Reads the selection's character format and shows it.
    void updateUI() override;
    QString propertyTitle() const override;

    // The stored face and size as a member of their family with the stored bold and italic.
    QFont getCurrentFont() const;
    // Brings the font panel to the front showing the current font, aimed at this section.
    void openFontPanel();
    // Writes the parts of the font the person chose in the font panel, and applies
    // unless that changes nothing the format holds.
    void fontChanged(const QFont& font, RVCharFormat::FontParts parts);
    void textColorChanged();
    // Tags 0-2 apply an underline or stroke shape, any other tag none; the colour tag
    // turns the colour's receiver on or off instead.
    void underlineChanged(int tag);
    void strokeChanged(int tag);
    void underlineColorChanged();
    void strokeColorChanged();
    void resetTextStyle();

    // The underline colour as a colour receiver.
    void activate();
    void deactivate();
    bool isActive() const;
    bool isStrokeColorActive() const;

    QToolButton* textUnderlinePopUpButton() const { return m_underlineButton; }
    QToolButton* textStrokePopUpButton() const { return m_strokeButton; }
    RVTextColorWell* textColorButton() const { return m_textColorButton; }
    // The alignment segments, by id 0 left, 1 centre, 2 right, 3 justify.
    QButtonGroup* paraAlignButton() const { return m_paraAlignButton; }
    QPushButton* fontButton() const { return m_fontButton; }
    const CKwzParameterSet& charSet() const { return m_charSet; }
    const RVColor& underlineColor() const { return m_underlineColor; }
    const QString& fontName() const { return m_fontName; }
    int64_t fontSize() const { return m_fontSize; }
    int64_t fontStyleMask() const { return m_fontStyleMask; }

    // A part the container takes off its stack (hides itself, not with the window around
    // it) lets the colour panel go.
    void setVisible(bool visible) override;

private:
    void MakeControls();
    QToolButton* MakeChoiceButton(const char* pictureKey, const QString& title, const QStringList& titles,
                                  void (RVTopicStyleTextProperty::*chosen)(int));
    void ReadFont();
    QString SharedFontText() const;
    void ShowFont();
    uint64_t ColorItem(uint32_t item) const;
    void WriteShape(uint32_t item, int tag);
    void WriteColor(uint32_t item, uint64_t raw);
    void Apply();
    void LetColorsGo();

    QToolButton* m_underlineButton = nullptr;
    QToolButton* m_strokeButton = nullptr;
    RVTextColorWell* m_textColorButton = nullptr;
    QButtonGroup* m_paraAlignButton = nullptr;
    QPushButton* m_fontButton = nullptr;
    QPushButton* m_resetButton = nullptr;
    RVColorReceiver* m_underlineReceiver = nullptr;
    RVColorReceiver* m_strokeReceiver = nullptr;

    CKwzParameterSet m_charSet;
    QString m_fontName;
    int64_t m_fontSize = 0;
    int64_t m_fontStyleMask = 0;
    RVColor m_underlineColor;
};
