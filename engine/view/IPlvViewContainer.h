// The views of one sheet.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class IPlvMapView;

class IPlvViewContainer {
public:
    // The number of views the sheet has.
    virtual int32_t GetViewCount() = 0;
    // The view at the index (0 the working view); null when there is none.
    virtual IPlvMapView* _GetMapView(int32_t index) = 0;
    // A new view for the window id showing the rectangle; null when none can be made.
    virtual IPlvMapView* _CreateMapView(int32_t windowID, const tagRECT& rect) = 0;
    // Removes the view with the id (-1: every view); nothing when there is none.
    virtual void _RemoveView(int32_t viewID) = 0;
    // Idle processing of every view: 0 refreshes the caret, 1 the scroll bars; other
    // codes do nothing.
    virtual void _OnIdle(int32_t) {}
    // The busy mark of the document runs: a state word set to 1 while a book of the
    // sheet is read or written, whose bit 0 is cleared afterwards; the views of a
    // container whose word is 1 are not painted. A container without the word answers 0.
    virtual uint32_t _GetBusyState() { return 0; }
    virtual void _SetBusyState(uint32_t) {}

    // The sheet that made the container deletes it.
    virtual ~IPlvViewContainer() = default;
};
