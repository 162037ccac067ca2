// A theme colour scheme: the twelve colours (dark 1, light 1, dark 2, light 2, accent 1
// to 6, hyperlink, followed hyperlink) from which a sheet's styles take their scheme
// colours. Schemes are shared through the theme colour table.
#pragma once

#include <cstdint>

#include "engine/text/CKwzShapeTbl.h"

inline constexpr uint32_t PLV_THEME_COLOR_COUNT = 12;

class CPlvThemeColor : public CKwzShapeRefCnt {
public:
    // Every colour 0.
    CPlvThemeColor() = default;

    // The default scheme; answers true.
    bool _Init(int);
    void _SetDefault();
    bool _Assign(const CPlvThemeColor& other);
    // All twelve colour values are equal.
    bool _IsEqual(const CPlvThemeColor& other) const;
    void _OnRelease() {}

    // 0 for an index outside 0 to 11.
    uint64_t GetRawColor(uint32_t index) const { return index < PLV_THEME_COLOR_COUNT ? m_colors[index] : 0; }
    void SetRawColor(uint32_t index, uint64_t color)
    {
        if (index < PLV_THEME_COLOR_COUNT)
            m_colors[index] = color;
    }

private:
    uint64_t m_colors[PLV_THEME_COLOR_COUNT] = {};
};
