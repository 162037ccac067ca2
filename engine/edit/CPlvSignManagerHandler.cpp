/*
 * Edits the groups and signs of the sheet's sign manager, each change going one of two ways.
 * Without undo recording, the handler calls the manager or the group directly. With recording,
 * inserts, deletions and copies are described to an undo item and handed to the undo manager,
 * while property changes are still written here and the item goes along with them. Every edit
 * resolves the sign manager first, and that check also covers the controller pointer, which the
 * later helpers use untested. A successful edit ends by marking the catalogue, and mostly the
 * sheet as well.
 */
#include "engine/edit/CPlvSignManagerHandler.h"

#include <cwchar>

#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvSignUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Kinds of sign change the topics hear of.
constexpr int32_t kKeywordChanged = 1;
// Passed as the kind to _ApplySignChange after a group's name changed, as kKeywordChanged is after
// a sign's keyword changed.
constexpr int32_t kGroupNameChanged = 2;

// The type is a bit mask, so the text bit is tested alone and other bits set beside it do not
// matter.
bool IsText(uint32_t type)
{
    return (type & PLVSIGN_TYPE_TEXT) != 0;
}

// Whether the first 60 characters of two texts differ.
bool TextChanged(const wchar_t* before, const wchar_t* after)
{
    // The callers keep at most PLVSIGN_TEXT_MAX characters of the old text, so the comparison must
    // stop there too. An unchanged text of 70 characters has only its first 60 in the copy, and a
    // full comparison would report it as changed.
    return std::wcsncmp(before, after, PLVSIGN_TEXT_MAX) != 0;
}

}  // namespace

// Offers no interface at all; the result pointer is cleared so that a caller who ignores the
// return code does not go on with an old value.
PRESULT CPlvSignManagerHandler::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

// Null without a controller or without a sheet. The edits below return on null before they reach
// RecordingUndo, NotifySignChange or MarkChanged, which use m_marker without a test of their own.
CPlvSignManager* CPlvSignManagerHandler::GetSignManager()
{
    IPlvSheet* sheet = m_marker != nullptr ? m_marker->_GetSheet() : nullptr;
    return sheet != nullptr ? sheet->GetSignManager() : nullptr;
}

// The maker is only tested here, not called. Callers pass the same maker again to NewUndoItem, so
// the kind tested and the kind made must stay the same in both calls.
template <class Item>
IPlvUndoManager* CPlvSignManagerHandler::RecordingUndo(Item* (*make)())
{
    return make != nullptr ? m_marker->_GetUndoManager() : nullptr;
}

// init runs before this returns, so the callers' lambdas may capture locals by reference. An item
// whose init fails is dropped here, and the caller gets null with nothing left to release.
template <class Item, class Init>
Item* CPlvSignManagerHandler::NewUndoItem(IPlvUndoManager& undo, Item* (*make)(), Init init)
{
    Item* item = PlvNewUndoItem(undo, make);
    if (item != nullptr && !init(*item)) {
        PlvDropUndoItem(undo, item);
        return nullptr;
    }
    return item;
}

// Accepts the null of a failed NewUndoItem and reports it as a refusal, so that most callers need
// one test for both failures. Callers do not touch the item after this call.
bool CPlvSignManagerHandler::Record(IPlvUndoManager& undo, IPlvUndoItem* item)
{
    return item != nullptr && undo.AddItem(item);
}

// Without a root nerve there are no topics to tell, and the change stands without a notice.
void CPlvSignManagerHandler::NotifySignChange(CPlvSignManager& manager, const _GUID& guid, int32_t kind)
{
    if (CPlvRootNerve* root = m_marker->_GetRootNerve())
        root->_ApplySignChange(&manager, guid, kind, false);
}

// The manager is marked even when the controller has no sheet; only the sheet's own mark depends
// on one.
void CPlvSignManagerHandler::MarkChanged(CPlvSignManager& manager)
{
    manager._SetDirty(true);
    if (IPlvSheet* sheet = m_marker->_GetSheet())
        sheet->SetModified(1);
}

// Returns the new group, or null when there is no set or manager, when the undo item is refused,
// or when no group was made. The sheet is marked only when a group really came out of it.
CPlvSignGroup* CPlvSignManagerHandler::InsertSignGroup(IKwzParameterSet* set)
{
    CPlvSignManager* manager = set != nullptr ? GetSignManager() : nullptr;
    if (manager == nullptr)
        return nullptr;
    IPlvUndoManager* undo = RecordingUndo(PlvSignUndoMaker::Get().newInsertDeleteSignGroup);
    CPlvSignGroup* created = nullptr;
    if (undo == nullptr) {
        CKwzParameterSet properties(set, true);
        created = manager->_NewSignGroup(properties, _GUID{});
    } else {
        // With recording, the handler does not create the group itself: the item gets the address
        // of created, which is read once Record has succeeded. The true passed to _Init selects
        // insertion; DeleteSignGroup passes false to the same kind of item.
        IPlvUndoItem* item = NewUndoItem(*undo, PlvSignUndoMaker::Get().newInsertDeleteSignGroup,
                                         [&](IPlvUndoItemInsertDeleteSignGroup& made) {
                                             return made._Init(m_marker, true, _GUID{}, set, &created);
                                         });
        if (!Record(*undo, item))
            return nullptr;
    }
    if (created != nullptr)
        MarkChanged(*manager);
    return created;
}

