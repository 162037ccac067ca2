// 'soap': the offsets of one shape object, before and after an alignment or
// distribution.
#pragma once

#include <cstdint>

#include "engine/undo/PlvShapeObjectUndoItems.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObject.h"
#include "foundation/CKwzRect.h"

// Only the two offset pairs and _Apply are specific to this kind; CPlvUndoItemShapeObject keeps
// the object's place and drives both undo and redo.
class CPlvUndoItemShapeObjectAlign : public CPlvUndoItemShapeObject, public IPlvUndoItemShapeObjectAlign {
public:
    bool _Init(IPlvMarker* marker, CPlvShapeObject* object, const CKwzPoint& oldOffsets,
               const CKwzPoint& newOffsets) override;

    uint32_t GetTypeCode() override { return PLVUNDO_SHAPEOBJECTALIGN; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_SHAPEOBJECTALIGN, PlvNewUndoItem<CPlvUndoItemShapeObjectAlign>,
                                         nullptr};

protected:
    void _Apply(CPlvShapeObject& object, bool undo) override;

private:
    // Both pairs are full offsets, not differences, so applying one twice gives the same result. x
    // is the horizontal offset and y the vertical one.
    CKwzPoint m_old{0, 0};
    CKwzPoint m_new{0, 0};
};
