#include "commands/edit/clipboard/PlvPasteCores.h"

#include <string>
#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvSomaText.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/relations/PlvCalloutTopic.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/files/filter/CPlvFilterManager.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/position/CPlvTextPosInfo.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/clipboard/CTextExportClipboard.h"
#include "engine/shell/clipboard/CTextImportClipboard.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvListIdsHold.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Topic property set item: the new topic takes the format of its neighbours.
constexpr uint32_t kItemFormatNewTopic = 0x401E;

bool IsItemSelection(uint32_t kind)
{
    return kind == PLV_SELKIND_BOUNDARY || kind == PLV_SELKIND_RELATIONSHIP;
}

CKwzParameterSet NewTopicSet()
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (!set.IsEmpty())
        set.SetInt(kItemFormatNewTopic, KWZ_PARAM_INT8, 1);
    return set;
}

void PutCaret(CPlvMarker* marker, CPlvNeuron* topic)
{
    marker->_GetRange()->_SetNeuronSelect(false, topic, false);
}

// Removes the empty paragraph a paste leaves behind at the caret.
void CleanLastPara(CPlvMarker* marker)
{
    if (PlvIsCaretInEmptyPara(marker) && marker->_DeleteInText(true, true))
        marker->_DeleteInText(false, true);
}

// The source into the title of the topic through the controller; unless the paste
// mode adds to it (into a new floating or callout topic), the title is replaced.
bool PasteIntoTitle(CPlvMarker* marker, CPlvNeuron* topic, IPlvMarker* source, uint32_t flags)
{
    CPlvCtrl* textBox = PlvGetTopicTextBox(topic);
    if (textBox == nullptr || !marker->_MoveToList(false, textBox, -1))
        return false;
    CPlvRange* range = marker->_GetRange();
    const uint32_t mode = PlvPasteMode(flags);
    if (mode != PLVPASTE_MODE_NO_EDIT && mode != PLVPASTE_MODE_CALLOUT && mode != PLVPASTE_MODE_ON_ITEMS)
        PlvSelectToTextEnd(range);
    if (!marker->_PasteFrom(flags, source))
        return false;
    range->_MoveTextCaret(0, PLV_TEXTCARET_LIST_END);
    CleanLastPara(marker);
    return true;
}

// Whether each target may take a new child within the depth limit, asked before anything
// is made; a refusal is shown in the view of the command's controller.
bool NewChildrenFit(CPlvMarker* marker, const std::vector<CPlvNeuron*>& targets)
{
    for (const CPlvNeuron* target : targets)
        if (!PlvBranchFitsUnder(target, 0))
            return marker->_RefuseTooDeep();
    return true;
}

// The selected topics in order, the central topic left out when asked.
std::vector<CPlvNeuron*> TargetTopics(CPlvRange* range, bool skipCentral)
{
    std::vector<CPlvNeuron*> topics = PlvGetTargetTopics(range);
    if (skipCentral)
        std::erase_if(topics, [](const CPlvNeuron* topic) { return PlvIsCentralTopic(topic); });
    return topics;
}

// Whether what the source's paste places below each target fits within the depth limit,
// each asked at the caret of the child controller inner; a refusal is shown in the view of
// the command's controller.
bool EachTopicTakes(CPlvMarker* marker, CPlvMarker* inner, const std::vector<CPlvNeuron*>& targets, IPlvMarker* source,
                    uint32_t flags)
{
    for (CPlvNeuron* target : targets) {
        PutCaret(inner, target);
        if (!inner->_PasteFitsAtCaret(flags, source))
            return marker->_RefuseTooDeep();
    }
    return true;
}

// The selected boundary or relationship (of the selection kind) selected alone.
bool SelectItemAlone(CPlvRange* range, uint32_t kind, CPlvCtrl* item)
{
    range->_CancelSelection();
    return kind == PLV_SELKIND_BOUNDARY ? range->_SelectBoundary(item) : range->_SelectRelationship(item);
}

