#include "frame/properties/RVCharFormat.h"

#include <QFont>
#include <cmath>
#include <optional>
#include <string>

#include "app/bridge/FrameStringUtil.h"
#include "params/sets/CKwzParameterSet.h"

void RVCharFormat::writeFont(CKwzParameterSet& set, const QFont& font)
{
    set.SetInt(kHeight, KWZ_PARAM_INT32, static_cast<int32_t>(std::trunc(font.pointSizeF() * 100)));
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
