// Where one placement of a shape object stands, as a host asks for it: the page and
// rectangle in the top-level list, and the lists and pages the placement was made from.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

struct PLVSOPLACEMENTINFO {
    // The page of the top-level list and the placement's rectangle on it.
    int32_t page = -1;
    CKwzRect rect;
    // The list the placement was made in, and its page and index there.
    uint32_t placedListID = 0;
    uint16_t pageShown = 0xFFFF;
    int32_t index = 0;
    // The list that holds the object, and the page its anchor was processed on.
    uint32_t anchorListID = 0;
    uint16_t pageAnchored = 0xFFFF;
    // The top-level list of the controller asking; 0 without one.
    uint32_t topListID = 0;
    // The object goes on after this placement.
    bool hasMore = false;
};
