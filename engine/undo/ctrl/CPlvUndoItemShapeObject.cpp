/*
 * Finds one placed shape object again on undo and redo and hands it to the derived kind's _Apply;
 * a derived _Init ends with _SetObject.
 */
#include "engine/undo/ctrl/CPlvUndoItemShapeObject.h"

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

bool CPlvUndoItemShapeObject::_SetObject(CPlvShapeObject* object)
{
    CPlvListPos place;
    if (object == nullptr || !place._SetCtrlPos(object))
        return false;
    PlvRecordTextPos(place, _GetPos());
    m_ctrlID = object->_GetCtrlID();
    return true;
}

bool CPlvUndoItemShapeObject::_UndoRedoText(IPlvMarker*, CPlvListPos2& caret, bool undo, uint8_t)
{
    // A control of another class under this id gives null as well, and the run fails before
    // changing anything.
    auto* object = dynamic_cast<CPlvShapeObject*>(_GetCtrl(caret, m_ctrlID));
    if (object == nullptr)
        return false;
    _Apply(*object, undo);
    // Comes after _Apply so that the refresh sees the new values.
    object->_InvalidatePlacement(nullptr, 0, nullptr);
    return true;
}
