// The drawing facade double of the character, paragraph and list harnesses, made once
// per process: making one reads the font configuration, which costs far more than an
// input does. The harnesses only read its scripted answers, so inputs share it.
#pragma once

#include "tests/engine/text/support/FontServiceDoubles.h"

inline FontServicesDesigner* SharedFontServices()
{
    static FontServicesDesigner designer;
    return &designer;
}
