// The character formatting of an editing controller's selection as the user interface
// reads, applies and previews it. The controller owns the handler: AddRef and Release
// count nothing.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzCharShape;
class IKwzParameterSet;
class IPresentShapeHandler;
class IPlvCharShapeHandler;

// A caller's walk over the character runs: the run's shape, the handler and the caller's
// value; a zero answer stops the walk.
using PLVCHARSHAPECALLBACK = signed char (*)(IKwzCharShape* shape, IPlvCharShapeHandler* handler, int64_t data);

class IPlvCharShapeHandler : public IUnknown {
public:
    // The character properties of the selection (set type 515): a property is present
    // only when every character read agrees on it. At most 129 runs are read unless
    // force is set. The handler owns the set; null on failure.
    virtual IKwzParameterSet* _GetProperties(bool force) = 0;
    // Applies the set's properties to the selection as one undo group.
    virtual bool _SetProperties(IKwzParameterSet* set) = 0;
    // Calls the callback for every run of the selection; with recordUndo the changes the
    // callback makes through _ChangeShapeSet are recorded.
    virtual bool _DoScan(PLVCHARSHAPECALLBACK callback, int64_t data, bool recordUndo) = 0;
    // From inside a callback: applies the set to the run being visited.
    virtual bool _ChangeShapeSet(IKwzParameterSet* set) = 0;
    // Character shapes have no drawing-library handler: null.
    virtual IPresentShapeHandler* _GetPresentShapeHandler() = 0;
    // Takes the selection's shapes so that previews can be taken back; false while one
    // is held or live preview is paused.
    virtual bool _SetSnapshot() = 0;
    // Ends the snapshot; with restore the shapes it took come back.
    virtual bool _ReleaseSnapshot(bool restore) = 0;
    // Applies the set without undo and without marking the document modified.
    virtual bool _LivePreview(IKwzParameterSet* set) = 0;
    virtual bool _IsChange() = 0;
    virtual void _ClearChange() = 0;
};
