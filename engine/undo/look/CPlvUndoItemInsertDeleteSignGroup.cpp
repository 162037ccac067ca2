/*
 * Records the creation or deletion of one sign group and makes that change itself while recording.
 * A creation keeps cloned properties and the GUID the new group got; a deletion has the manager
 * fill m_kept with the group it takes out. Later steps compare the direction with m_insert to
 * choose between Remove and Restore, and mark the manager dirty only on success.
 */
#include "engine/undo/look/CPlvUndoItemInsertDeleteSignGroup.h"

#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/look/PlvSignUndoSteps.h"

bool CPlvUndoItemInsertDeleteSignGroup::_Init(IPlvMarker* marker, bool insert, const _GUID& group,
                                              IKwzParameterSet* set, CPlvSignGroup** created)
{
    _SetAxonSign(true);
    m_insert = insert;
    CPlvSignManager* manager = PlvUndoSignManager(marker);
    if (manager == nullptr)
        return false;
    if (!insert) {
        if (!manager->_DeleteSignGroup(group, &m_kept))
            return false;
        m_guid = group;
        return true;
    }
    if (set == nullptr || !CKwzParameterSet(set, true).Clone(m_properties))
        return false;
    CPlvSignGroup* made = manager->_NewSignGroup(m_properties, _GUID{});
    if (made == nullptr)
        return false;
    // Read back from the made group so that a redo can pass the same GUID and Remove can find the
    // group again.
    m_guid = made->_GetGUID();
    if (created != nullptr)
        *created = made;
    return true;
}

bool CPlvUndoItemInsertDeleteSignGroup::Remove(CPlvSignManager& manager, bool keep)
{
    return manager._DeleteSignGroup(m_guid, keep ? &m_kept : nullptr);
}

bool CPlvUndoItemInsertDeleteSignGroup::Restore(CPlvSignManager& manager)
{
    // With m_insert set only a redo gets here, as the undo of a creation goes to Remove.
    if (m_insert)
        return manager._NewSignGroup(m_properties, m_guid) != nullptr;
    if (!manager._AddSignGroup(m_kept))
        return false;
    // Reached only once the manager has accepted the group, so a failed add leaves the copy in
    // place. Redoing the deletion fills m_kept again.
    m_kept._Reset();
    return true;
}

bool CPlvUndoItemInsertDeleteSignGroup::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2*, bool undo, uint8_t)
{
    CPlvSignManager* manager = PlvUndoSignManager(marker);
    if (manager == nullptr)
        return false;
    // Undoing a creation or redoing a deletion takes the group out; a deletion being
    // redone keeps a copy of it for the next undo.
    const bool ok = undo == m_insert ? Remove(*manager, !m_insert) : Restore(*manager);
    if (ok)
        manager->_SetDirty(true);
    return ok;
}

bool CPlvUndoItemInsertDeleteSignGroup::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName(m_insert ? "ENGINE_IDS_UNDO_ITEM_INSERT_SIGNGROUP" : "ENGINE_IDS_UNDO_ITEM_DELETE_SIGNGROUP",
                           buffer, capacity);
}