// The same for each selected boundary or relationship, selected alone in inner: what a
// paste onto it makes goes below its topic.
bool EachItemTakes(CPlvMarker* marker, CPlvMarker* inner, const std::vector<CPlvCtrl*>& items, uint32_t kind,
                   IPlvMarker* source, uint32_t flags)
{
    for (CPlvCtrl* item : items) {
        const bool fits = !SelectItemAlone(inner->_GetRange(), kind, item) || inner->_PasteFitsAtCaret(flags, source);
        inner->_GetRange()->_CancelSelection();
        if (!fits)
            return marker->_RefuseTooDeep();
    }
    return true;
}

bool IntoCaretTopic(CPlvMarker* marker, IPlvMarker* source, uint32_t flags, bool newTopic)
{
    CPlvChildMarker child(marker);
    CKwzParameterSet set = NewTopicSet();
    if (!child || set.IsEmpty())
        return false;
    CPlvMarker* inner = child._GetMarker();
    if (newTopic && (!NewChildrenFit(marker, {marker->_GetRange()->_GetNeuron()}) ||
                     !PlvAxonExecuteWithSet(PLVAXON_INSERT_SUBTOPIC, inner, set.GetInterface())))
        return false;
    return PasteIntoTitle(inner, inner->_GetRange()->_GetNeuron(), source, flags);
}

// A new last child of the target through the controller, which takes it as its caret;
// null when refused.
CPlvNeuron* NewLastChild(CPlvMarker* inner, CPlvNeuron* target, IKwzParameterSet* set)
{
    PutCaret(inner, target);
    if (!inner->_InsertTopic(1, PLV_INSERTTOPIC_LAST_CHILD, set) ||
        !inner->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, set))
        return nullptr;
    return inner->_GetRange()->_GetNeuron();
}

bool IntoSelectedTopics(CPlvMarker* marker, IPlvMarker* source, uint32_t flags, bool newTopic)
{
    CPlvChildMarker child(marker);
    CKwzParameterSet set = NewTopicSet();
    if (!child || set.IsEmpty())
        return false;
    CPlvMarker* inner = child._GetMarker();
    const bool callout = PlvPasteMode(flags) == PLVPASTE_MODE_CALLOUT;
    std::vector<CPlvNeuron*> targets = TargetTopics(marker->_GetRange(), callout);
    // A callout paste makes a callout topic of each target to hold the text.
    if ((newTopic || callout) && !NewChildrenFit(marker, targets))
        return false;
    if (newTopic)
        for (CPlvNeuron*& target : targets) {
            target = NewLastChild(inner, target, set.GetInterface());
            if (target == nullptr)
                return false;
        }
    for (CPlvNeuron* target : targets) {
        PutCaret(inner, target);
        if (!PasteIntoTitle(inner, target, source, flags))
            return false;
    }
    return true;
}

// Pastes once onto each target topic through a child controller, the first flagged; with
// newTopic each target first takes a new subtopic (made by prepare) that the paste goes
// onto. Every target is asked first whether what it takes fits within the depth limit: a
// target refused half-way would leave the copies made onto those before it.
template <class Prepare>
bool OntoEachTopic(CPlvMarker* marker, const std::vector<CPlvNeuron*>& targets, IPlvMarker* source, uint32_t flags,
                   bool newTopic, Prepare prepare)
{
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    CPlvMarker* inner = child._GetMarker();
    if (newTopic ? !NewChildrenFit(marker, targets) : !EachTopicTakes(marker, inner, targets, source, flags))
        return false;
    // The child controller has no view: a target refused for the depth limit is shown in
    // the command's.
    const uint64_t refusals = PlvTopicDepthRefusals();
    bool first = true;
    for (CPlvNeuron* target : targets) {
        PutCaret(inner, target);
        prepare(inner);
        if (!inner->_PasteFrom(flags | (first ? PLVPASTE_FIRST_TARGET : 0), source))
            return marker->_AnswerTopicChange(false, refusals);
        first = false;
    }
    return true;
}

