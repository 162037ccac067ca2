// Doubles for shape objects in text: a formatter's page and column metrics, and a scan
// context that records the placements it is handed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/format/IPlvValidateCtx.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/text/para/PLVPOSCTX.h"

class TestValidateCtx : public IPlvValidateCtx {
public:
    int32_t _GetPageWidth() const override { return pageWidth; }
    int32_t _GetPageHeight() const override { return pageHeight; }
    int32_t _GetPageMargin(int side) const override { return margins[side & 3]; }
    int32_t _GetColumnWidth() const override { return columnWidth; }
    bool _GetIsVertText() const override { return vertical; }

    int32_t pageWidth = 50000;
    int32_t pageHeight = 70000;
    int32_t margins[4] = {1000, 2000, 3000, 4000};
    int32_t columnWidth = 36000;
    bool vertical = false;
};

class RecordingScanCtx : public CPlvDrawScanCtx {
public:
    int _ScanTopic(PLVPOSCTX&, CPlvNeuron*) override { return 1; }
    bool _ScanPlacement(PLVPOSCTX&, CPlvShapePlacement* placement) override
    {
        seen.push_back(placement);
        if (onVisit)
            onVisit(placement);
        return seen.size() != stopAfter;
    }

    std::vector<CPlvShapePlacement*> seen;
    size_t stopAfter = 0;
    // Runs at each visit, after it is recorded.
    std::function<void(CPlvShapePlacement*)> onVisit;
};
