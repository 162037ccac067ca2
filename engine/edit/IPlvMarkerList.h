// The engine's list of editing controllers, as a sheet walks it to find the controller
// bound to its map when none of its views has one.
#pragma once

#include <cstdint>

class IPlvMarker;

class IPlvMarkerList {
public:
    // A cursor: -1 when there is a controller, else 0.
    virtual int64_t _EnumMarker() = 0;
    // The controller at the cursor, which moves on (0 after the last).
    virtual IPlvMarker* _NextMarker(int64_t& cursor) = 0;

protected:
    virtual ~IPlvMarkerList() = default;
};
