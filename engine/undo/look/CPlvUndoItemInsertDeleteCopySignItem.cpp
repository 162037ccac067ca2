/*
 * Carries out the insertion, deletion or copying of a sign in a sign group and keeps what is
 * needed to reverse it. Unlike an item that only records, _Init makes the change itself and notes
 * the sign's GUID. Undo and redo then find the group and sign by GUID through the manager and
 * combine three steps, Remove, Create and Restore, according to the mode. Insertion relies on the
 * stored properties, deletion and copying on the kept sign.
 */
#include "engine/undo/look/CPlvUndoItemInsertDeleteCopySignItem.h"

#include "engine/styles/signs/CPlvSignGroup.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/look/PlvSignUndoSteps.h"
#include "params/PlvHostIds.h"

namespace {

CPlvSignGroup* FindGroup(CPlvSignManager& manager, const _GUID& guid)
{
    return manager._FindSignGroup(guid, nullptr, false);
}

}  // namespace

bool CPlvUndoItemInsertDeleteCopySignItem::_Init(IPlvMarker* marker, int mode, CPlvSignGroup* group, const _GUID& sign,
                                                 IKwzParameterSet* set, const CPlvSignItem* source,
                                                 CPlvSignItem** created)
{
    _SetAxonSign(true);
    m_mode = mode;
    // For a deletion this is the sign to remove; insertion and copying overwrite it below with the
    // GUID of the sign they made.
    m_sign = sign;
    CPlvSignManager* manager = PlvUndoSignManager(marker);
    if (manager == nullptr || group == nullptr)
        return false;
    m_group = group->_GetGUID();
    // Only an insertion needs the properties, so the other modes may pass a null set.
    if (mode == PLVSIGNUNDO_INSERT && (set == nullptr || !CKwzParameterSet(set, true).Clone(m_properties)))
        return false;
    // Copying depends on this kept sign and fails below without a source; a deletion replaces it
    // with the sign found in the group.
    if (source != nullptr) {
        if (!source->_CopyTo(m_kept, false))
            return false;
        m_hasKept = true;
    }
    switch (mode) {
        case PLVSIGNUNDO_DELETE: {
            // The sign is copied before it is removed, since undo has only m_kept to bring it back
            // from.
            const CPlvSignItem* found = group->_FindSignItem(sign);
            if (found == nullptr)
                return false;
            // The copy keeps the count of markers that refer to the sign.
            m_kept = *found;
            m_hasKept = true;
            return group->_RemoveSignItem(sign, true, *manager, true);
        }
        case PLVSIGNUNDO_INSERT: {
            CPlvSignItem* made = group->_NewSignItem(m_properties);
            if (made == nullptr)
                return false;
            m_sign = made->_GetGUID();
            // A redo makes the sign again under the same GUID.
            m_properties.SetGUID(PLVSIGN_ITEM_GUID, m_sign);
            if (created != nullptr)
                *created = made;
            return true;
        }
        case PLVSIGNUNDO_COPY: {
            CPlvSignItem* added = m_hasKept ? group->_AddSignItem(m_kept) : nullptr;
            if (added == nullptr)
                return false;
            // Undo must remove the sign that was added, so the GUID is read from that one and not
            // from the source.
            m_sign = added->_GetGUID();
            return true;
        }
        default: return false;
    }
}

// Serves the redo of a deletion and the undo of an insertion or a copy; m_sign names the right
// sign in each case.
bool CPlvUndoItemInsertDeleteCopySignItem::Remove(CPlvSignManager& manager)
{
    CPlvSignGroup* group = FindGroup(manager, m_group);
    return group != nullptr && group->_RemoveSignItem(m_sign, true, manager, true);
}

// The new sign must get the GUID that _Init put into m_properties, because a later undo searches
// for m_sign.
bool CPlvUndoItemInsertDeleteCopySignItem::Create(CPlvSignManager& manager)
{
    CPlvSignGroup* group = FindGroup(manager, m_group);
    return group != nullptr && group->_NewSignItem(m_properties) != nullptr;
}

// Puts the kept sign back into its group. undoRules is true when a deletion is undone and false
// when a copy is redone, where adding the sign is all there is to do.
bool CPlvUndoItemInsertDeleteCopySignItem::Restore(CPlvSignManager& manager, bool undoRules)
{
    CPlvSignGroup* group = FindGroup(manager, m_group);
    if (group == nullptr || !m_hasKept)
        return false;
    const bool resources = m_group == PlvReservedSignGroupGUID(PLVSIGNGROUP_RESOURCES);
    // This lookup has to come before the sign is added; afterwards it could find the new sign and
    // report that the old one had stayed.
    const bool stayed = undoRules && resources && group->_FindSignItem(m_sign) != nullptr;
    if (group->_AddSignItem(m_kept) == nullptr)
        return false;
    if (!undoRules)
        return true;
    if (stayed) {
        // The first sign with the GUID is the one the deletion only marked.
        group->_EraseSignItem(m_kept);
        return true;
    }
    if (!resources) {
        // Outside the resources group, the sign's GUID is also dropped from the two general
        // groups, each skipped when the manager does not find it.
        for (uint32_t general : {PLVSIGNGROUP_GENERAL_ICONS, PLVSIGNGROUP_GENERAL_TEXT_MARKERS}) {
            if (CPlvSignGroup* moved = FindGroup(manager, PlvReservedSignGroupGUID(general)))
                moved->_DropSignItem(manager, m_sign);
        }
    }
    return true;
}

bool CPlvUndoItemInsertDeleteCopySignItem::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2*, bool undo, uint8_t)
{
    CPlvSignManager* manager = PlvUndoSignManager(marker);
    if (manager == nullptr)
        return false;
    bool ok = false;
    // Insertion and copying share Remove as their undo but differ in redo: one creates the sign
    // from properties, the other adds the kept sign again. An unknown mode leaves ok false.
    switch (m_mode) {
        case PLVSIGNUNDO_DELETE: ok = undo ? Restore(*manager, true) : Remove(*manager); break;
        case PLVSIGNUNDO_INSERT: ok = undo ? Remove(*manager) : Create(*manager); break;
        case PLVSIGNUNDO_COPY: ok = undo ? Remove(*manager) : Restore(*manager, false); break;
        default: break;
    }
    // The manager is marked dirty only after a step that succeeded.
    if (ok)
        manager->_SetDirty(true);
    return ok;
}

bool CPlvUndoItemInsertDeleteCopySignItem::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    // A mode other than insertion or copying gets the name of a deletion.
    const char* key = m_mode == PLVSIGNUNDO_INSERT ? "ENGINE_IDS_UNDO_ITEM_INSERT_SIGNITEM"
                      : m_mode == PLVSIGNUNDO_COPY ? "ENGINE_IDS_UNDO_ITEM_COPY_SIGNITEM"
                                                   : "ENGINE_IDS_UNDO_ITEM_DELETE_SIGNITEM";
    return PlvUndoLoadName(key, buffer, capacity);
}