uint32_t ClipSomaKind(IPlvMarker* source)
{
    CPlvCtrl* item = PlvGetSomaCtrl(source->_GetSingleSoma());
    return item != nullptr ? item->_GetCtrlID() : 0;
}

// The clipboard's one item as text at the caret of the text being edited, through a
// scratch copy holding that text.
bool SomaAsText(CPlvAxonDataStore& store, CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    CPlvCtrl* item = PlvGetSomaCtrl(source->_GetSingleSoma());
    if (item == nullptr)
        return false;
    const wchar_t* text = PlvGetSomaText(store, item, source);
    if (text == nullptr)
        return true;
    IPlvClipboard* clipboard = marker->_GetEngine() != nullptr ? marker->_GetEngine()->GetClipboard() : nullptr;
    CKwzComPtr<IPlvDataSource> scratch(clipboard != nullptr ? clipboard->CreateScratchSource() : nullptr);
    if (!scratch || !CTextImportClipboard().Import(scratch->GetMarker(), text))
        return false;
    return marker->_PasteFrom(flags, scratch->GetMarker());
}

// The selected boundaries or relationships in order, taken before anything changes.
std::vector<IPlvSoma*> SelectedItems(CPlvRange* range)
{
    std::vector<IPlvSoma*> items;
    for (int32_t i = 0, count = range->_GetSelCount(); i < count; ++i)
        if (IPlvSoma* item = range->_GetSelectedSoma(i))
            items.push_back(item);
    return items;
}

// A new callout topic for each selected boundary or relationship, made through the
// child controller in selection order; false when one cannot be made.
bool MakeCallouts(const std::vector<IPlvSoma*>& items, uint32_t kind, CPlvMarker* child,
                  std::vector<CPlvNeuron*>& callouts)
{
    CKwzParameterSet set = NewTopicSet();
    if (set.IsEmpty())
        return false;
    for (IPlvSoma* item : items) {
        callouts.push_back(PlvInsertCalloutTopic(child, kind, item, set.GetInterface()));
        if (callouts.back() == nullptr)
            return false;
    }
    return true;
}

// Text onto each selected boundary or relationship: an ordinary paste puts it into a new
// callout topic made for each; another mode leaves the callout to the controller's paste.
bool TextOntoItems(CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    CPlvRange* range = marker->_GetRange();
    const std::vector<IPlvSoma*> items = SelectedItems(range);
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    CPlvMarker* inner = child._GetMarker();
    uint32_t onItems = flags;
    if (PlvPasteMode(flags) == PLVPASTE_MODE_CALLOUT)
        onItems = PlvWithPasteMode(
            flags, source->_GetMapContentKind(0) == PLVCLIP_TEXT ? PLVPASTE_MODE_ORDINARY : PLVPASTE_MODE_ON_ITEMS);
    if (PlvPasteMode(onItems) != PLVPASTE_MODE_ORDINARY) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (!inner->_PasteFrom(onItems, source))
                return false;
            inner->_GetRange()->_MoveTextCaret(0, PLV_TEXTCARET_LIST_END);
            CleanLastPara(inner);
        }
        return true;
    }
    std::vector<CPlvNeuron*> callouts;
    if (!MakeCallouts(items, PlvGetSelKind(range), inner, callouts))
        return false;
    for (CPlvNeuron* callout : callouts)
        if (!PasteIntoTitle(inner, callout, source, onItems))
            return false;
    return true;
}

