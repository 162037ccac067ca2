// A tab stop and the read interface through which other subsystems see a tab
// definition.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

// One tab stop; 8 bytes, also its layout in the record.
struct KWZTABITEM {
    // A URC value: bit 0 set, relative to the character unit. The stops of one
    // definition agree in bit 0.
    int32_t position;
    uint8_t type;    // 0 left, 1 right, 2 centre, 3 decimal
    uint8_t leader;  // leader kind of the line's tab control
    uint16_t extra;

    bool operator==(const KWZTABITEM& other) const = default;
};
static_assert(sizeof(KWZTABITEM) == 8, "a tab stop is 8 bytes");

inline constexpr uint8_t KWZ_TAB_LEFT = 0;
inline constexpr uint8_t KWZ_TAB_RIGHT = 1;
inline constexpr uint8_t KWZ_TAB_CENTER = 2;
inline constexpr uint8_t KWZ_TAB_DECIMAL = 3;

class IKwzTabDef : public IUnknown {
public:
    virtual int32_t _GetTabItemCount() const = 0;
    // The stop at index (0 to count - 1).
    virtual const KWZTABITEM* _GetTabItem(int32_t index) const = 0;

protected:
    ~IKwzTabDef() override = default;
};