// Only groups that _IsUserGroup accepts can be deleted; for others the call returns false before
// an undo item is made, so a refused deletion leaves no step in the history.
bool CPlvSignManagerHandler::DeleteSignGroup(const _GUID& guid)
{
    CPlvSignManager* manager = GetSignManager();
    if (manager == nullptr || !CPlvSignManager::_IsUserGroup(guid))
        return false;
    IPlvUndoManager* undo = RecordingUndo(PlvSignUndoMaker::Get().newInsertDeleteSignGroup);
    if (undo == nullptr) {
        if (!manager->_DeleteSignGroup(guid, nullptr))
            return false;
    } else {
        IPlvUndoItem* item = NewUndoItem(*undo, PlvSignUndoMaker::Get().newInsertDeleteSignGroup,
                                         [&](IPlvUndoItemInsertDeleteSignGroup& made) {
                                             return made._Init(m_marker, false, guid, nullptr, nullptr);
                                         });
        if (!Record(*undo, item))
            return false;
    }
    MarkChanged(*manager);
    return true;
}

// The interface pointer is cast back to the concrete group, so a null group or one of another
// class gives null, just as a missing set does.
CPlvSignItem* CPlvSignManagerHandler::InsertSignItem(IPlvSignGroup* signGroup, IKwzParameterSet* set)
{
    auto* group = dynamic_cast<CPlvSignGroup*>(signGroup);
    CPlvSignManager* manager = set != nullptr && group != nullptr ? GetSignManager() : nullptr;
    if (manager == nullptr)
        return nullptr;
    IPlvUndoManager* undo = RecordingUndo(PlvSignUndoMaker::Get().newInsertDeleteCopySignItem);
    CPlvSignItem* created = nullptr;
    // Signs of the general groups come and go with the markers that use them: their
    // creation is never an undo step of its own, and the marker's change marks the sheet.
    const bool general = CPlvSignManager::_IsGeneralGroup(group->_GetGUID());
    // A general group takes the direct way even while the sheet records undo steps, so both
    // conditions lead to the same branch.
    if (undo == nullptr || general) {
        CKwzParameterSet properties(set, true);
        created = group->_NewSignItem(properties);
    } else {
        IPlvUndoItem* item =
            NewUndoItem(*undo, PlvSignUndoMaker::Get().newInsertDeleteCopySignItem,
                        [&](IPlvUndoItemInsertDeleteCopySignItem& made) {
                            return made._Init(m_marker, PLVSIGNUNDO_INSERT, group, _GUID{}, set, nullptr, &created);
                        });
        if (!Record(*undo, item))
            return nullptr;
    }
    // For a general group only the catalogue is marked to be written; the sheet's modified mark is
    // left to the change of the marker that uses the sign.
    if (created != nullptr && general)
        manager->_SetDirty(true);
    else if (created != nullptr)
        MarkChanged(*manager);
    return created;
}

// The group may be used in the checks because a manager is only looked up when the group is not
// null. A sign the group does not hold is refused here, before an undo item exists, so no step is
// recorded that would delete nothing.
bool CPlvSignManagerHandler::DeleteSignItem(CPlvSignGroup* group, const _GUID& guid)
{
    CPlvSignManager* manager = group != nullptr ? GetSignManager() : nullptr;
    if (manager == nullptr || CPlvSignManager::_IsGeneralGroup(group->_GetGUID()) ||
        group->_FindSignItem(guid) == nullptr)
        return false;
    IPlvUndoManager* undo = RecordingUndo(PlvSignUndoMaker::Get().newInsertDeleteCopySignItem);
    if (undo == nullptr) {
        group->_RemoveSignItem(guid, true, *manager, true);
    } else {
        IPlvUndoItem* item =
            NewUndoItem(*undo, PlvSignUndoMaker::Get().newInsertDeleteCopySignItem,
                        [&](IPlvUndoItemInsertDeleteCopySignItem& made) {
                            return made._Init(m_marker, PLVSIGNUNDO_DELETE, group, guid, nullptr, nullptr, nullptr);
                        });
        if (!Record(*undo, item))
            return false;
    }
    MarkChanged(*manager);
    return true;
}

