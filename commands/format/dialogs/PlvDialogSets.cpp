/*
 * Carries values between dialog sets and the editing controller. The fill functions merge a
 * handler's or observer's current properties into the caller's set. In the other direction, the
 * functions that take a mode build a scope, run a step on it and pass the outcome through Told,
 * which notifies the user's marker on success. The character and paragraph setters at the end have
 * the signature of such a step, so the dialogs hand them to PlvApplyOnScope.
 */
#include "commands/format/dialogs/PlvDialogSets.h"

#include "commands/format/dialogs/PlvApplyScope.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvParaShapeHandler.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/select/IPlvRange.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"

namespace {

// Without current properties, or with an empty target set, nothing is merged and the answer is
// false; the shape and topic fills pass that on as their own failure.
bool MergeInto(IKwzParameterSet* current, CKwzParameterSet& set)
{
    return current != nullptr && !set.IsEmpty() && set.Merge(CKwzParameterSet(current, true));
}

bool FillFromShapes(IPlvPresentShapeHandler* handler, CKwzParameterSet& set)
{
    return handler != nullptr && MergeInto(handler->_GetProperties(), set);
}

// The scope is a controller of its own: the user's controller hears of what it changed,
// so that the values it read before, which the panels show, are read again. The map tells
// its controllers of a change only once until its window formats it again, so a second
// apply within that time would otherwise leave them showing the first.
bool Told(IPlvMarker* marker, bool applied)
{
    // A failed apply sends no update, and the result is returned unchanged so that callers can end
    // with this call.
    if (applied) {
        CPlvUpdateCtx change(static_cast<CPlvList*>(nullptr), PLV_UPDATE_CHANGE, 0);
        marker->_OnUpdate(&change);
    }
    return applied;
}

}  // namespace

uint32_t PlvGetApplyMode(const CKwzParameterSet& set)
{
    // The 0 for a missing item is itself a valid mode, the selection, so a set that says nothing
    // about scope applies to what is selected.
    return !set.IsEmpty() && set.ItemExist(PLVAPPLY_MODE) ? set.GetUInt(PLVAPPLY_MODE) : 0;
}

uint32_t PlvGetApplyPart(const CKwzParameterSet& set)
{
    // Here 0 stands for no part at all, as it equals neither 0x7000 nor 0x7001.
    return !set.IsEmpty() && set.ItemExist(PLVAPPLY_PART) ? set.GetUInt(PLVAPPLY_PART) : 0;
}

CKwzParameterSet PlvGetPartSet(CKwzParameterSet& set, uint32_t item, uint32_t setID)
{
    CKwzParameterSet part;
    // An empty outer set also ends here, with an empty part, since there is nothing to create the
    // item in.
    if (set.IsEmpty() || set.GetItemSet(item, part))
        return part;
    // The creation's result is not looked at: a failure shows as an empty part, which MergeInto
    // then refuses, so the fill of that part answers false.
    set.CreateItemSet(item, setID, part);
    return part;
}

// This fill and the four shape fills after it need a non-null marker; the dialogs' OnInitialize
// tests it before calling them.
bool PlvFillFromTopicShapes(IPlvMarker* marker, CKwzParameterSet& set)
{
    return FillFromShapes(marker->_GetDrawShapeHandler(), set);
}

bool PlvFillFromBranchLines(IPlvMarker* marker, CKwzParameterSet& set)
{
    return FillFromShapes(marker->_GetFiberShapeHandler(), set);
}

bool PlvFillFromRelationships(IPlvMarker* marker, CKwzParameterSet& set)
{
    return FillFromShapes(marker->_GetRelationshipShapeHandler(), set);
}

bool PlvFillFromBoundaries(IPlvMarker* marker, CKwzParameterSet& set)
{
    return FillFromShapes(marker->_GetBoundaryShapeHandler(), set);
}

bool PlvFillFromPictures(IPlvMarker* marker, CKwzParameterSet& set)
{
    return FillFromShapes(marker->_GetPictureShapeHandler(), set);
}

bool PlvFillFromTopicInfo(IPlvMarker* marker, CKwzParameterSet& set)
{
    IPlvTopicInfoObserver* observer = marker != nullptr ? marker->_GetTopicInfoObserver() : nullptr;
    return observer != nullptr && MergeInto(observer->_GetProperties(), set);
}

