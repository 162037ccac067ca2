// A text list for the formatter's tests and benchmarks: its line wrap and capability
// mask are the caller's, its paper 7200 square, and it keeps no column descriptors.
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvSubList.h"

class FormatList : public CPlvSubList {
public:
    ~FormatList() override { _ReleaseList(nullptr); }
    uint32_t _GetListAbleMask() const override { return m_mask; }
    uint32_t _GetColDesCount() const override { return 0; }
    void _SetColDesCount(uint32_t) override {}
    CPlvColDes* _GetColDes(uint32_t) const override { return nullptr; }
    bool _GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = 7200;
        *height = 7200;
        for (int i = 0; i < 4; ++i)
            margins[i] = 0;
        return true;
    }

    uint32_t m_mask = 0x22;
};
