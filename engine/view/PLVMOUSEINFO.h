// The record of one pointer event as the pointer motions hand it to a hit scan: how
// often the button was clicked, the pointer as the host sent it (pixels), the view, the
// pointer in the view's logical units, the view layout entry (page) under it and the
// pointer in the view's absolute coordinates, which the scans work in.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class IPlvMapView;

struct PLVMOUSEINFO {
    uint32_t m_clickCount = 0;
    tagPOINT m_pixel{0, 0};
    IPlvMapView* m_view = nullptr;
    tagPOINT m_logical{0, 0};
    uint32_t m_pageNo = 0;
    int64_t m_x = 0;
    int64_t m_y = 0;

    uint32_t _GetClickCount() const { return m_clickCount; }
};
