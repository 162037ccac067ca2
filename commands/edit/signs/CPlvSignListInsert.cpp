/*
 * Decides once whether the sign goes on or comes off, and applies that decision to all targets.
 * OnExecute checks the request, shows hidden items, asks _AllHaveSign and hands over to
 * _OnCaretTopic or _OnSelection, which both end in _AddSigns or _RemoveSign. Items are read
 * through the scratch set, but each change to an existing item is written from a new set holding
 * just the sign list.
 */
#include "commands/edit/signs/CPlvSignListInsert.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvEachTargetTopic.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"

bool CPlvSignListInsert::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    PlvSignList requested;
    // The size counts entries, not different signs, so a list naming the same sign twice is
    // refused as well.
    if (marker == nullptr || !_RenewScratch() || !PlvGetSignList(set, requested) || requested.size() != 1 ||
        PlvIsNullGUID(requested.front()))
        return false;
    const _GUID sign = requested.front();
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(_GetKind()));
    // This must be settled before the first change, since adding or removing alters what
    // _AllHaveSign sees. If topic A lists the sign and topic B does not, remove is false: A keeps
    // its sign and B gets one.
    const bool remove = _AllHaveSign(marker, sign);
    switch (PlvGetSelKind(marker->_GetRange())) {
        case PLV_SELKIND_NONE: return _OnCaretTopic(marker, sign, remove, set);
        case PLV_SELKIND_TOPIC: return _OnSelection(marker, sign, remove, set);
        default: return m_rules.answerWithoutTargets;
    }
}

bool CPlvSignListInsert::_HasSign(CPlvMarker* marker, CPlvNeuron* topic, const _GUID& sign)
{
    PlvSignList listed;
    bool hasList = false;
    // A topic without an item, or with an unreadable one, counts as lacking the sign, so a single
    // such topic turns the whole run to adding.
    return _ReadItem(marker, _ItemOf(topic), listed, hasList) && PlvListHasSign(listed, sign);
}

bool CPlvSignListInsert::_AllHaveSign(CPlvMarker* marker, const _GUID& sign)
{
    CPlvRange* range = marker->_GetRange();
    const uint32_t kind = PlvGetSelKind(range);
    // The value returned here decides nothing: without targets, OnExecute or _OnCaretTopic gives
    // the same rule as its answer before looking at remove.
    if (kind != PLV_SELKIND_TOPIC && (kind != PLV_SELKIND_NONE || range->_GetNeuron() == nullptr))
        return m_rules.answerWithoutTargets;
    for (CPlvNeuron* topic : PlvGetTargetTopics(range))
        if (!_HasSign(marker, topic, sign))
            return false;
    return true;
}

bool CPlvSignListInsert::_OnCaretTopic(CPlvMarker* marker, const _GUID& sign, bool remove, CKwzParameterSet& set)
{
    CPlvRange* range = marker->_GetRange();
    CPlvNeuron* topic = range->_GetNeuron();
    if (topic == nullptr)
        return m_rules.answerWithoutTargets;
    // The title being edited stays in editing: the change goes in through a child.
    CPlvChildMarker child(range->_GetEditMode() == PLV_EDITMODE_TEXT ? marker : nullptr);
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT) {
        if (!child)
            return false;
        child._GetRange()->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    }
    // The child is given a controller only in text editing; otherwise the change goes through the
    // view's controller itself.
    CPlvMarker* through = child ? child._GetMarker() : marker;
    if (!remove)
        return _AddSigns(through, topic, set);
    const bool removed = _RemoveSign(through, topic, sign);
    // Unless the rules ask for the removal's result, a refused removal is still answered with
    // true.
    return !m_rules.answerCaretRemoval || removed;
}

bool CPlvSignListInsert::_OnSelection(CPlvMarker* marker, const _GUID& sign, bool remove, CKwzParameterSet& set)
{
    return PlvEachTargetTopic(marker, PlvTopicFocus::Selection, [&](CPlvMarker* child, CPlvNeuron* topic) {
        if (!remove)
            return _AddSigns(child, topic, set);
        // The result is dropped, so a topic that refuses the removal is not reported, unlike one
        // that refuses the adding above.
        _RemoveSign(child, topic, sign);
        return true;
    });
}

bool CPlvSignListInsert::_AddSigns(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set)
{
    CPlvCtrl* item = _ItemOf(topic);
    // A topic without an item gets a new one built from the request's own set. The call with 0 is
    // made only after the call with 1 has succeeded.
    if (item == nullptr)
        return marker->_GetRange()->_SetNeuronSelect(false, topic, false) &&
               marker->_InsertSoma(1, _GetKind(), set.GetInterface(), 1) &&
               marker->_InsertSoma(0, _GetKind(), set.GetInterface(), 1);
    PlvSignList listed;
    PlvSignList requested;
    bool hasList = false;
    CKwzParameterSet changed = _NewSet();
    if (changed.IsEmpty() || !_ReadItem(marker, item, listed, hasList) || !PlvGetSignList(set, requested))
        return false;
    // An item that listed nothing takes the request's list as it stands, with nothing to merge.
    return PlvSetSignList(changed, hasList ? _Merged(listed, requested) : requested) &&
           marker->_SetCtrlProperty(false, item, changed.GetInterface());
}

PlvSignList CPlvSignListInsert::_Merged(const PlvSignList& listed, const PlvSignList& requested) const
{
    // Signs already listed are left out first, so merging adds no second copy. With A and B listed
    // and C requested, the result is C, A, B when new signs go first and A, B, C otherwise;
    // requesting B leaves A, B.
    const PlvSignList added = PlvListWithout(requested, listed);
    PlvSignList merged = m_rules.newSignsFirst ? added : listed;
    const PlvSignList& rest = m_rules.newSignsFirst ? listed : added;
    merged.insert(merged.end(), rest.begin(), rest.end());
    return merged;
}

bool CPlvSignListInsert::_RemoveSign(CPlvMarker* marker, CPlvNeuron* topic, const _GUID& sign)
{
    CPlvCtrl* item = _ItemOf(topic);
    PlvSignList listed;
    bool hasList = false;
    // A missing item, an unreadable one and one without a list all end here, with nothing changed.
    if (!_ReadItem(marker, item, listed, hasList) || !hasList)
        return false;
    const PlvSignList kept = PlvListWithout(listed, PlvSignList{sign});
    // An item whose last sign goes goes with it, unless it still carries a task.
    if (kept.empty() && !_ScratchHoldsTask())
        return marker->_DeleteCtrl(1, item) && marker->_DeleteCtrl(0, item);
    // An empty kept list gets this far when the item carries a task; PlvSetSignList then writes it
    // as one null GUID, and the item stays.
    CKwzParameterSet changed = _NewSet();
    return !changed.IsEmpty() && PlvSetSignList(changed, kept) &&
           marker->_SetCtrlProperty(false, item, changed.GetInterface());
}
