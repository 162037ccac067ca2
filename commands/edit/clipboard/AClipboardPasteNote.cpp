/*
 * Pastes clipboard text into the notes of the selected topics, or of the caret topic. OnExecute
 * begins a paste session, replaces copied topics by a flattened text source, and sends text
 * through PasteIntoNotes, which calls _PasteIntoNote for each target on a child controller. That
 * method finds or makes the note, pastes into it and then writes the roll-up flag on the topic. A
 * single item skips the notes and is pasted by the command's own controller.
 */
#include "commands/edit/clipboard/AClipboardPasteNote.h"

#include <vector>

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "commands/edit/clipboard/PlvSpecialPaste.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr PlvPasteShapes kShapes[3] = {{false, -1}, {true, -1}, {false, -1}};

// The topic's note, made first when it has none.
CPlvCtrl* NoteOf(CPlvMarker* marker, CPlvNeuron* topic)
{
    // The insert command below is given only the controller, not the topic, so the caller must
    // pass the topic at that controller's caret. The command answers just success or failure,
    // which is why the note is looked up again afterwards and may still be null.
    if (CPlvCtrl* note = PlvGetTopicSoma(topic, PLVCTRLID_NOTE))
        return note;
    if (!PlvIsEngineStateOff(PLVSITE_OPTION_NOTES_ROLLED))
        marker->_InsertTemporaryNote(topic);
    CKwzParameterSet empty(KwzCreateParameterSet(0), false);
    if (!PlvAxonExecuteWithSet(PLVAXON_INSERT_NOTE, marker, empty.GetInterface()))
        return nullptr;
    return PlvGetTopicSoma(topic, PLVCTRLID_NOTE);
}

// The text into each selected topic's note, or the caret topic's, through a child
// controller.
bool PasteIntoNotes(CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    CPlvRange* range = marker->_GetRange();
    const uint32_t mode = range->_GetEditMode();
    const uint32_t kind = PlvGetSelKind(range);
    const CPlvChildMarker child(marker);
    if (!child)
        return false;
    if (mode == PLV_EDITMODE_TOPIC && kind == PLV_SELKIND_TOPIC) {
        for (CPlvNeuron* topic : PlvGetTargetTopics(range)) {
            // _PasteIntoNote takes its topic from the caret of the controller it is given, so each
            // target is made the child's caret topic first.
            child._GetRange()->_SetNeuronSelect(false, topic, false);
            if (!AClipboardPasteNote::_PasteIntoNote(child._GetMarker(), source, flags))
                return false;
        }
        return true;
    }
    if (mode == PLV_EDITMODE_TEXT || (mode == PLV_EDITMODE_TOPIC && kind == PLV_SELKIND_NONE))
        return AClipboardPasteNote::_PasteIntoNote(child._GetMarker(), source, flags);
    // Other selections, such as boundaries or relationships, have no note to fill and answer true
    // with nothing pasted.
    return true;
}

}  // namespace

bool AClipboardPasteNote::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    if (marker == nullptr || !state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    IPlvClipboard* clipboard = marker->_GetEngine() != nullptr ? marker->_GetEngine()->GetClipboard() : nullptr;
    const uint32_t mode = marker->_GetRange()->_GetEditMode();
    int32_t enable = 0;
    // In text editing a filled clipboard is enough; in topic editing the host must also report
    // text on its pasteboard.
    if (clipboard != nullptr && !clipboard->IsEmpty())
        enable = mode == PLV_EDITMODE_TEXT || (mode == PLV_EDITMODE_TOPIC && PlvCanPasteFromHost(0)) ? 1 : 0;
    state->SetEnable(enable);
    return true;
}

bool AClipboardPasteNote::_PasteIntoNote(CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    // The topic is fetched before the caret moves into the note, because the flag at the end is
    // written to the topic and not to the note.
    CPlvNeuron* topic = marker->_GetRange()->_GetNeuron();
    CPlvCtrl* note = topic != nullptr ? NoteOf(marker, topic) : nullptr;
    if (note == nullptr || !marker->_MoveToList(false, note, -1) || !marker->_PasteFrom(flags, source))
        return false;
    // Only the roll-up flag is written: the topic's whole information set written back
    // would give a topic without an outline numbering one, which the undo keeps.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    set.SetUInt(PLVTOPIC_ITEM_NOTE_UNROLL, KWZ_PARAM_UINT8, 0);
    // A refused flag makes the whole call false even though the text is already in, and
    // PasteIntoNotes then stops at this topic.
    return marker->_SetCtrlProperty(false, topic, set.GetInterface());
}

bool AClipboardPasteNote::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    PlvPasteSession session;
    if (marker == nullptr || !PlvBeginSpecialPaste(marker, kShapes, false, PLVPASTE_CLASSIFY, session))
        return false;
    // Copied topics are flattened in a scratch copy: the clipboard keeps them for later.
    const CKwzComPtr<IPlvDataSource> flat =
        PlvFlattenClipTopics(marker->_GetEngine(), session.data, PlvSpecialContentKind(session.source));
    // The flattened copy is null for anything but copied topics, and the session's own source is
    // then used. The copy owns the controller taken here, so it must outlive the paste.
    IPlvMarker* source = flat ? flat->GetMarker() : session.source;
    marker->_Paginate(1);
    bool pasted = true;
    // The kind is asked again of the chosen source, since flattening turns topics into text.
    switch (PlvSpecialContentKind(source)) {
        case PLVCLIP_NOTHING:
        case PLVCLIP_TEXT:
            pasted = PasteIntoNotes(marker, source, PLVPASTE_CLASSIFY);
            marker->_ResumeMapping();
            break;
        case PLVCLIP_ITEM: pasted = marker->_PasteFrom(PLVPASTE_CLASSIFY, source); break;
        default: break;
    }
    // The commit also runs after a failed paste, so notes filled before a refusal are included.
    PlvCommitTextSteps(marker);
    return pasted;
}
