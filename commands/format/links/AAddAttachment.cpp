/*
 * Chooses the target topics from the kind of selection and hands each one, with the unchanged set,
 * to _AddAttachment. That method either merges into the topic's existing attachment through
 * _MergeInto or inserts a new one. Files and names travel as two separate arrays, and each must
 * stay within PLVSOMAATTACHMENT_MAX_SET on both paths.
 */
#include "commands/format/links/AAddAttachment.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvEachTargetTopic.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaAttachment.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The elements of the arrays in order, the first array's first.
bool Concatenate(const CKwzParameterArray& first, const CKwzParameterArray& second, CKwzParameterArray& out)
{
    const int64_t count = first.GetCount() + second.GetCount();
    out = KwzCreateParameterArray(count);
    if (out.IsEmpty())
        return false;
    // The write position runs on across both arrays: with 2 held and 3 new elements, the held ones
    // take 0 and 1 and the new ones 2 to 4.
    int64_t at = 0;
    for (const CKwzParameterArray* part : {&first, &second})
        for (int64_t i = 0; i < part->GetCount(); ++i) {
            CKwzParam element;
            if (!part->GetItemValue(i, element) || !out.SetItemValue(at++, element))
                return false;
        }
    return true;
}

// Both arrays must exist and their joint count is checked before joining, so too many elements are
// refused as a whole, not cut short.
bool MergedArray(const CKwzParameterSet& held, const CKwzParameterSet& added, uint32_t item, CKwzParameterArray& out)
{
    CKwzParameterArray existing;
    CKwzParameterArray fresh;
    return held.GetItemArray(item, existing) && added.GetItemArray(item, fresh) &&
           existing.GetCount() + fresh.GetCount() <= PLVSOMAATTACHMENT_MAX_SET && Concatenate(existing, fresh, out);
}

// Whether the set's arrays fit one attachment.
bool FitsOneItem(const CKwzParameterSet& set)
{
    for (uint32_t item : {PLVSOMAATTACHMENT_ITEM_FILES, PLVSOMAATTACHMENT_ITEM_PATHS}) {
        CKwzParameterArray array;
        // An array that is missing passes here, unlike in MergedArray, where it makes the merge
        // fail.
        if (set.GetItemArray(item, array) && array.GetCount() > PLVSOMAATTACHMENT_MAX_SET)
            return false;
    }
    return true;
}

}  // namespace

uint32_t AAddAttachment::OnGetSetID()
{
    return PLVSET_ATTACHMENT;
}

bool AAddAttachment::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    // This comes before the selection kind is looked at, so attachments are shown even when the
    // command then answers false.
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_ATTACHMENT));
    CPlvRange* range = marker->_GetRange();
    switch (PlvGetSelKind(range)) {
        case PLV_SELKIND_TOPIC:
            return PlvEachTargetTopic(marker, PlvTopicFocus::Selection, [&](CPlvMarker* child, CPlvNeuron* topic) {
                return _AddAttachment(child, topic, set);
            });
        case PLV_SELKIND_NONE:
            return range->_GetNeuron() != nullptr && _AddAttachment(marker, range->_GetNeuron(), set);
        default: return false;
    }
}

bool AAddAttachment::_AddAttachment(CPlvMarker* marker, CPlvNeuron* topic, const CKwzParameterSet& set)
{
    if (CPlvCtrl* item = PlvGetTopicSoma(topic, PLVCTRLID_ATTACHMENT))
        return _MergeInto(marker, item, set);
    // _InsertSoma is given no topic, so the caret has to be put on the topic first; the size check
    // comes before that, leaving the caret alone when the set is too large.
    return FitsOneItem(set) && marker->_GetRange()->_SetNeuronSelect(false, topic, false) &&
           marker->_InsertSoma(1, PLVCTRLID_ATTACHMENT, set.GetInterface(), 1) &&
           marker->_InsertSoma(0, PLVCTRLID_ATTACHMENT, set.GetInterface(), 1);
}

bool AAddAttachment::_MergeInto(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set)
{
    CKwzParameterSet held(KwzCreateParameterSet(PLVSET_ATTACHMENT), false);
    CKwzParameterSet merged;
    if (held.IsEmpty() || !marker->_GetCtrlProperty(item, held.GetInterface()) || !set.Clone(merged))
        return false;
    CKwzParameterArray files;
    CKwzParameterArray names;
    // Both joined arrays go into the copy before the controller is called, so a failure in either
    // one leaves the attachment as it was.
    if (!MergedArray(held, set, PLVSOMAATTACHMENT_ITEM_FILES, files) ||
        !MergedArray(held, set, PLVSOMAATTACHMENT_ITEM_PATHS, names) ||
        !merged.SetItemArray(PLVSOMAATTACHMENT_ITEM_FILES, files) ||
        !merged.SetItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, names))
        return false;
    return marker->_SetCtrlProperty(false, item, merged.GetInterface());
}
