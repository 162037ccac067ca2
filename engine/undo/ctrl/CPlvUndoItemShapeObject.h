// What the undo items of one placed shape object share: the object's place in its text
// and its control id, by which undo and redo find it again, and the run that gives the
// found object the kind's values and refreshes its placement.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"

class CPlvShapeObject;

class CPlvUndoItemShapeObject : public CPlvUndoItem {
protected:
    // Keeps where the object stands and its id; false for an object in no text.
    bool _SetObject(CPlvShapeObject* object);
    // Gives the object the old (undo) or new (redo) values.
    virtual void _Apply(CPlvShapeObject& object, bool undo) = 0;

    bool _UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return true; }
    bool _IsReservedFlag(uint32_t, uint32_t) override { return true; }

private:
    uint32_t m_ctrlID = 0;
};
