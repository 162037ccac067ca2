/*
 * Replays the insertion of one control from its recipe, not from the object: _Init keeps the
 * position, the id and either a value or a copy of the set, and redo builds the control anew from
 * them. Undo first asks Width whether the recorded control still stands at the position and how
 * many cells it takes, then deletes just those cells.
 */
#include "engine/undo/ctrl/CPlvUndoItemInsertCtrl.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

bool CPlvUndoItemInsertCtrl::_Init(IPlvMarker*, const CPlvListPos& position, uint32_t id, IKwzParameterSet* set,
                                   uint32_t value)
{
    PlvRecordTextPos(position, _GetPos());
    m_id = id;
    // An id below 32 is a control code stored in the text cell itself; only then is the value
    // kept, and a set is ignored. For other ids m_value stays 0.
    if (id < 32) {
        m_value = value;
        return true;
    }
    if (set != nullptr) {
        m_set = set->Clone();
        return !m_set.IsEmpty();
    }
    return true;
}

uint32_t CPlvUndoItemInsertCtrl::Width(const CPlvListPos& position) const
{
    auto* para = static_cast<CPlvPara*>(position._GetPara());
    if (para == nullptr || position._GetPos() >= para->_GetCharCount())
        return 0;
    const uint32_t cell = para->_GetChar(position._GetPos());
    if (m_id < 32)
        return cell == m_id ? KwzCellGroupSize(cell) : 0;
    CPlvCtrl* ctrl = para->_GetCtrl(position._GetPos());
    if (ctrl == nullptr)
        return 0;
    // A shape component stands in text inside a generic shape object.
    const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(m_id);
    // If the recorded id is that of a shape component, the control found in the text reports the
    // generic shape object's id, so comparing with m_id would refuse every such undo.
    const uint32_t expected = info != nullptr && info->_IsShapeComponent() ? PLVCTRLID_GENSHAPEOBJECT : m_id;
    return ctrl->_GetCtrlID() == expected ? static_cast<uint32_t>(KWZ_CTRL_CHAR_UNITS) : 0;
}

bool CPlvUndoItemInsertCtrl::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t)
{
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    if (controller == nullptr)
        return false;
    if (!undo)
        return controller->_InsertCtrlEx(&caret, m_id, m_set.GetInterface(), m_value);
    const uint32_t width = Width(caret);
    // A width of 0 stops the undo before anything is deleted, so other text that has come to stand
    // there is left alone.
    if (width == 0)
        return false;
    CKwzPara* para = caret._GetPara();
    const uint32_t end = caret._GetPos() + width;
    // The fields are updated while the range still exists, ahead of the deletion; links are
    // refreshed only after it has succeeded.
    controller->_UpdateFieldsInRange(caret, para, end, true);
    if (!controller->_DeleteText(&caret, para, end))
        return false;
    if (CPlvRootNerve* root = marker->_GetRootNerve())
        root->_RefreshLink();
    return true;
}

bool CPlvUndoItemInsertCtrl::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    PlvUndoCtrlName(m_id, buffer, capacity);
    PlvUndoAppendText(L" ", buffer, capacity);
    PlvUndoAppendName("ENGINE_IDS_UNDO_ITEM_INSERT", buffer, capacity);
    return true;
}
