// The record of one pointer event as the pointer motions hand it to a hit scan: how
// often the button was clicked, the view, the pointer in absolute page coordinates and
// the page under it.
#pragma once

#include <cstdint>

class IPlvMapView;

struct PLVMOUSEINFO {
    uint32_t m_clickCount = 0;
    IPlvMapView* m_view = nullptr;
    int64_t m_x = 0;
    int64_t m_y = 0;
    uint32_t m_pageNo = 0;

    uint32_t _GetClickCount() const { return m_clickCount; }
};