// The clipboard's one item onto a new callout topic made for each selected boundary or
// relationship.
bool SomaOntoItems(CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    CPlvRange* range = marker->_GetRange();
    CPlvChildMarker child(marker);
    std::vector<CPlvNeuron*> callouts;
    if (!child || !MakeCallouts(SelectedItems(range), PlvGetSelKind(range), child._GetMarker(), callouts))
        return false;
    bool first = true;
    for (CPlvNeuron* callout : callouts) {
        PutCaret(child._GetMarker(), callout);
        if (!child._GetMarker()->_PasteFrom(flags | (first ? PLVPASTE_FIRST_TARGET : 0), source))
            return false;
        first = false;
    }
    return true;
}

// The selected boundaries or relationships as items, in order.
std::vector<CPlvCtrl*> SelectedItemCtrls(CPlvRange* range)
{
    std::vector<CPlvCtrl*> items;
    for (IPlvSoma* item : SelectedItems(range))
        if (CPlvCtrl* ctrl = PlvGetSomaCtrl(item))
            items.push_back(ctrl);
    return items;
}

// Copied topics onto each selected boundary or relationship, each selected alone in a
// child controller. The items' topics stand at different depths: each is asked before any
// takes a copy.
bool TopicsOntoItems(CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    CPlvRange* range = marker->_GetRange();
    const uint32_t kind = PlvGetSelKind(range);
    const std::vector<CPlvCtrl*> items = SelectedItemCtrls(range);
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    CPlvMarker* inner = child._GetMarker();
    const uint32_t onItems = PlvWithPasteMode(flags, PLVPASTE_MODE_ON_ITEMS);
    if (!EachItemTakes(marker, inner, items, kind, source, onItems))
        return false;
    bool first = true;
    for (CPlvCtrl* item : items) {
        if (!SelectItemAlone(inner->_GetRange(), kind, item) ||
            !inner->_PasteFrom(onItems | (first ? PLVPASTE_FIRST_TARGET : 0), source))
            return false;
        inner->_GetRange()->_CancelSelection();
        first = false;
    }
    return true;
}

}  // namespace

uint32_t PlvPasteMode(uint32_t flags)
{
    return (flags & PLVPASTE_MODE_MASK) >> PLVPASTE_MODE_SHIFT;
}

uint32_t PlvWithPasteMode(uint32_t flags, uint32_t mode)
{
    return (flags & ~PLVPASTE_MODE_MASK) | (mode << PLVPASTE_MODE_SHIFT);
}

bool PlvCopyToClipboard(IPlvMarker* marker)
{
    IPlvEngine* engine = marker != nullptr ? marker->_GetEngine() : nullptr;
    IPlvClipboard* clipboard = engine != nullptr ? engine->GetClipboard() : nullptr;
    if (clipboard == nullptr)
        return false;
    clipboard->OpenClipboard(true);
    marker->_SnapshotSelection(1, nullptr);
    bool copied = false;
    if (CKwzComPtr<IPlvDataSource> source(clipboard->CreateDataSource()); source) {
        CKwzComPtr<IPlvDataSource> rendered(source->CopyFrom(true, marker, false));
        copied = rendered;
    }
    if (auto* filters = dynamic_cast<CPlvFilterManager*>(engine->_GetFilterManager()); copied && filters != nullptr)
        filters->SetClipboardMask(PLVFILTER_CLIPMASK_NONE);
    marker->_SnapshotSelection(0, nullptr);
    clipboard->OpenClipboard(false);
    return copied;
}

bool PlvCanPasteFromHost(int kind)
{
    uint32_t code = 0;
    if (kind == 0)
        code = PLV_FRAMEAPI_PASTEBOARD_HAS_TEXT;
    else if (kind >= 1 && kind <= 3)
        code = PLV_FRAMEAPI_PASTEBOARD_HAS_PICTURE;
    else
        return false;
    uint8_t answer = 0;
    return FrameApiRequest(code, &answer, 0) && (answer & 1) != 0;
}

