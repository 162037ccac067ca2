// The engine's edit and selection modes of a window's sheet view (fast call 0x180005):
// what is edited (0 nothing, 1 topics, 2 text) and which kind of item is selected. The
// one reader for every panel; each caller decides what a refused query means for it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/shell/host/PlvFastCall.h"

class RVEngineModes {
public:
    // None when the engine refused (no view for the window id, or no engine).
    static std::optional<PLVMODES> read(uint64_t windowID);
};
