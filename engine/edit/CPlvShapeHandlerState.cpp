#include "engine/edit/CPlvShapeHandlerState.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/undo/IPlvUndoManager.h"
#include "params/IKwzParameterSet.h"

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
