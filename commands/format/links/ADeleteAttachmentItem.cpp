/*
 * Removes one file from the focused topic's attachment by reading its properties into a set,
 * dropping the same index from the files and the names, and writing the set back. OnExecute gets
 * that index from _FindFile, and DropElement rebuilds each array through WithoutElement. When no
 * file would be left, the whole attachment is deleted instead of being written back.
 */
#include "commands/format/links/ADeleteAttachmentItem.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvItemState.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaAttachment.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The array's elements in order without the one at index (an index beyond the array
// drops nothing), each copied with its type, so a file keeps its reference.
bool WithoutElement(const CKwzParameterArray& array, int64_t index, CKwzParameterArray& out)
{
    const int64_t count = array.GetCount();
    // The new array is sized for what stays: 3 elements with index 1 give 2 places, filled from 0
    // and 2, while index -1 gives 3 and copies them all.
    out = KwzCreateParameterArray(index >= 0 && index < count ? count - 1 : count);
    if (out.IsEmpty())
        return false;
    int64_t at = 0;
    for (int64_t i = 0; i < count; ++i) {
        CKwzParam element;
        // The write position advances only for copied elements, which closes the gap left by the
        // dropped one.
        if (i != index && (!array.GetItemValue(i, element) || !out.SetItemValue(at++, element)))
            return false;
    }
    return true;
}

// The set's array of the item, missing arrays read as empty, with the element at index
// left out.
bool DropElement(CKwzParameterSet& set, uint32_t item, int64_t index)
{
    CKwzParameterArray held;
    // An attachment without a names array can still lose a file; the names are then written as an
    // empty array.
    if (!set.GetItemArray(item, held))
        held = KwzCreateParameterArray(0);
    CKwzParameterArray kept;
    return WithoutElement(held, index, kept) && set.SetItemArray(item, kept);
}

}  // namespace

bool ADeleteAttachmentItem::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(PlvEnableForFocusedItemKind(PlvGetAxonRange(ctx), PlvItemHiddenBit(PLVCTRLID_ATTACHMENT)));
    return true;
}

bool ADeleteAttachmentItem::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || set.IsEmpty() || !set.ItemExist(PLVATTACHMENTFILE_ITEM_DATA))
        return false;
    CPlvCtrl* item = PlvGetTopicSoma(marker->_GetRange()->_GetNeuron(), PLVCTRLID_ATTACHMENT);
    CKwzParameterSet held(KwzCreateParameterSet(PLVSET_ATTACHMENT), false);
    CKwzParameterArray files;
    if (item == nullptr || held.IsEmpty() || !marker->_GetCtrlProperty(item, held.GetInterface()) ||
        !held.GetItemArray(PLVSOMAATTACHMENT_ITEM_FILES, files))
        return false;
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_ATTACHMENT));
    const int64_t index = _FindFile(files, set.GetBinData(PLVATTACHMENTFILE_ITEM_DATA));
    // One index serves both arrays, so a name stays at the position of its file. Only the local
    // set changes until the controller call at the end.
    if (!DropElement(held, PLVSOMAATTACHMENT_ITEM_FILES, index) ||
        !DropElement(held, PLVSOMAATTACHMENT_ITEM_PATHS, index))
        return false;
    // The count is that of the array read before the removal, so the found file is subtracted
    // here: 1 file with index 0 leaves 0 and the attachment goes, 2 files leave 1 and it is
    // updated.
    const bool fileLeft = files.GetCount() - (index >= 0 ? 1 : 0) > 0;
    return fileLeft ? marker->_SetCtrlProperty(false, item, held.GetInterface()) : marker->_DeleteCtrl(0, item);
}

int64_t ADeleteAttachmentItem::_FindFile(const CKwzParameterArray& files, uint32_t id)
{
    // Without an engine or a data manager the loop does not run and the answer is the same -1 as
    // for no match.
    IPlvBinDataManager* data = _GetEngine() != nullptr ? _GetEngine()->_GetBinDataManager() : nullptr;
    for (int64_t i = 0; data != nullptr && i < files.GetCount(); ++i)
        if (data->IsEquivalent(files.GetBinData(i), id))
            return i;
    return -1;
}
