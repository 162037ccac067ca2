#include "commands/edit/clipboard/AClipboardPasteMultilineSubtopics.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "commands/edit/clipboard/PlvSpecialPaste.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/select/position/CPlvTextPosInfo.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"

namespace {

constexpr PlvPasteShapes kShapes[3] = {{false, -1}, {true, -1}, {false, -1}};
constexpr uint32_t kParagraphStart = 33687;
constexpr uint32_t kPasteParagraph = 2;

// A sheet of a book of its own with a controller, to split the copied text into its
// paragraphs; the book leaves the engine's container with the last reference, the sheet
// is taken out of the book first.
class ScratchSheet {
public:
    explicit ScratchSheet(IPlvEngine* engine)
    {
        IPlvBookContainer* books = engine->_GetBookContainer();
        m_book = books != nullptr ? books->NewBook() : nullptr;
        m_sheet = m_book != nullptr ? m_book->NewSheet(engine->_GetSheetContainer()) : nullptr;
        m_marker = CKwzComPtr<IPlvMarker>(m_sheet != nullptr ? m_sheet->CreateMarker() : nullptr);
    }
    ~ScratchSheet()
    {
        m_marker = CKwzComPtr<IPlvMarker>();
        if (m_sheet != nullptr)
            m_book->DeleteSheet(static_cast<int32_t>(m_sheet->GetSheetID()));
        if (m_book != nullptr)
            m_book->Release();
    }
    ScratchSheet(const ScratchSheet&) = delete;
    ScratchSheet& operator=(const ScratchSheet&) = delete;

    CPlvMarker* _GetMarker() const { return m_marker ? PlvGetController(m_marker) : nullptr; }

private:
    IPlvBook* m_book = nullptr;
    IPlvSheet* m_sheet = nullptr;
    CKwzComPtr<IPlvMarker> m_marker;
};

// Selects the next paragraph of the scratch text from its start to its end: the first
// from the start of the text, each later one after the one selected before; false at the
// end of the text.
bool SelectNextParagraph(CPlvRange* range, bool first)
{
    if (first)
        range->_MoveTextCaret(0, PLV_TEXTCARET_LIST_BEGIN);
    else if (!range->_MoveTextCaret(0, kParagraphStart))
        return false;
    if (range->_GetTextPosInfo()->_IsTextPos(PLVTEXTPOS_LIST_END))
        return false;
    // An empty paragraph leaves nothing to extend over: its empty selection still counts.
    range->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLVCARET_PARA_END);
    return true;
}

// Whether the text holds a control object or a field: pasted, those may bring text lists
// and field numbers of their own, which the rows' shared link pass does not foresee.
bool HoldsControls(CPlvCtrl* text)
{
    const CPlvList* list = text->_GetFirstList(0);
    return list != nullptr && list->_HoldsCtrls(KWZ_CTRLMASK_LINKED);
}

// The copied text into the scratch sheet's central topic, then each of its paragraphs
// onto the targets as a new subtopic. Every step moves the caret on by a paragraph, so the
// walk ends after as many steps as the text has paragraphs. With topics selected and
// plain text, the subtopics of all paragraphs are made first and their titles filled
// after.
bool PasteParagraphs(CPlvMarker* marker, IPlvMarker* source, uint32_t flags)
{
    ScratchSheet scratch(marker->_GetEngine());
    CPlvMarker* lines = scratch._GetMarker();
    CPlvRange* range = lines != nullptr ? lines->_GetRange() : nullptr;
    CPlvNeuron* central = range != nullptr ? range->_GetNeuron() : nullptr;
    CPlvCtrl* text = central != nullptr ? PlvGetTopicTextBox(central) : nullptr;
    if (text == nullptr || !lines->_MoveToList(false, text, -1))
        return false;
    CPlvAxonDataStore& store = *PlvGetAxonDataStore();
    PlvPasteIntoTopicText(store, lines, source, flags, true);
    CPlvRange* targets = marker->_GetRange();
    if (targets->_GetEditMode() == PLV_EDITMODE_TOPIC && PlvGetSelKind(targets) == PLV_SELKIND_TOPIC &&
        !HoldsControls(text)) {
        size_t rows = 0;
        while (SelectNextParagraph(range, rows == 0))
            ++rows;
        return PlvPasteRowsIntoNewSubtopics(marker, lines, kPasteParagraph, rows,
                                            [range](size_t row) { return SelectNextParagraph(range, row == 0); });
    }
    // Every paragraph becomes a subtopic of the same topic: a first one refused (by the
    // depth limit) refuses the paste, before anything is made.
    for (bool first = true; SelectNextParagraph(range, first); first = false)
        if (!PlvPasteIntoTopicText(store, marker, lines, kPasteParagraph, true) && first)
            return false;
    return true;
}

}  // namespace

bool AClipboardPasteMultilineSubtopics::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    if (marker == nullptr || !state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    IPlvClipboard* clipboard = marker->_GetEngine() != nullptr ? marker->_GetEngine()->GetClipboard() : nullptr;
    const bool filled = clipboard != nullptr && !clipboard->IsEmpty();
    state->SetEnable(filled && marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TOPIC ? 1 : 0);
    return true;
}

uint32_t AClipboardPasteMultilineSubtopics::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool AClipboardPasteMultilineSubtopics::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    PlvPasteSession session;
    if (marker == nullptr || !PlvBeginSpecialPaste(marker, kShapes, false, PLVPASTE_CLASSIFY, session))
        return false;
    // Text gives each target new subtopics. Every target is asked before the selection is
    // recorded: a refusal leaves no step.
    const bool text = PlvSpecialContentKind(session.source) == PLVCLIP_TEXT;
    if (!PlvPasteFitsTargets(marker, session.source, session.flags, text) || !marker->_RecordSelection())
        return false;
    const bool pasted =
        text ? PasteParagraphs(marker, session.source, session.flags) : PlvRunAxon(PLVAXON_EDIT_PASTE, marker) > 0;
    PlvCommitTextSteps(marker);
    return pasted;
}
