// The motions a pointer-mode command of the host switches to: the format painter, the
// relationship and the floating topic. Each motion's own code fills in its entry: the
// accessor answers the bound motion, and the set-up prepares it for a view with the
// command's value.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

class CPlvMotion;
class CPlvView;

struct PLVMODEMOTION {
    CPlvMotion* (*motion)() = nullptr;
    void (*setUp)(CPlvView* view, int64_t value) = nullptr;
};

struct PLVMODEMOTIONS {
    PLVMODEMOTION formatPainter;
    PLVMODEMOTION relationship;
    PLVMODEMOTION floatingTopic;
};

// The installed motions; every entry null until their code installs them.
struct PlvModeMotions : KwzSlot<PLVMODEMOTIONS, PlvModeMotions> {};
