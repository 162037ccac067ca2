// The map window the colour controls act for: the window of the current document, its
// active sheet view's window id, and whether anything is selected there. A colour that
// arrives while nothing is selected would have nowhere to go.
#pragma once

#include <cstdint>

class RVFrameController;

class RVCurrentWindow {
public:
    // Null without a current document.
    static RVFrameController* controller();
    // 0 without a current document or sheet view.
    static uint64_t activeWindowID();
    // True only when the engine answered that nothing is selected; a failed query
    // answers false, so the colour is taken.
    static bool nothingSelected();
};
