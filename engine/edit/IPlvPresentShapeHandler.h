// The drawing shapes (line, fill, shadow, 3D format, picture) of an editing controller's
// selection as the user interface reads, applies and previews them: the topic shapes,
// branch lines, pictures, boundaries and relationships each have a handler of this kind.
// The controller owns the handlers: AddRef and Release count nothing.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvNerve;
class CPlvNeuron;
class CPlvSoma;
class IKwzParameterSet;
class IPresentShape;
class IPresentShapeCtx;
class IPresentShapeHandler;
class IPlvPresentShapeHandler;

// A caller's walk over the selected things: the thing's shape, the handler and the
// caller's value; a zero answer stops the walk.
using PLVPRESENTSHAPECALLBACK = signed char (*)(IPresentShape* shape, IPlvPresentShapeHandler* handler, int64_t value);

class IPlvPresentShapeHandler : public IUnknown {
public:
    // The shapes of the selection merged (a part that differs is left out; none is when
    // more than 513 things are selected); the handler owns the set; null on failure.
    virtual IKwzParameterSet* _GetProperties() = 0;
    // Applies the set to everything selected as one undo group.
    virtual bool _SetProperties(IKwzParameterSet* set) = 0;
    // Calls the callback for every selected thing; with withUndo set the walk is refused.
    virtual bool _DoScan(PLVPRESENTSHAPECALLBACK callback, int64_t value, signed char withUndo) = 0;
    // From inside a callback: applies the set to the thing being visited, unrecorded.
    virtual bool _ChangeShapeSet(IKwzParameterSet* set) = 0;
    // The drawing library's shape table.
    virtual IPresentShapeHandler* _GetPresentShapeHandler() = 0;
    virtual bool _SetSnapshot() = 0;
    virtual bool _ReleaseSnapshot(signed char restore) = 0;
    virtual bool _LivePreview(IKwzParameterSet* set) = 0;
    virtual bool _IsChange() = 0;
    virtual void _ClearChange() = 0;
};

// The topic-shape (present type 0) and branch-line (present type 1) handlers. The apply
// to the run of topics from first to last in tree order in the branch container: code 1
// records the change for undo first, code 5 applies without recording. The shape undo
// items redo through it.
class IPlvNeuronShapeHandler : public virtual IPlvPresentShapeHandler {
public:
    virtual bool _SetPresentShape(CPlvNerve* nerve, CPlvNeuron* first, CPlvNeuron* last,
                                  const IPresentShapeCtx* context, unsigned short code) = 0;
};

// The picture, boundary and relationship handlers. The apply to the item of the
// handler's kind, or with no item to every item of that kind on the topic, recorded for
// undo first. The shape undo items redo through it.
class IPlvSomaShapeHandler : public virtual IPlvPresentShapeHandler {
public:
    virtual bool _SetPresentShape(CPlvNerve* nerve, CPlvNeuron* topic, CPlvSoma* item,
                                  const IPresentShapeCtx* context) = 0;
};
