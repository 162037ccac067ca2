/*
 * Pastes the clipboard into the targets of a topic selection, or at the caret topic when nothing
 * is selected. OnExecute opens a paste session, reads the content kind of its source and hands
 * controller, source and flags to one of three routines, for text, a single item or copied topics.
 * Text and copied topics go through a title's text, where default text is selected first and a
 * title of its own is kept; an item is pasted without entering the title. The text steps are
 * committed only when the chosen routine answers true.
 */
#include "commands/edit/clipboard/AClipboardPasteInside.h"

#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvEachTargetTopic.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "commands/edit/clipboard/PlvSpecialPaste.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/position/CPlvTopicPosInfo.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr PlvPasteShapes kShapes[3] = {{true, -1}, {true, -1}, {true, -1}};

// A title that is still its style's default text is replaced: the whole text selected;
// a title of its own is added to at its end.
void PlaceForPaste(CPlvRange* range, bool selectDefault)
{
    // Both conditions are needed for a selection: own text, or selectDefault false, gives a plain
    // caret at the end, so the paste adds to what is there.
    const bool own = range->_GetTopicPosInfo()->_DiffersFromMaster(PLVMASTERDIFF_TEXT);
    range->_MoveTextCaret(own || !selectDefault ? 0 : PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END);
}

bool IsTopicSelection(uint32_t kind)
{
    // PLV_SELKIND_NONE counts too, because the caret topic is then the target; boundaries and
    // relationships do not.
    return kind == PLV_SELKIND_TOPIC || kind == PLV_SELKIND_NONE;
}

// The text into one title through the controller; the empty paragraph the paste leaves
// at the end is removed and text editing ends.
bool TextIntoTitle(CPlvMarker* marker, CPlvNeuron* topic, IPlvMarker* source, uint32_t flags)
{
    CPlvCtrl* title = PlvGetTopicTextBox(topic);
    CPlvRange* range = marker->_GetRange();
    // The caret has to enter this title first, since the default-text test and the caret moves
    // below work on the controller's current range.
    if (title == nullptr || !marker->_MoveToList(false, title, -1))
        return false;
    if (!range->_GetTopicPosInfo()->_DiffersFromMaster(PLVMASTERDIFF_TEXT))
        range->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END);
    if (!marker->_PasteFrom(flags, source))
        return false;
    range->_MoveTextCaret(0, PLV_TEXTCARET_LIST_END);
    // The delete runs only if the caret's paragraph begins and ends at the caret, so a last
    // paragraph holding text is kept. The call with true must succeed before the call with false
    // is made.
    if (PlvIsCaretInEmptyPara(marker) && marker->_DeleteInText(true, true))
        marker->_DeleteInText(false, true);
    PlvRunAxon(PLVAXON_CANCEL_LEAVE_TEXT, marker);
    return true;
}

}  // namespace

bool AClipboardPasteInside::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    // Without a controller, or when the query is not about enabling, the state is left untouched
    // and the answer is still true.
    if (marker == nullptr || !state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    IPlvClipboard* clipboard = marker->_GetEngine() != nullptr ? marker->_GetEngine()->GetClipboard() : nullptr;
    const bool empty = clipboard != nullptr && clipboard->IsEmpty();
    state->SetEnable(!empty && marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TOPIC ? 1 : 0);
    return true;
}

bool AClipboardPasteInside::_PasteTextInside(CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    CPlvRange* range = marker->_GetRange();
    // Selected boundaries or relationships give true with nothing pasted, which OnExecute takes as
    // success.
    if (!IsTopicSelection(PlvGetSelKind(range)))
        return true;
    return PlvEachTargetTopic(marker, PlvTopicFocus::Selection, [&](CPlvMarker* child, CPlvNeuron* topic) {
        return TextIntoTitle(child, topic, source, flags);
    });
}

