// The library object of plain and Unicode text (type keys 0x10000110 and 0x10000111).
#pragma once

#include "filters/library/CFilterLibraryApp.h"

class CPlvDefaultDocGroupApp : public CFilterLibraryApp {
public:
    CPlvDefaultDocGroupApp() : CFilterLibraryApp(0x10000110, 0x10000111) {}
};
