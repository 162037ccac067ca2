// The library object of the foreign map formats (type keys 0x1000010C to 0x1000010E).
#pragma once

#include "filters/library/CFilterLibraryApp.h"

class CPVDocGroupApp : public CFilterLibraryApp {
public:
    CPVDocGroupApp() : CFilterLibraryApp(0x1000010C, 0x1000010E) {}
};
