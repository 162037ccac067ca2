// What the colour controls ask of the map window they act for (the main window): its
// active sheet view's window id, and whether anything is selected there. A colour that
// arrives while nothing is selected would have nowhere to go.
#pragma once

#include <cstdint>

class RVCurrentWindow {
public:
    // 0 without a main window or sheet view.
    static uint64_t activeWindowID();
    // True only when the engine answered that nothing is selected; a failed query
    // answers false, so the colour is taken.
    static bool nothingSelected();
};
