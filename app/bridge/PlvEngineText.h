// Texts the engine hands out with a string handle: copied into a platform string and
// the handle given back at once, whether or not the text is used.
#pragma once

#include <QString>
#include <cstdint>

#include "engine/shell/host/PlvEnginePortal.h"

// Empty for a null text; a handle of 0 is nothing to give back.
QString PlvTakeEngineText(const PLVTEXTRECORD& text, uint32_t handle);
