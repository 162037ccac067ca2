// One laid-out page of a view: where it lies in absolute view coordinates, its size,
// where its content starts and the band (row of pages) it belongs to.
#pragma once

#include <cstdint>

// Flags of a page entry.
inline constexpr uint32_t PLVVIEWLAYOUT_BAND_FIRST_PAGE = 0x1;
inline constexpr uint32_t PLVVIEWLAYOUT_FIRST_BAND = 0x2;
inline constexpr uint32_t PLVVIEWLAYOUT_BAND_LAST_PAGE = 0x4;
inline constexpr uint32_t PLVVIEWLAYOUT_LAST_BAND = 0x8;

// Engine units (1/7200 inch), except the flags.
struct PLVVIEWLAYOUT {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t contentX = 0;
    int32_t contentY = 0;
    int32_t bandTop = 0;
    int32_t bandHeight = 0;
    uint32_t flags = 0;
};
