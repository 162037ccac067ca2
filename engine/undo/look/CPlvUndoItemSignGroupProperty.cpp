/*
 * Records a change of a sign group's properties without making it. _Init clones the new properties
 * and writes a snapshot of the group, so it must run before they are set. Undo reads the snapshot
 * back and redo sets the clone; both find the group by GUID and share the steps that report a
 * changed name and mark the manager dirty.
 */
#include "engine/undo/look/CPlvUndoItemSignGroupProperty.h"

#include "engine/styles/signs/CPlvSignGroup.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/look/PlvSignUndoSteps.h"

bool CPlvUndoItemSignGroupProperty::_Init(IPlvMarker*, CPlvSignGroup* group, IKwzParameterSet* set)
{
    _SetAxonSign(true);
    if (group == nullptr || set == nullptr || !CKwzParameterSet(set, true).Clone(m_properties))
        return false;
    m_guid = group->_GetGUID();
    return m_snapshot.Write([group](CKwzArchive& archive) { group->_SaveSnapshot(archive); });
}

bool CPlvUndoItemSignGroupProperty::RestoreSnapshot(CPlvSignGroup& group)
{
    CPlvSignGroup scratch;
    if (!m_snapshot.Read([&scratch](CKwzArchive& archive) { scratch._LoadSnapshot(archive); }))
        return false;
    // Only the GUID, type and name are handed over; nothing else read into the scratch group
    // reaches the real one.
    group._Set(scratch._GetGUID(), scratch._GetType(), scratch._GetName());
    return true;
}

bool CPlvUndoItemSignGroupProperty::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2*, bool undo, uint8_t)
{
    CPlvSignManager* manager = PlvUndoSignManager(marker);
    CPlvSignGroup* group = manager != nullptr ? manager->_FindSignGroup(m_guid, nullptr, false) : nullptr;
    if (group == nullptr)
        return false;
    // Has to be built before the change, since it takes the old type and name that the check
    // further down compares against.
    const CPlvSignTextWatch name((group->_GetType() & PLVSIGN_TYPE_TEXT) != 0, group->_GetName());
    if (!(undo ? RestoreSnapshot(*group) : group->_SetProperty(m_properties)))
        return false;
    if (name.Changed(group->_GetName()))
        PlvUndoSignChanged(marker, *manager, m_guid, PLVSIGNCHANGE_GROUPNAME);
    manager->_SetDirty(true);
    return true;
}

bool CPlvUndoItemSignGroupProperty::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_PROPERTY_SIGNGROUP", buffer, capacity);
}