CKwzComPtr<IPlvDataSource> PlvFlattenClipTopics(IPlvEngine* engine, IPlvDataObject* data, int kind)
{
    IPlvClipboard* clipboard = engine != nullptr ? engine->GetClipboard() : nullptr;
    IPlvMarker* held = data != nullptr ? data->GetMarker() : nullptr;
    if (kind != PLVCLIP_TOPICS || clipboard == nullptr || held == nullptr)
        return CKwzComPtr<IPlvDataSource>();
    CKwzComPtr<IPlvDataSource> scratch(clipboard->CreateScratchSource());
    std::wstring text;
    // Only the copied topics: the clipboard sheet's central topic holds no title of its
    // own, and its empty line would lead the text (a hyperlink would find nothing).
    if (!scratch || !CTextExportClipboard().Export(held, L"clipboard:true", text) ||
        !CTextImportClipboard().Import(scratch->GetMarker(), text))
        return CKwzComPtr<IPlvDataSource>();
    return scratch;
}

bool PlvPasteFitsTargets(CPlvMarker* marker, IPlvMarker* source, uint32_t flags, bool newTopic)
{
    CPlvRange* range = marker->_GetRange();
    const uint32_t kind = PlvGetSelKind(range);
    if (range->_GetEditMode() != PLV_EDITMODE_TOPIC || (kind != PLV_SELKIND_TOPIC && !IsItemSelection(kind)))
        return true;
    CPlvChildMarker child(marker);
    if (!child)
        return true;
    if (kind != PLV_SELKIND_TOPIC)
        return EachItemTakes(marker, child._GetMarker(), SelectedItemCtrls(range), kind, source,
                             PlvWithPasteMode(flags, PLVPASTE_MODE_ON_ITEMS));
    const std::vector<CPlvNeuron*> targets = TargetTopics(range, PlvPasteMode(flags) == PLVPASTE_MODE_CALLOUT);
    return newTopic ? NewChildrenFit(marker, targets)
                    : EachTopicTakes(marker, child._GetMarker(), targets, source, flags);
}

bool PlvIsCaretInEmptyPara(CPlvMarker* marker)
{
    CPlvTextPosInfo* caret = marker->_GetRange()->_GetTextPosInfo();
    return caret->_IsTextPos(PLVTEXTPOS_PARA_BEGIN) && caret->_IsTextPos(PLVTEXTPOS_PARA_END);
}

bool PlvSelectToTextEnd(CPlvRange* range)
{
    return range->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END);
}

bool PlvPasteIntoTopicText(CPlvAxonDataStore&, CPlvMarker* marker, IPlvMarker* source, uint32_t flags, bool newTopic)
{
    CPlvRange* range = marker->_GetRange();
    if (range->_GetEditMode() != PLV_EDITMODE_TOPIC)
        return marker->_PasteFrom(flags, source);
    const uint32_t kind = PlvGetSelKind(range);
    if (kind == PLV_SELKIND_NONE)
        return IntoCaretTopic(marker, source, flags, newTopic);
    if (kind == PLV_SELKIND_TOPIC)
        return IntoSelectedTopics(marker, source, flags, newTopic);
    return IsItemSelection(kind) ? TextOntoItems(marker, source, flags) : true;
}

bool PlvPasteRowsIntoNewSubtopics(CPlvMarker* marker, IPlvMarker* source, uint32_t flags, size_t rows,
                                  const std::function<bool(size_t)>& toRow)
{
    CPlvChildMarker child(marker);
    CKwzParameterSet set = NewTopicSet();
    if (!child || set.IsEmpty())
        return false;
    CPlvMarker* inner = child._GetMarker();
    const std::vector<CPlvNeuron*> targets =
        TargetTopics(marker->_GetRange(), PlvPasteMode(flags) == PLVPASTE_MODE_CALLOUT);
    if (rows > 0 && !NewChildrenFit(marker, targets))
        return false;
    std::vector<CPlvNeuron*> made;
    made.reserve(rows * targets.size());
    for (size_t row = 0; row < rows; ++row)
        for (CPlvNeuron* target : targets) {
            made.push_back(NewLastChild(inner, target, set.GetInterface()));
            if (made.back() == nullptr)
                return false;
        }
    // The titles add paragraphs but no text list, so the lists' ids of one link pass stay
    // right for every record; the field numbers and control links are brought up to date
    // once at the end, also after a refused title.
    const CPlvListIdsHold hold;
    bool pasted = true;
    for (size_t row = 0; pasted && row < rows; ++row) {
        pasted = toRow(row);
        for (size_t i = 0; pasted && i < targets.size(); ++i) {
            CPlvNeuron* topic = made[row * targets.size() + i];
            PutCaret(inner, topic);
            pasted = PasteIntoTitle(inner, topic, source, flags | PLV_PASTE_BATCHED_RUN);
        }
    }
    inner->_FinishBatchedTextPaste(rows > 0 ? flags : 0);
    return pasted;
}

