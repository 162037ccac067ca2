// A map for the hit-scan tests: the central topic H with children A (with A1) and B, in a
// view whose controller edits it; the layout is already done. Topics are placed by hand
// and the pointer is put on page 1.
#pragma once

#include <cstdint>

#include "engine/layout/PlvMappingTo.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/select/support/ScanDoubles.h"

class ScanMap : public TopicMap {
public:
    ScanMap()
    {
        a = Add(head, 2, "A");
        b = Add(head, 2, "B");
        a1 = Add(a, 2, "A1");
        Settle();
        view.marker.map = &nerve;
        info.m_view = &view;
        info.m_pageNo = 1;
        Place(head, 0, 0, 300, 100);
        Place(a, 1000, 0, 300, 100);
        Place(b, 1000, 500, 300, 100);
        Place(a1, 2000, 0, 300, 100);
    }
    // The topic drawn with its box (width by height, its title as large) at (x, y) of
    // the page.
    static void Place(CPlvNeuron* topic, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        PLVMAPPINGDATANEURON* data = topic->_GetMappingData(0);
        data->m_flags = PLVMAPPING_SKETCH;
        data->m_horzOffset = x;
        data->m_vertOffset = y;
        topic->_SetSize(width, height);
        topic->_GetMainSoma()->_InitSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        topic->_CalcBoundRects(0);
    }
    // The pointer at (x, y) of page 1.
    void PointAt(int64_t x, int64_t y)
    {
        info.m_x = ScanView::kPageStride + x;
        info.m_y = y;
    }

    static bool LayOutNothing(CPlvRootNerve*, CPlvNeuron*, void*, bool) { return true; }

    PlvMappingToProc::Scoped layout{&LayOutNothing};
    ScanView view;
    PLVMOUSEINFO info;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvNeuron* a1 = nullptr;
};
