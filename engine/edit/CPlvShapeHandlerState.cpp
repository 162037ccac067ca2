/*
 * Gives property handlers their common steps: making the cached set on first use, bracketing a
 * walk in an undo record, and ending a snapshot or preview. SuspendUndo and KeepModified are scope
 * guards whose destructors resume recording and put back the sheet's modified state, so their
 * scope decides what they cover.
 */
#include "engine/edit/CPlvShapeHandlerState.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/undo/IPlvUndoManager.h"
#include "params/sets/IKwzParameterSet.h"

IKwzParameterSet* CPlvShapeHandlerState::_EnsureSet(uint32_t setType)
{
    if (m_set.IsEmpty())
        m_set = CKwzParameterSet(KwzCreateParameterSet(setType), false);
    return m_set.GetInterface();
}

bool CPlvShapeHandlerState::_CanPreview() const
{
    return m_marker->_GetPauseCountLivewPreview() == 0;
}

bool CPlvShapeHandlerState::_WalkRecorded(bool recordSelection, const std::function<bool()>& walk)
{
    if (!m_marker->_BeginRecord(recordSelection ? 1 : 0))
        return false;
    const bool walked = walk();
    // The record is closed even when the walk failed.
    m_marker->_EndRecord();
    return walked;
}

bool CPlvShapeHandlerState::_EndSnapshot()
{
    // One failed store discards the whole snapshot, so no partial preview begins.
    if (m_storeFailed) {
        m_storeFailed = false;
        m_bus._Clear();
        return false;
    }
    m_marker->_SetCanvasPreview(1);
    return true;
}

bool CPlvShapeHandlerState::_EndPreview(bool restore, const std::function<void(const void* record)>& restoreRecord)
{
    if (m_bus._IsEmpty() || !_CanPreview())
        return false;
    {
        // The inner block puts the modified state back before the canvas leaves preview. Records
        // are restored before _Clear releases the id references they hold.
        KeepModified keep(m_marker);
        for (int32_t i = 0; restore && i < m_bus._GetItemCount(); ++i)
            restoreRecord(m_bus._GetItem(i));
        m_bus._Clear();
    }
    _SetStale();
    m_marker->_SetCanvasPreview(0);
    return true;
}

CPlvShapeHandlerState::SuspendUndo::SuspendUndo(CPlvMarker* marker) : m_undo(marker->_GetUndoManager())
{
    if (m_undo != nullptr)
        m_undo->SuspendRecord(true);
}

CPlvShapeHandlerState::SuspendUndo::~SuspendUndo()
{
    if (m_undo != nullptr)
        m_undo->SuspendRecord(false);
}

CPlvShapeHandlerState::KeepModified::KeepModified(CPlvMarker* marker) : m_marker(marker)
{
    m_marker->_IsSheetModified(&m_modified, &m_state);
}

CPlvShapeHandlerState::KeepModified::~KeepModified()
{
    m_marker->_SetSheetModified(m_modified, m_state);
}