// Both arguments must be of the concrete classes; the cast gives null for anything else and the
// copy is refused.
bool CPlvSignManagerHandler::CopySignItem(IPlvSignGroup* signGroup, IPlvSignItem* sign)
{
    auto* group = dynamic_cast<CPlvSignGroup*>(signGroup);
    const auto* source = dynamic_cast<const CPlvSignItem*>(sign);
    CPlvSignManager* manager = group != nullptr && source != nullptr ? GetSignManager() : nullptr;
    if (manager == nullptr)
        return false;
    IPlvUndoManager* undo = RecordingUndo(PlvSignUndoMaker::Get().newInsertDeleteCopySignItem);
    if (undo == nullptr) {
        // The copy is built in a local sign first, so a failed _CopyTo leaves the group as it was.
        CPlvSignItem copy;
        if (!source->_CopyTo(copy, false) || group->_AddSignItem(copy) == nullptr)
            return false;
    } else {
        IPlvUndoItem* item = NewUndoItem(*undo, PlvSignUndoMaker::Get().newInsertDeleteCopySignItem,
                                         [&](IPlvUndoItemInsertDeleteCopySignItem& made) {
                                             return made._Init(m_marker, PLVSIGNUNDO_COPY, group, source->_GetGUID(),
                                                               nullptr, source, nullptr);
                                         });
        if (!Record(*undo, item))
            return false;
    }
    MarkChanged(*manager);
    return true;
}

// Unlike an insertion, the values are written here whether or not the change is recorded. The undo
// item is initialised and handed over first, while the group still has its old properties.
bool CPlvSignManagerHandler::SetSignGroupProperty(CPlvSignGroup* group, IKwzParameterSet* set)
{
    CPlvSignManager* manager = group != nullptr && set != nullptr ? GetSignManager() : nullptr;
    if (manager == nullptr)
        return false;
    if (IPlvUndoManager* undo = RecordingUndo(PlvSignUndoMaker::Get().newSignGroupProperty)) {
        IPlvUndoItem* item =
            NewUndoItem(*undo, PlvSignUndoMaker::Get().newSignGroupProperty,
                        [&](IPlvUndoItemSignGroupProperty& made) { return made._Init(m_marker, group, set); });
        if (!Record(*undo, item))
            return false;
    }
    const bool text = IsText(group->_GetType());
    // The old name must be copied before _SetProperty overwrites it. wcsncpy writes no terminator
    // when the name fills the whole count, but TextChanged stops at the same count and does not
    // need one.
    wchar_t before[PLVSIGN_TEXT_SIZE] = {};
    std::wcsncpy(before, group->_GetName(), PLVSIGN_TEXT_MAX);
    CKwzParameterSet properties(set, true);
    if (!group->_SetProperty(properties))
        return false;
    // Only a text group whose name really differs is announced; writing the same name again still
    // marks the sheet but does not make the topics work.
    if (text && TextChanged(before, group->_GetName()))
        NotifySignChange(*manager, group->_GetGUID(), kGroupNameChanged);
    MarkChanged(*manager);
    return true;
}

// The undo item is made while the sign still has its old values, but is handed over only after the
// new ones were accepted. Between the two steps this method holds the item's reference itself.
bool CPlvSignManagerHandler::SetSignItemProperty(CPlvSignItem* sign, IKwzParameterSet* set)
{
    CPlvSignManager* manager = sign != nullptr && set != nullptr ? GetSignManager() : nullptr;
    if (manager == nullptr)
        return false;
    IPlvUndoManager* undo = RecordingUndo(PlvSignUndoMaker::Get().newSignItemProperty);
    IPlvUndoItem* item = nullptr;
    if (undo != nullptr) {
        item = NewUndoItem(*undo, PlvSignUndoMaker::Get().newSignItemProperty,
                           [&](IPlvUndoItemSignItemProperty& made) { return made._Init(m_marker, sign, set); });
        // Stops before the sign is touched, so an edit that should have been recorded is not made
        // without its undo item.
        if (item == nullptr)
            return false;
    }
    const bool text = IsText(sign->_GetType());
    wchar_t before[PLVSIGN_TEXT_SIZE] = {};
    std::wcsncpy(before, sign->_GetKeyword(), PLVSIGN_TEXT_MAX);
    CKwzParameterSet properties(set, true);
    if (!sign->_SetProperty(properties)) {
        // The item has not reached the undo manager yet, so its one reference is given back here.
        // No step stays behind for a change the sign refused.
        if (item != nullptr)
            item->Release();
        return false;
    }
    if (undo != nullptr && !Record(*undo, item))
        return false;
    // Three conditions must hold: a text sign, a sign in use as a reference, and a keyword that
    // differs within the compared length. Otherwise the topics are not told.
    if (text && sign->_IsReference() && TextChanged(before, sign->_GetKeyword()))
        NotifySignChange(*manager, sign->_GetGUID(), kKeywordChanged);
    MarkChanged(*manager);
    return true;
}
