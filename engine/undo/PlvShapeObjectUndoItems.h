// The undo items of shape-object commands as the editing controller records them: made
// by the undo subsystem's maker, initialised after the object was changed (the 'spsc'
// marker before the command's undo group opens) and handed to the undo manager. Until
// the undo subsystem installs the maker no item can be made, and a command that must
// record fails as it does when memory runs out.
#pragma once

#include <cstdint>

#include "engine/undo/IPlvUndoItem.h"
#include "foundation/KwzSlot.h"

class CKwzPoint;
class CPlvShapeObject;
class IPlvMarker;

// 'sola': the text wrap of the object, before and after.
class IPlvUndoItemShapeObjectLayer : public virtual IPlvUndoItem {
public:
    // Keeps the object's place in its text and its control id; false when the object
    // stands in no text.
    virtual bool _Init(IPlvMarker* marker, CPlvShapeObject* object, uint32_t oldWrap, uint32_t newWrap) = 0;
};

// 'soap': the horizontal and vertical offsets of the object, before and after an
// alignment or distribution.
class IPlvUndoItemShapeObjectAlign : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvShapeObject* object, const CKwzPoint& oldOffsets,
                       const CKwzPoint& newOffsets) = 0;
};

// 'sops': with position set the offsets (horizontal, vertical), else the size (width,
// height) of the object, before and after a nudge or resize.
class IPlvUndoItemShapeObjectPosSize : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvShapeObject* object, int32_t oldFirst, int32_t oldSecond,
                       int32_t newFirst, int32_t newSecond, bool position) = 0;
};

// 'spsc': the marker that heads one nudge or resize command over count selected
// objects; a repeat of the same command over as many objects merges into it.
class IPlvUndoItemShapeObjectPosSizeCon : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, uint32_t commandID, uint32_t count) = 0;
};

// 'sozo': an object moved in the map's z-order list of count objects, from its old
// z-order by the move to the target index.
class IPlvUndoItemShapeObjectZOrder : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, int32_t oldZOrder, int32_t target, int32_t count) = 0;
};

// The maker of each kind: a new item without references, or null.
struct PLVSHAPEOBJECTUNDOMAKER {
    IPlvUndoItemShapeObjectLayer* (*newShapeObjectLayer)() = nullptr;
    IPlvUndoItemShapeObjectAlign* (*newShapeObjectAlign)() = nullptr;
    IPlvUndoItemShapeObjectPosSize* (*newShapeObjectPosSize)() = nullptr;
    IPlvUndoItemShapeObjectPosSizeCon* (*newShapeObjectPosSizeCon)() = nullptr;
    IPlvUndoItemShapeObjectZOrder* (*newShapeObjectZOrder)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one and after it leaves.
struct PlvShapeObjectUndoMaker : KwzSlot<PLVSHAPEOBJECTUNDOMAKER, PlvShapeObjectUndoMaker> {};
