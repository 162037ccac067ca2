// The value of one range-tag kind (2, 129 or 130) over an editing controller's
// selection, as the user interface reads and applies it. The controller owns the
// handler: AddRef and Release count nothing.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;
class IPlvRangeTagShape;
class IPlvRangeTagShapeHandler;

// A caller's walk over the runs of the kind: the run's shape (value -1 without a tag of
// the kind), the handler and the caller's value; a zero answer stops the walk.
using PLVRANGETAGSHAPECALLBACK = signed char (*)(IPlvRangeTagShape* shape, IPlvRangeTagShapeHandler* handler,
                                                 int64_t data);

class IPlvRangeTagShapeHandler : public IUnknown {
public:
    // The kind's value over the selection (set 558 item 0x4000 for kind 2, set 557 item
    // 0x4001 for kind 129 and 0x4000 for kind 130); absent when the runs differ or more
    // than 129 are read. The handler owns the set; null on failure.
    virtual IKwzParameterSet* _GetProperties() = 0;
    // Applies the set's value to the selection as one undo group, opened with a
    // selection item when recordSelection is set. A set without the kind's item changes
    // nothing and answers true.
    virtual bool _SetProperties(IKwzParameterSet* set, bool recordSelection) = 0;
    // Calls the callback for every run of the selection; with recordUndo the changes the
    // callback makes through _ChangeShapeSet are recorded.
    virtual bool _DoScan(PLVRANGETAGSHAPECALLBACK callback, int64_t data, bool recordUndo) = 0;
    // From inside a callback: applies the set's value to the run being visited.
    virtual bool _ChangeShapeSet(IKwzParameterSet* set) = 0;
    virtual uint32_t _GetRangeTagType() = 0;
    // As _SetProperties with a selection; at a bare caret the value goes to the
    // character after it.
    virtual bool _SetPropertiesAtCaret(IKwzParameterSet* set, bool recordSelection) = 0;
};
