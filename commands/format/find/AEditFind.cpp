/*
 * Runs the find panel's operations through the controller's find manager, the command's id
 * choosing which. Before running, the set is filled from the last search in the find data store; a
 * run whose set holds a text to find then becomes the new last search. Counting has its own
 * fallback, so it can begin without a given set.
 */
#include "commands/format/find/AEditFind.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/format/find/AEditFindReplaceDlg.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/find/IPlvFindnReplace.h"
#include "engine/view/IPlvView.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kItemFindText = 0x4001;

// An item that exists but holds an empty string counts as no text.
bool HoldsFindText(const CKwzParameterSet& set)
{
    if (set.IsEmpty() || !set.ItemExist(kItemFindText))
        return false;
    const wchar_t* text = set.GetString(kItemFindText);
    return text != nullptr && text[0] != L'\0';
}

// The set a count begins with: the one given, else a copy of the last search, else the
// panel's defaults; never an empty set.
CKwzParameterSet CountSet(const CKwzParameterSet& given)
{
    if (!given.IsEmpty())
        return given;
    // A copy is filled rather than the stored set handed out. If creating it fails it stays empty,
    // which the caller checks before counting.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_FIND_REPLACE), false);
    if (IKwzParameterSet* kept = PlvGetFindDataStore()->PlvGetStoredSet(PLVSET_FIND_REPLACE))
        set.Merge(CKwzParameterSet(kept, true));
    else if (!set.IsEmpty())
        AEditFindReplaceDlg::_WriteDefaults(set);
    return set;
}

}  // namespace

bool AEditFind::_UpdateState(IKwzAxonManager*, const tagAxonCtx*, CKwzAxonState* state)
{
    // The answer is given only when the enable state is asked for.
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(1);
    return true;
}

uint32_t AEditFind::OnGetSetID()
{
    return PLVSET_FIND_REPLACE;
}

bool AEditFind::OnInitialize(CKwzParameterSet& set)
{
    IKwzParameterSet* kept = PlvGetFindDataStore()->PlvGetStoredSet(PLVSET_FIND_REPLACE);
    return kept == nullptr || set.Merge(CKwzParameterSet(kept, true));
}

bool AEditFind::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    IPlvFindnReplace* finder = marker != nullptr ? marker->_GetFindReplaceMgr() : nullptr;
    if (finder == nullptr)
        return false;
    // The view state is saved before any operation runs, ahead of whatever the find manager then
    // changes.
    if (IPlvView* view = marker->_GetView())
        view->SaveViewState(false, nullptr);
    // Stored before the operation, so a search that finds nothing is still remembered. A set
    // without a text leaves the earlier search in place.
    if (HoldsFindText(set))
        PlvGetFindDataStore()->PlvStoreSet(PLVSET_FIND_REPLACE, set);
    switch (GetID()) {
        case PLVAXON_FIND_NEXT: return finder->Find(set.GetInterface());
        case PLVAXON_FIND_BEGIN_COUNT: {
            CKwzParameterSet counted = CountSet(set);
            return !counted.IsEmpty() && finder->BeginCount(counted.GetInterface());
        }
        // Resetting reports no result of its own, so it answers true.
        case PLVAXON_FIND_RESET_COUNT: finder->ResetCount(); return true;
        case PLVAXON_REPLACE: return finder->Replace(set.GetInterface());
        case PLVAXON_REPLACE_ALL: return finder->ReplaceAll(set.GetInterface());
        default: return false;
    }
}
