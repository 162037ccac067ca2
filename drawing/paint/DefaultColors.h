// The fixed colours of the marks and overlays the paint box draws over a map. Each mark
// reads its own entry, even where two entries hold the same colour.
#pragma once

#include <cstdint>

#include "drawing/type/Color.h"

namespace Present::Drawing {

enum DefaultColor : uint8_t {
    kTransparentWhite = 0,
    kPicturePlaceholder = 1,
    kAdjustHandle = 2,
    kGuidelineFrame = 3,
    kCalligraphyOutline = 4,
    kCalligraphyFill = 5,
    kSelectingStroke = 6,
    kSelectingFill = 7,
    kHoverStroke = 8,
    kHoverFill = 9,
    kSignStroke = 10,
    kSignFill = 11,
    kSignFocusedStroke = 12,
    kSignFocusedFill = 13,
    kMarkEdge = 14,
    kMovingHighlight = 15,
    kMovingPlain = 16,
    kDroppingFrame = 17,
    kDroppingMarkStroke = 18,
    kDroppingMarkFill = 19,
    kDroppingSide = 20,
    kRelatingFrame = 21,
    kRelatingLine = 22,
    kTextRule = 23,
    kDefaultColorCount = 24,
};

// Constant-initialised, never changed.
extern const Type::Color DefaultColors[kDefaultColorCount];

// The packed ARGB of entry n.
uint32_t _GetDefaultColor(DefaultColor n);

}  // namespace Present::Drawing
