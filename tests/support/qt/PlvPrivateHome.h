// Gives a test program a home folder of its own, so that what Qt's test mode writes below
// the home folder (settings, the application's data) is not shared with test programs
// running at the same time, in this checkout or another.
#pragma once

#include "tests/support/PlvTempFolder.h"

// Points HOME at a new temporary folder for the object's life. The caches keep their
// usual place (fontconfig's would otherwise be rebuilt for each program).
class PlvPrivateHome {
public:
    PlvPrivateHome();

private:
    PlvTempFolder m_home;
};