// Copies two items instead of merging the observer's whole set, so the branch dialog does not
// carry the current topic's other properties to the topics it is applied to.
bool PlvFillBranchKind(IPlvMarker* marker, CKwzParameterSet& set)
{
    if (marker == nullptr || set.IsEmpty() || marker->_GetRange()->_GetNeuron() == nullptr)
        return false;
    IPlvTopicInfoObserver* observer = marker->_GetTopicInfoObserver();
    const CKwzParameterSet current(observer != nullptr ? observer->_GetProperties() : nullptr, true);
    // An item the observer does not hold is left out of the set instead of being given a value,
    // and the fill still succeeds.
    for (uint32_t item : {PLVTOPIC_ITEM_FIBER_CATALOG, PLVTOPIC_ITEM_FIBER_ANCHOR})
        if (!current.IsEmpty() && current.ItemExist(item))
            set.SetUInt(item, KWZ_PARAM_UINT8, current.GetUInt(item));
    return true;
}

bool PlvFillFromCharShapes(IPlvMarker* marker, CKwzParameterSet& set)
{
    IPlvCharShapeHandler* handler = marker != nullptr ? marker->_GetCharShapeHandler() : nullptr;
    if (handler == nullptr)
        return false;
    // The merge result does not count: a handler that returns no properties leaves the set as it
    // came, and the dialog can still start. The paragraph fill follows the same rule.
    MergeInto(handler->_GetProperties(true), set);
    return true;
}

bool PlvFillFromParaShapes(IPlvMarker* marker, CKwzParameterSet& set)
{
    IPlvParaShapeHandler* handler = marker != nullptr ? marker->_GetParaShapeHandler() : nullptr;
    if (handler == nullptr)
        return false;
    MergeInto(handler->_GetProperties(), set);
    return true;
}

bool PlvApplyTopicsOfScope(IPlvMarker* marker, uint32_t mode, IKwzParameterSet* set)
{
    const CKwzComPtr<IPlvMarker> scope = PlvGetApplyScopeMarker(marker, mode);
    // Only the list of topics comes from the scope; the user's marker makes each change and is
    // also the one notified afterwards.
    return scope && Told(marker, PlvSetTopicPropertiesBy(scope, marker, set));
}

bool PlvApplyOnScope(IPlvMarker* marker, uint32_t mode, PlvShapeApply apply, IKwzParameterSet* set)
{
    const CKwzComPtr<IPlvMarker> scope = PlvGetApplyScopeMarker(marker, mode);
    // The step receives the scope as its marker, so the handler it fetches is the scope's and
    // works on the rebuilt selection, not on the user's.
    return scope && Told(marker, apply(scope, set));
}

bool PlvApplyOnBranches(IPlvMarker* marker, uint32_t mode, PlvShapeApply apply, IKwzParameterSet* set)
{
    const CKwzComPtr<IPlvMarker> scope = PlvGetApplyScopeMarker(marker, mode);
    // The branches are read from the user's marker and added to the scope: with mode 1 it then
    // holds the focused topic's plain siblings plus the branches of the topics the user selected.
    // If they cannot be added, nothing is applied.
    if (!scope || !PlvAddSelectedBranches(marker, scope))
        return false;
    // Without a step the scope both lists the topics and makes the changes, unlike in
    // PlvApplyTopicsOfScope, where the user's marker makes them.
    return Told(marker, apply != nullptr ? apply(scope, set) : PlvSetTopicProperties(scope, set));
}

bool PlvSetCharShapeProperties(IPlvMarker* marker, IKwzParameterSet* set)
{
    IPlvCharShapeHandler* handler = marker != nullptr ? marker->_GetCharShapeHandler() : nullptr;
    return handler != nullptr && handler->_SetProperties(set);
}

bool PlvSetParaShapeProperties(IPlvMarker* marker, IKwzParameterSet* set)
{
    IPlvParaShapeHandler* handler = marker != nullptr ? marker->_GetParaShapeHandler() : nullptr;
    return handler != nullptr && handler->_SetProperties(set);
}
