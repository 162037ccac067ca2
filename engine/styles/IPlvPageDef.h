// The page setup of a sheet as other subsystems read it.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPlvSheet;

class IPlvPageDef : public IUnknown {
public:
    // Lengths in engine units (1/7200 inch), the paper as in portrait orientation.
    virtual int32_t GetPaperWidth() = 0;
    virtual int32_t GetPaperHeight() = 0;
    virtual int32_t GetLeftMargin() = 0;
    virtual int32_t GetRightMargin() = 0;
    virtual int32_t GetTopMargin() = 0;
    virtual int32_t GetBottomMargin() = 0;
    virtual int32_t GetHeaderLen() = 0;
    virtual int32_t GetFooterLen() = 0;
    virtual int32_t GetGutterLen() = 0;
    // 0 portrait, 1 landscape.
    virtual uint32_t GetLandscape() = 0;
    // 0 to 3: where the gutter goes (see CPlvPageDef::_GetContentSize).
    virtual uint32_t GetGutterType() = 0;
    // Not of the page setup: the laid-out width and height of the sheet's root branch
    // container; 0 without a sheet.
    virtual int32_t GetNerveRealWidth(IPlvSheet* sheet) = 0;
    virtual int32_t GetNerveRealHeight(IPlvSheet* sheet) = 0;
};
