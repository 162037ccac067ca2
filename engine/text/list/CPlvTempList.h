// A scratch single-column list of one square inch, with no capability of its own.
#pragma once

#include "engine/text/list/CPlvScSpList.h"

class CPlvTempList : public CPlvScSpList {
public:
    static constexpr int32_t kInch = 7200;

    uint32_t _GetListAbleMask() const override { return 0; }
    bool _GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = kInch;
        *height = kInch;
        for (int i = 0; i < 4; ++i)
            margins[i] = 0;
        return true;
    }
};
