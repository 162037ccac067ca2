/*
 * Carries a font's family, size, bold and italic into a parameter set and back. Sizes are stored
 * in hundredths of a point.
 */
#include "frame/properties/RVCharFormat.h"

#include <QFont>
#include <QFontInfo>
#include <cmath>
#include <optional>
#include <string>

#include "app/bridge/FrameStringUtil.h"
#include "params/sets/CKwzParameterSet.h"

void RVCharFormat::writeFont(CKwzParameterSet& set, const QFont& font)
{
    // A size of 10.5 points is stored as 1050; readFont makes 10 of it.
    set.SetInt(kHeight, KWZ_PARAM_INT32, static_cast<int32_t>(std::trunc(font.pointSizeF() * 100)));
    // Without a base name the set receives the height alone; names and styles stay as they were.
    const std::optional<QString> name = FrameStringUtil::baseFontNameForFamilyName(font.family());
    if (!name || name->isEmpty())
        return;
    const std::wstring wide = name->toStdWString();
    set.SetString(kFontName, wide.c_str());
    set.SetString(kFontFaceName, wide.c_str());
    set.SetUInt(kFontNameSet, KWZ_PARAM_UINT8, 1);
    set.SetUInt(kFontFaceNameSet, KWZ_PARAM_UINT8, 1);
    set.SetUInt(kItalic, KWZ_PARAM_UINT8, font.italic() ? 1 : 0);
    set.SetUInt(kBold, KWZ_PARAM_UINT8, font.bold() ? 1 : 0);
}

QFont RVCharFormat::readFont(const CKwzParameterSet& set)
{
    // Items are tested before they are read, so a missing name reads as empty and a missing style
    // as off.
    const auto has = [&set](uint32_t item) { return !set.IsEmpty() && set.ItemExist(item); };
    const QString name = has(kFontName) ? QString::fromWCharArray(set.GetString(kFontName)) : QString();
    // Hundredths of a point, divided in single precision and cut to whole points.
    const int points =
        set.IsEmpty()
            ? kEmptySetPoints
            : static_cast<int>(std::trunc((has(kHeight) ? static_cast<float>(set.GetInt(kHeight)) : 0.0f) / 100.0f));
    QFont named(name);
    // A missing, zero or negative height, or one below 100, falls back to the default size, as
    // setPointSize needs a value above zero.
    named.setPointSize(points > 0 ? points : kEmptySetPoints);
    // QFontInfo gives the family that Qt really matched, which may differ from the stored name.
    QFont font(QFontInfo(named).family());
    font.setPointSize(named.pointSize());
    font.setBold(has(kBold) && set.GetInt(kBold) != 0);
    font.setItalic(has(kItalic) && set.GetInt(kItalic) != 0);
    return font;
}
