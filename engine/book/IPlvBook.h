// A document: an open map file with its sheets.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

// Book flags (GetBookFlags).
inline constexpr uint16_t PLV_BOOK_EDITHOLD = 0x2;  // opened with "edithold": read-only

class IPlvBook : public IUnknown {
public:
    virtual uint16_t GetBookFlags() = 0;
};
