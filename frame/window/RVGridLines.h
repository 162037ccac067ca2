// The map's grid: one preference for every window, which each sheet view's engine view
// is told about when it is made and whenever the preference is toggled.
#pragma once

#include <QString>
#include <cstdint>

#include "params/sets/CKwzParameterSet.h"

class RVGridLines {
public:
    // The engine's grid command, its set and the item that hides the grid.
    static constexpr uint64_t kGridAxon = 33342;
    static constexpr uint32_t kHideGrid = 0x4008;
    static constexpr const char* kPreference = "kCgrid_show_hide";

    // Whether the preference shows the grid; hidden without a configuration.
    static bool isShown();
    // Turns the preference over and answers the new state.
    static bool toggle();
    // The grid menu item's title for the preference, or none when the strings lack it.
    static QString menuTitle();
    // The set that tells the engine whether the grid shows, as the preference says.
    static CKwzParameterSet gridSet();
    // Tells the window's engine view; nothing for window id 0.
    static void push(uint64_t windowID, const CKwzParameterSet& set);
};
