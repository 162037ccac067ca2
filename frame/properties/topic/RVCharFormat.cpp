/*
 * Carries font settings between a QFont and the character items of a parameter set. On the way
 * out, changedParts yields flags in the form writeFont takes, and only flagged items reach the
 * set. On the way in, readFontItems pulls out plain values and readFont turns them into a font
 * through fontOf, while sharedParts tells which of those values the set really holds. Heights
 * travel as hundredths of a point, and the readers give an empty set an answer of its own.
 */
#include "frame/properties/topic/RVCharFormat.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <cmath>
#include <optional>
#include <string>

#include "app/bridge/FrameStringUtil.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Cuts rather than rounds: 10.5 points give 1050 and 10.559 points give 1055. A font sized in
// pixels has a pointSizeF() of -1 and yields -100.
int32_t Hundredths(const QFont& font)
{
    return static_cast<int32_t>(std::trunc(font.pointSizeF() * 100));
}

}  // namespace

RVCharFormat::FontParts RVCharFormat::changedParts(const QFont& font, const QFont& other)
{
    FontParts parts;
    parts.setFlag(FontPart::Family, font.family() != other.family());
    // Compared after the cut, so 12.001 and 12.004 points count as the same size.
    parts.setFlag(FontPart::Size, Hundredths(font) != Hundredths(other));
    parts.setFlag(FontPart::Bold, font.bold() != other.bold());
    parts.setFlag(FontPart::Italic, font.italic() != other.italic());
    return parts;
}

bool RVCharFormat::writeFont(CKwzParameterSet& set, const QFont& font, FontParts parts)
{
    bool written = false;
    if (parts.testFlag(FontPart::Size)) {
        set.SetInt(kHeight, KWZ_PARAM_INT32, Hundredths(font));
        written = true;
    }
    if (parts.testFlag(FontPart::Family)) {
        const std::optional<QString> name = FrameStringUtil::baseFontNameForFamilyName(font.family());
        // A family without a base font name writes nothing here, so a request for the family alone
        // returns false.
        if (name && !name->isEmpty()) {
            const std::wstring wide = name->toStdWString();
            set.SetString(kFontName, wide.c_str());
            set.SetString(kFontFaceName, wide.c_str());
            set.SetUInt(kFontNameSet, KWZ_PARAM_UINT8, 1);
            set.SetUInt(kFontFaceNameSet, KWZ_PARAM_UINT8, 1);
            written = true;
        }
    }
    if (parts.testFlag(FontPart::Italic)) {
        set.SetUInt(kItalic, KWZ_PARAM_UINT8, font.italic() ? 1 : 0);
        written = true;
    }
    if (parts.testFlag(FontPart::Bold)) {
        set.SetUInt(kBold, KWZ_PARAM_UINT8, font.bold() ? 1 : 0);
        written = true;
    }
    return written;
}

RVCharFormat::FontParts RVCharFormat::sharedParts(const CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return kAllFontParts;
    FontParts shared;
    // Existing is not enough for these two: an empty name, or a height of 0 or less, does not
    // count as shared.
    shared.setFlag(FontPart::Family,
                   set.ItemExist(kFontName) && !QString::fromWCharArray(set.GetString(kFontName)).isEmpty());
    shared.setFlag(FontPart::Size, set.ItemExist(kHeight) && set.GetInt(kHeight) > 0);
    shared.setFlag(FontPart::Bold, set.ItemExist(kBold));
    shared.setFlag(FontPart::Italic, set.ItemExist(kItalic));
    return shared;
}

RVCharFormat::FontItems RVCharFormat::readFontItems(const CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return {QString(), kEmptySetPoints, false, false};
    const auto has = [&set](uint32_t item) { return set.ItemExist(item); };
    FontItems items;
    if (has(kFontName))
        items.name = QString::fromWCharArray(set.GetString(kFontName));
    // A height of 1050 reads as 10 points, and one of 99 as 0.
    items.points =
        static_cast<int64_t>(std::trunc((has(kHeight) ? static_cast<float>(set.GetInt(kHeight)) : 0.0f) / 100.0f));
    items.bold = has(kBold) && set.GetInt(kBold) != 0;
    items.italic = has(kItalic) && set.GetInt(kItalic) != 0;
    return items;
}

QFont RVCharFormat::fontOf(const QString& name, int points, bool bold, bool italic)
{
    QFont named(name);
    if (points > 0)
        named.setPointSize(points);
    QFont font(QFontInfo(named).family());
    // A format without a height reads as 0 points: a font has no such size, and takes the
    // application's.
    const qreal size = points > 0 ? points : QGuiApplication::font().pointSizeF();
    // An application font sized in pixels reports -1 here; the new font then keeps its default
    // size, since setPointSizeF needs a positive value.
    if (size > 0)
        font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont RVCharFormat::readFont(const CKwzParameterSet& set)
{
    const FontItems items = readFontItems(set);
    // A height under one point, such as 99, arrives as 0 and becomes 17 as well, so the fallback
    // to the application's size in fontOf is not reached from here.
    const int points = items.points > 0 ? static_cast<int>(items.points) : kEmptySetPoints;
    return fontOf(items.name, points, items.bold, items.italic);
}
