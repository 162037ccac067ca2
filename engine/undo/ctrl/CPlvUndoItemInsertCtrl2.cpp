/*
 * Undoes an insertion by taking the control object out of the text and keeping it, so that redo
 * puts the same object back. m_held marks the state: null while the control is in the text, set
 * while it is undone. Ownership moves with it, from the text to the item and back.
 */
#include "engine/undo/ctrl/CPlvUndoItemInsertCtrl2.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

CPlvUndoItemInsertCtrl2::~CPlvUndoItemInsertCtrl2()
{
    // A control is still held only if the item goes while its insertion is undone; nothing else
    // owns the object then, so it is released and deleted here.
    if (m_held == nullptr)
        return;
    m_held->_ReleaseCtrl(m_root != nullptr ? m_root->_GetRootNerveCtx() : nullptr);
    delete m_held;
}

bool CPlvUndoItemInsertCtrl2::_Init(IPlvMarker*, const CPlvListPos& position)
{
    CPlvCtrl* ctrl = _GetCtrl(position, 0);
    if (ctrl == nullptr)
        return false;
    PlvRecordTextPos(position, _GetPos());
    m_displayCtrlID = PlvUndoNameCtrlID(ctrl);
    return true;
}

bool CPlvUndoItemInsertCtrl2::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t)
{
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    if (controller == nullptr)
        return false;
    if (!undo) {
        if (m_held == nullptr || !controller->_InsertCtrlEx(&caret, m_held))
            return false;
        // The pointer is cleared only after the insertion succeeded, as the text owns the control
        // from then on. After a failure the item keeps it.
        m_held = nullptr;
        return true;
    }
    // A held control means the insertion is already undone, so a second undo is refused and cannot
    // overwrite the pointer.
    CPlvCtrl* ctrl = m_held == nullptr ? _GetCtrl(caret, 0) : nullptr;
    if (ctrl == nullptr || PlvUndoNameCtrlID(ctrl) != m_displayCtrlID)
        return false;
    m_held = ctrl;
    // The root is kept because the destructor has no marker from which to get the context for
    // releasing the control.
    m_root = marker->_GetRootNerve();
    // Kind 1 tells the control it leaves the text and keeps the object alive.
    controller->_AdjDeleteTextBuf(caret, KWZ_CTRL_CHAR_UNITS, 1);
    return true;
}

bool CPlvUndoItemInsertCtrl2::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    switch (m_displayCtrlID) {
        case KWZ_CH_TAB:
        case KWZ_CH_LINEBREAK:
        case KWZ_CH_NBSPACE:
        case KWZ_CH_FWSPACE: PlvUndoCtrlName(m_displayCtrlID, buffer, capacity); break;
        default: PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_EXTEND_CTRL", buffer, capacity); break;
    }
    PlvUndoAppendText(L" ", buffer, capacity);
    PlvUndoAppendName("ENGINE_IDS_UNDO_ITEM_INSERT", buffer, capacity);
    return true;
}
