/*
 * Passes the engine's font questions to the drawing library and shields its callers from a missing
 * typography. No method caches the pointer: each looks it up again, so a typography that becomes
 * available later is used from the next call on, and the object itself holds no state to refresh.
 * The methods are therefore const and may be called in any order.
 */
#include "engine/shell/core/CPlvPresentTypographyCtx.h"

#include "drawing/IPresentTypography.h"
#include "engine/model/PlvPresentFacade.h"

bool CPlvPresentTypographyCtx::FontExist(uint8_t language, const wchar_t* faceName) const
{
    IPresentTypography* typography = PlvGetPresentTypography();
    return typography != nullptr && typography->FontExist(language, faceName);
}

void CPlvPresentTypographyCtx::GetDefaultFontName(uint8_t language, wchar_t* buffer, uint32_t capacity) const
{
    // There is no return value to tell that nothing was written, so a caller that may run without
    // a typography should put a terminator in the buffer beforehand.
    if (IPresentTypography* typography = PlvGetPresentTypography())
        typography->GetDefaultFontName(language, buffer, capacity);
}

int32_t CPlvPresentTypographyCtx::GetBaseFontName(const wchar_t* faceName, wchar_t* buffer, uint16_t* value) const
{
    IPresentTypography* typography = PlvGetPresentTypography();
    // A 0 made here looks the same as a 0 from the typography, but here neither buffer nor value
    // has been touched.
    return typography != nullptr ? typography->GetBaseFontName(faceName, buffer, value) : 0;
}

int32_t CPlvPresentTypographyCtx::GetSystemFontName(const wchar_t* faceName, wchar_t* buffer) const
{
    IPresentTypography* typography = PlvGetPresentTypography();
    return typography != nullptr ? typography->GetSystemFontName(faceName, buffer) : 0;
}

int32_t CPlvPresentTypographyCtx::GetCharClass(uint32_t character) const
{
    IPresentTypography* typography = PlvGetPresentTypography();
    return typography != nullptr ? typography->GetCharClass(character) : 0;
}

int32_t CPlvPresentTypographyCtx::GetSubstFontNameSimple(const wchar_t* faceName, wchar_t* buffer) const
{
    IPresentTypography* typography = PlvGetPresentTypography();
    return typography != nullptr ? typography->GetSubstFontNameSimple(faceName, buffer) : 0;
}

int32_t CPlvPresentTypographyCtx::GetSubstClassFontNameSimple(uint8_t language, const wchar_t* faceName,
                                                              wchar_t* buffer, uint32_t* first, uint32_t* second) const
{
    IPresentTypography* typography = PlvGetPresentTypography();
    // On the 0 made here, first and second keep what the caller had in them, so they must not be
    // read without a prior value.
    return typography != nullptr ? typography->GetSubstClassFontNameSimple(language, faceName, buffer, first, second)
                                 : 0;
}

int32_t CPlvPresentTypographyCtx::ReservedB(intptr_t value) const
{
    IPresentTypography* typography = PlvGetPresentTypography();
    return typography != nullptr ? typography->ReservedB(value) : 0;
}

int32_t CPlvPresentTypographyCtx::ReservedC(intptr_t first, intptr_t second) const
{
    IPresentTypography* typography = PlvGetPresentTypography();
    return typography != nullptr ? typography->ReservedC(first, second) : 0;
}
