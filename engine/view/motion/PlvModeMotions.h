// The motions a pointer-mode command of the host switches to: the format painter, the
// relationship and the floating topic. Each motion's own code fills in its entry: the
// accessor answers the bound motion, and the set-up prepares it for a view with the
// command's value.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

class CPlvMotion;
class CPlvView;

// The pointer mode that switches to a motion, the kinds of motion it chooses (the format
// painter, a floating topic, a relationship, a floating picture) and the format painter's
// sub-mode that paints many topics.
inline constexpr int32_t PLVMODE_POINTER = 1;
inline constexpr int32_t PLVMODEKIND_FORMAT_PAINTER = 1;
inline constexpr int32_t PLVMODEKIND_FLOATING_TOPIC = 2;
inline constexpr int32_t PLVMODEKIND_RELATIONSHIP = 3;
inline constexpr int32_t PLVMODEKIND_FLOATING_PICTURE = 4;
inline constexpr int32_t PLVMODESUB_PAINT_MANY = 2;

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
