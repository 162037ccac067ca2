/*
 * Fills, copies and compares schemes of twelve raw colours and holds the one table through which
 * they are shared. A new scheme is all 0 until _Init or _SetDefault writes the default colours.
 */
#include "engine/styles/CPlvThemeColor.h"

namespace {

// RGB raw colours, opaque: 0xFF in bits 48-55 and in bits 24-31.
constexpr uint64_t Opaque(uint32_t rgb)
{
    // For example, 0xF4B700 becomes 0x00FF0000FFF4B700.
    return 0x00FF0000FF000000ull | rgb;
}

}  // namespace

bool CPlvThemeColor::_Init(int)
{
    _SetDefault();
    return true;
}

void CPlvThemeColor::_SetDefault()
{
    static constexpr uint32_t kDefault[PLV_THEME_COLOR_COUNT] = {
        0x000000, 0xFFFFFF, 0xBFBFBF, 0xEEECE1, 0xF4B700, 0xF67631,
        0xF2372D, 0xF6E45A, 0xB6D730, 0xFABF7B, 0x0000FF, 0x800080,
    };
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        m_colors[i] = Opaque(kDefault[i]);
}

bool CPlvThemeColor::_Assign(const CPlvThemeColor& other)
{
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i)
        m_colors[i] = other.m_colors[i];
    return true;
}

bool CPlvThemeColor::_IsEqual(const CPlvThemeColor& other) const
{
    for (uint32_t i = 0; i < PLV_THEME_COLOR_COUNT; ++i) {
        // Compares all 64 bits, so the same RGB with other upper bits is a different colour.
        if (m_colors[i] != other.m_colors[i])
            return false;
    }
    return true;
}

CKwzShapeTbl<CPlvThemeColor>* GetPlvThemeColorTbl()
{
    // Made on first use, so static initialisers elsewhere may reach it safely.
    static CKwzShapeTbl<CPlvThemeColor> table(1);
    return &table;
}

// The argument only selects the overload by its type and is not read.
CKwzShapeTbl<CPlvThemeColor>* KwzShapeTblOf(const CPlvThemeColor*)
{
    return GetPlvThemeColorTbl();
}