bool PlvPasteSoma(CPlvAxonDataStore& store, CPlvMarker* marker, IPlvMarker* source, uint32_t flags, bool newTopic)
{
    CPlvRange* range = marker->_GetRange();
    const uint32_t mode = PlvPasteMode(flags);
    const bool boundary = ClipSomaKind(source) == PLVCTRLID_BOUNDARY;
    const bool skipCentral = mode == PLVPASTE_MODE_CALLOUT || boundary;
    CKwzParameterSet set = NewTopicSet();
    const auto subtopic = [&](CPlvMarker* inner) {
        if (newTopic)
            PlvAxonExecuteWithSet(PLVAXON_INSERT_SUBTOPIC, inner, set.GetInterface());
    };
    switch (range->_GetEditMode()) {
        case PLV_EDITMODE_NONE:
            return marker->_PasteFrom(PlvWithPasteMode(flags, PLVPASTE_MODE_NO_EDIT) | PLVPASTE_FIRST_TARGET, source);
        case PLV_EDITMODE_TEXT: return SomaAsText(store, marker, source, flags);
        case PLV_EDITMODE_TOPIC: break;
        default: return false;
    }
    const uint32_t kind = PlvGetSelKind(range);
    if (kind == PLV_SELKIND_NONE) {
        if (skipCentral && PlvIsCentralTopic(range->_GetNeuron()))
            return false;
        // Refused, the new subtopic would leave the item to the caret topic itself.
        if (newTopic && !NewChildrenFit(marker, {range->_GetNeuron()}))
            return false;
        subtopic(marker);
        return marker->_PasteFrom(flags | PLVPASTE_FIRST_TARGET, source);
    }
    if (kind == PLV_SELKIND_TOPIC)
        return OntoEachTopic(marker, TargetTopics(range, skipCentral), source, flags, newTopic, subtopic);
    return IsItemSelection(kind) ? SomaOntoItems(marker, source, flags) : true;
}

bool PlvPasteTopics(CPlvAxonDataStore&, CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    CPlvRange* range = marker->_GetRange();
    switch (range->_GetEditMode()) {
        case PLV_EDITMODE_NONE:
            return marker->_PasteFrom(PlvWithPasteMode(flags, PLVPASTE_MODE_NO_EDIT) | PLVPASTE_FIRST_TARGET, source);
        case PLV_EDITMODE_TEXT: return marker->_PasteFrom(PlvWithPasteMode(flags, PLVPASTE_MODE_INTO_TEXT), source);
        case PLV_EDITMODE_TOPIC: break;
        default: return false;
    }
    const uint32_t kind = PlvGetSelKind(range);
    if (kind == PLV_SELKIND_NONE)
        return marker->_PasteFrom(flags | PLVPASTE_FIRST_TARGET, source);
    if (kind == PLV_SELKIND_TOPIC)
        return OntoEachTopic(marker, PlvGetTargetTopics(range), source, flags, false, [](CPlvMarker*) {});
    return IsItemSelection(kind) ? TopicsOntoItems(marker, source, flags) : true;
}
