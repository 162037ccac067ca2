/*
 * Takes the clipboard's data object, prepares its content as a source map and sends it to the
 * paste routine that fits the content kind and the edit mode. The order is fixed: formats,
 * preparation, source, content kind, the question to the targets, the recorded selection, and only
 * then the paste. The target's edit mode matters twice, for the text shape asked of the data and
 * for whether text lands inside a topic or becomes topics.
 */
#include "commands/edit/clipboard/AClipboardPaste.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvClipboard.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"
#include "foundation/CKwzComPtr.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"

namespace {

// The text shapes pasted text takes by the edit mode: the map's topic style, the topic
// master's, or the caret's own.
constexpr int32_t kStyleTopic = 2;
constexpr int32_t kStyleDefault = -1;

// Has to run before the data is prepared. The second argument is true without an edit mode and in
// topic mode, and false for the rest, text editing included.
bool PrepareFormats(IPlvDataObject* data, CPlvMarker* marker)
{
    switch (marker->_GetRange()->_GetEditMode()) {
        case PLV_EDITMODE_NONE: return data->GetFormats(marker, true, kStyleTopic);
        case PLV_EDITMODE_TOPIC: return data->GetFormats(marker, true, kStyleDefault);
        default: return data->GetFormats(marker, false, kStyleDefault);
    }
}

// The content kind of the clipboard sheet; a picture the host supplied yields to text
// or topics beside it.
int ContentKind(IPlvMarker* source)
{
    int kind = source->_GetMapContentKind(0);
    // Only a temporary single picture leads to the second question. If that one finds neither text
    // nor topics, the picture stays the content.
    if (kind == PLVCLIP_ITEM && source->_IsSinglePictureTemp()) {
        const int other = source->_GetMapContentKind(1);
        if (other == PLVCLIP_TEXT || other == PLVCLIP_TOPICS)
            kind = other;
    }
    return kind;
}

// Hyperlinks, notes and boundaries attach to the target itself; other items get a new
// subtopic to sit on.
bool ItemNeedsNewTopic(IPlvMarker* source)
{
    CPlvCtrl* item = PlvGetSomaCtrl(source->_GetSingleSoma());
    // Without an item there is nothing to seat, so no new topic is asked for.
    if (item == nullptr)
        return false;
    const uint32_t id = item->_GetCtrlID();
    return id != PLVCTRLID_HYPERLINK && id != PLVCTRLID_NOTE && id != PLVCTRLID_BOUNDARY;
}

}  // namespace

bool AClipboardPaste::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (!state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    CPlvMarker* marker = PlvGetAxonController(ctx);
    IPlvEngine* engine = marker != nullptr ? marker->_GetEngine() : nullptr;
    IPlvClipboard* clipboard = engine != nullptr ? engine->GetClipboard() : nullptr;
    // The command starts out enabled, and only an existing controller can lead to its being
    // disabled.
    int32_t enable = 1;
    if (marker != nullptr) {
        if (clipboard == nullptr || clipboard->IsEmpty())
            enable = 0;
        else if (marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TEXT)
            enable = PlvCanPasteFromHost(0) ? 1 : 0;
    }
    state->SetEnable(enable);
    return true;
}

uint32_t AClipboardPaste::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AClipboardPaste::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    IPlvEngine* engine = marker != nullptr ? marker->_GetEngine() : nullptr;
    IPlvClipboard* clipboard = engine != nullptr ? engine->GetClipboard() : nullptr;
    // The source marker used below comes from this object, so the pointer holds it until the paste
    // is over.
    CKwzComPtr<IPlvDataObject> data(clipboard != nullptr ? clipboard->GetDataObject() : nullptr);
    if (!data || !PrepareFormats(data, marker) || !data->Prepare(false))
        return false;
    IPlvMarker* source = data->GetMarker();
    marker->_Paginate(1);
    if (source == nullptr)
        return false;
    // The source-bound flag is read after Prepare has run, since it reports the state of the data
    // object at that point.
    const uint32_t flags = PLVPASTE_CLASSIFY | (data->IsPrepared() ? PLVPASTE_SOURCE_BOUND : 0);
    const int kind = ContentKind(source);
    // Every target is asked before the selection is recorded: a refusal leaves no step.
    if (!PlvPasteFitsTargets(marker, source, flags, kind == PLVCLIP_ITEM && ItemNeedsNewTopic(source)) ||
        !marker->_RecordSelection())
        return false;
    const bool inText = marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TEXT;
    CPlvAxonDataStore& store = *PlvGetAxonDataStore();
    bool pasted = false;
    // Content of no known kind is treated like text. A kind outside these cases leaves the result
    // false, although the selection has been recorded by then.
    switch (kind) {
        case PLVCLIP_NOTHING:
        case PLVCLIP_TEXT:
            pasted =
                inText ? PlvPasteIntoTopicText(store, marker, source, flags, true) : _PasteTextLines(marker, source);
            break;
        case PLVCLIP_ITEM: pasted = PlvPasteSoma(store, marker, source, flags, ItemNeedsNewTopic(source)); break;
        case PLVCLIP_TOPICS:
            if (!inText) {
                // Topics keep their structure here; inside a topic's text they must first be
                // flattened to text, as in the branch below.
                pasted = PlvPasteTopics(store, marker, source, flags);
            } else if (CKwzComPtr<IPlvDataSource> text = PlvFlattenClipTopics(engine, data, kind); text) {
                // The flattened source is held by the condition's variable, so its marker may be
                // used only within this branch.
                pasted = PlvPasteIntoTopicText(store, marker, text->GetMarker(), flags, true);
            }
            break;
        default: break;
    }
    // The undo list is flushed only after a successful paste, and only if the controller has an
    // undo manager.
    if (IPlvUndoManager* undo = marker->_GetUndoManager(); pasted && undo != nullptr)
        undo->FlushListUndo();
    return pasted;
}