bool AClipboardPasteInside::_PasteSomaInside(CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    CPlvRange* range = marker->_GetRange();
    if (range->_GetEditMode() != PLV_EDITMODE_TOPIC)
        return false;
    const uint32_t kind = PlvGetSelKind(range);
    // With no selection the command's own controller pastes at its caret; only selected topics
    // need the walk over the targets.
    if (kind == PLV_SELKIND_NONE)
        return marker->_PasteFrom(flags, source);
    if (kind != PLV_SELKIND_TOPIC)
        return true;
    return PlvEachTargetTopic(marker, PlvTopicFocus::EachAlone,
                              [&](CPlvMarker* child, CPlvNeuron*) { return child->_PasteFrom(flags, source); });
}

bool AClipboardPasteInside::_PasteTopicsInside(CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    CPlvRange* range = marker->_GetRange();
    const uint32_t kind = PlvGetSelKind(range);
    if (!IsTopicSelection(kind))
        return true;
    CPlvAxonDataStore& store = *PlvGetAxonDataStore();
    if (kind == PLV_SELKIND_NONE) {
        CPlvNeuron* topic = range->_GetNeuron();
        if (topic == nullptr)
            return true;
        marker->_MoveToList(false, topic, -1);
        // Whether the title is its own is read before anything is deleted, because the delete
        // below would change the answer.
        const bool own = range->_GetTopicPosInfo()->_DiffersFromMaster(PLVMASTERDIFF_TEXT);
        PlaceForPaste(range, true);
        if (!own) {
            CKwzParameterSet empty(KwzCreateParameterSet(0), false);
            PlvAxonExecuteWithSet(PLVAXON_DELETE, marker, empty.GetInterface());
        }
        // PlvPasteTopics branches on the controller's edit mode and pastes with
        // PLVPASTE_MODE_INTO_TEXT only in text editing, so the caret must be placed in the title
        // before this call.
        if (!PlvPasteTopics(store, marker, source, flags))
            return false;
        PlvRunAxon(PLVAXON_CANCEL_LEAVE_TEXT, marker);
        return true;
    }
    const CPlvChildMarker child(marker);
    if (!child)
        return false;
    // One child controller visits the targets in turn, leaving the command's own range to supply
    // the list. No delete runs here: default text is still selected when the paste starts. A
    // refusal ends the walk, so if the second of three topics refuses, the third is not tried.
    for (CPlvNeuron* topic : PlvGetTargetTopics(range)) {
        child._GetMarker()->_MoveToList(false, topic, -1);
        PlaceForPaste(child._GetRange(), true);
        if (!PlvPasteTopics(store, child._GetMarker(), source, flags))
            return false;
    }
    PlvRunAxon(PLVAXON_CANCEL_LEAVE_TEXT, child._GetMarker());
    return true;
}

bool AClipboardPasteInside::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    PlvPasteSession session;
    // The tests run left to right, so no paste session is begun without a controller in topic
    // editing.
    if (marker == nullptr || marker->_GetRange()->_GetEditMode() != PLV_EDITMODE_TOPIC ||
        !PlvBeginSpecialPaste(marker, kShapes, true, PLVPASTE_CLASSIFY, session))
        return false;
    int kind = session.source->_GetMapContentKind(0);
    // A lone temporary picture that also answers as text is handled as copied topics. For example,
    // PLVCLIP_ITEM for 0 and PLVCLIP_TEXT for 1 lead to _PasteTopicsInside, while any other answer
    // for 1 keeps the item and leads to _PasteSomaInside.
    if (kind == PLVCLIP_ITEM && session.source->_IsSinglePictureTemp() &&
        session.source->_GetMapContentKind(1) == PLVCLIP_TEXT)
        kind = PLVCLIP_TOPICS;
    bool pasted = false;
    switch (kind) {
        case PLVCLIP_NOTHING:
        case PLVCLIP_TEXT: pasted = _PasteTextInside(marker, session.source, session.flags); break;
        case PLVCLIP_ITEM: pasted = _PasteSomaInside(marker, session.source, session.flags); break;
        case PLVCLIP_TOPICS: pasted = _PasteTopicsInside(marker, session.source, session.flags); break;
        default: break;
    }
    if (pasted)
        PlvCommitTextSteps(marker);
    return pasted;
}
