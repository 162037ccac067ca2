// The engine's list of editing controllers as the layers below the engine use it: a sheet
// walks it to find the controller bound to its map when none of its views has one, and
// makes its own controllers through it.
#pragma once

#include <cstdint>

class IPlvMarkerCore;
class IPlvSheet;

class IPlvMarkerList {
public:
    // A cursor: -1 when there is a controller, else 0.
    virtual int64_t _EnumMarker() = 0;
    // The controller at the cursor, which moves on (0 after the last).
    virtual IPlvMarkerCore* _NextMarker(int64_t& cursor) = 0;
    // A new controller of the kind (PLV_MARKER_SHEET or PLV_MARKER_NOVIEW) for the sheet,
    // without a view or a parent, listed, with one reference for the caller; null when it
    // cannot be made.
    virtual IPlvMarkerCore* _NewSheetMarker(IPlvSheet* sheet, int kind) = 0;

protected:
    virtual ~IPlvMarkerList() = default;
};
