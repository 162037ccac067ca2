// Deleting what the range holds: the text at or around the caret, one given topic, item
// or inline control, the selected topics, the selected boundaries or relationships.
#include <vector>

#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvLinkIndex.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/format/PlvPlainText.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/range/CPlvCtrlSelMan.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvListPos.h"

namespace {

// Set on a sheet that lost a topic, a picture or an embedded object: its stored
// pictures are checked again when it is saved.
constexpr uint16_t kSheetDeletedObject = 0x1000;
// The selection kind of topics: _DeleteSelTopics walks the selection by it and _DeleteSelSomas
// refuses it, which keeps the two commands apart.
constexpr uint32_t kTopicSel = 6;
// The field begin and end marks, whose unmatched ones go after a deletion.
constexpr uint32_t kFieldMarks = (1u << KWZ_CH_FIELDBEGIN) | (1u << KWZ_CH_FIELDEND);
constexpr uint32_t kNotifyMove = 1;

// A selected text run with its earlier end first.
struct TextRun {
    // Never later than to when the run comes from Ordered. The deletion starts here and stops at
    // the paragraph and cell of to, so swapped ends would ask for a run that goes backward.
    CPlvListPos from;
    CPlvListPos to;
};

TextRun Ordered(const PLVTEXTSEL& selection)
{
    if (selection.end < selection.start)
        return {selection.end, selection.start};
    return {selection.start, selection.end};
}

// The place count cells after the position, in its paragraph.
CPlvListPos CellsOn(const CPlvListPos& pos, uint32_t count)
{
    // The sum is not held to the paragraph's length. Callers pass the size of the cell group that
    // starts at the position: an inline control of eight cells at 5 gives 13, the cell just after
    // it.
    return CPlvListPos(pos._GetList(), pos._GetPara(), pos._GetPos() + count);
}

// The map place of a topic (item 0) or of an item; false for anything else.
bool NervePosOfCtrl(CPlvCtrl* ctrl, CPlvNervePos& pos)
{
    if (ctrl == nullptr || !ctrl->_IsSomaComponent())
        return false;
    // Tried before the component cast below, since a topic is placed by its own parent nerve and
    // item 0, not by an index within its soma.
    if (auto* topic = dynamic_cast<CPlvNeuron*>(ctrl)) {
        pos._Set(topic->_GetParentNerve(), topic, 0);
        return pos._GetNerve() != nullptr;
    }
    auto* item = static_cast<CPlvSomaComponent*>(ctrl);
    CPlvSoma* soma = item->_GetSoma();
    CPlvNeuron* topic = soma != nullptr ? soma->_GetParentNeuron() : nullptr;
    // A missing soma or owner topic ends up as -1 as well, so one test below covers an item that
    // is no longer attached anywhere.
    const int32_t index = topic != nullptr ? topic->_FindSomaComponentPos(item) : -1;
    if (index < 0)
        return false;
    pos._Set(topic->_GetParentNerve(), topic, index);
    return pos._GetNerve() != nullptr;
}

}  // namespace

// Has to run before the deletion it belongs to, because the kind is read from the control itself.
void CPlvMarker::_MarkSheetForDeletedObject(CPlvCtrl* ctrl)
{
    if (m_sheet == nullptr || ctrl == nullptr)
        return;
    const uint32_t id = ctrl->_GetCtrlID();
    bool object = id == PLVCTRLID_NEURON || id == PLVCTRLID_PICTURE || id == PLVCTRLID_ICONMARKER;
    if (id == PLVCTRLID_GENSHAPEOBJECT) {
        // A drawing object counts by what its root holds: an embedded object or a picture sets the
        // flag, and another root kind leaves the sheet as it was.
        auto* shape = dynamic_cast<CPlvGenShapeObject*>(ctrl);
        const uint32_t inner = shape != nullptr ? shape->GetRootCtrlID() : 0;
        object = inner == PLVGSO_ROOT_OLE || inner == PLVGSO_ROOT_PICTURE;
    }
    if (object)
        m_sheet->SetSheetFlags(static_cast<uint16_t>(m_sheet->GetSheetFlags() | kSheetDeletedObject));
}

bool CPlvMarker::_IsDeletable(const CPlvListPos& from, const CPlvListPos& to)
{
    // The lock state is read once and also handed to the range check, which in a read-only map has
    // to find out whether the run lies in an editable field.
    const bool locked = _IsReadOnly();
    // The editable fields are found through the map's control links.
    if (locked)
        _RefreshCtrlLinks();
    CPlvListPos walk = from;
    return walk._IsRangeEditable(to, locked);
}

// With test set it answers from the current selection and changes no text. Otherwise each
// selection kind deletes in its own way and leaves in at the place where the caret goes, which the
// common end of the method sets before it removes orphaned field marks.
bool CPlvMarker::_DeleteInText(bool test, bool backward)
{
    const uint32_t kind = m_range._GetSelectionMode() & PLV_SELKIND_MASK;
    const bool stops = _GetMoveOnCtrl(0);
    CPlvSelMan* manager = kind != PLV_SELKIND_NONE ? m_range._GetSelMan(kind) : nullptr;
    const int32_t count = manager != nullptr ? manager->_GetItemCount() : 0;
    CPlvListPos2 at;
    // A copy of the caret: the steps below move this one, and the range's own caret stays put
    // until _SetListPos.
    at._Set(static_cast<const CPlvListPos&>(*m_range._GetPos()));
    if (test) {
        // Text is examined only in a read-only map with a bare caret or a text selection. In the
        // other cases the answer is given here without a look at the range.
        if (!_IsReadOnly() || (kind != PLV_SELKIND_NONE && kind != PLV_SELKIND_TEXT))
            return true;
        // Backward deletion is forward deletion from one caret step earlier, so after the step the
        // same check applies to the cell group now at the caret.
        if (kind == PLV_SELKIND_NONE)
            return !at._IsNull() && (!backward || at._CaretPrev(stops)) &&
                   _IsDeletable(at, CellsOn(at, at._GetCharSize()));
        for (int32_t i = 0; i < count; ++i) {
            PLVTEXTSEL selection;
            if (!manager->_GetTextSel(i, &selection))
                return false;
            const TextRun run = Ordered(selection);
            if (!_IsDeletable(run.from, run.to))
                return false;
        }
        return true;
    }

    bool marked = false;
    switch (kind) {
        case PLV_SELKIND_NONE: {
            if (at._IsNull())
                return false;
            // At the very start there is nothing to step back over. That counts as done, not as a
            // failure.
            if (backward && !at._CaretPrev(stops))
                return true;
            // At a paragraph's end there is no cell to take, so the next paragraph is joined to
            // this one. After a backward step this is the end of the previous paragraph, which
            // makes deleting at a paragraph's start join the two. The last paragraph has nothing
            // to join and is left alone.
            if (at._IsCaretEnd()) {
                if (at._IsLast())
                    return true;
                if (!_LinkPara(&at))
                    return false;
                break;
            }
            const uint32_t cells = at._GetCharSize();
            // Plain cells take the typing route, with no new text to put in their place. Anything
            // else, such as a control, needs the field marks looked at first.
            if (_IsPlainTextRun(at, cells, false)) {
                if (!_InputTextBuf(true, &at, cells, nullptr, 0))
                    return false;
                break;
            }
            CKwzPara* para = at._GetPara();
            const uint32_t end = at._GetPos() + cells;
            // Must come before the deletion: the partner of a field mark is found from the mark,
            // and once the mark is gone nothing leads to the one left behind.
            _MarkUnmatchedFields(&marked, at, para, end);
            if (!_DeleteText(&at, para, end))
                return false;
            break;
        }
        case PLV_SELKIND_CTRL: {
            CPlvCtrlSelMan* controls = m_range._GetCtrlSelMan(false);
            // From last to first, so if a deleted control's record leaves the selection, the
            // indexes still to be visited do not shift. Field marks need no care here because
            // _DeleteCtrl handles them for its own control.
            for (int32_t i = controls != nullptr ? controls->_GetCount() - 1 : -1; i >= 0; --i) {
                const PLVCTRLSEL* record = controls->_GetCtrlSel(i);
                if (record != nullptr && record->m_ctrl != nullptr && !_DeleteCtrl(0, record->m_ctrl))
                    return false;
            }
            m_range._CancelSelection(true);
            // Read again, as the copy made at the top may point to cells or paragraphs that the
            // deletions have changed.
            at._Set(static_cast<const CPlvListPos&>(*m_range._GetPos()));
            break;
        }
        case PLV_SELKIND_TEXT: {
            CPlvListPos plain;
            uint32_t cells = 0;
            if (PlvGetPlainTextSel(&m_range, &plain, &cells) && cells > 0) {
                at._Set(plain);
                if (!_InputTextBuf(true, &at, cells, nullptr, 0))
                    return false;
                break;
            }
            if (count == 0)
                break;
            // A whole-list selection is deleted as its widened run.
            PLVTEXTSEL single;
            // Widening is done on a copy of the one selection, and the loop below then takes that
            // copy instead of the manager's record.
            const bool widened = count == 1 && manager->_GetTextSel(0, &single) && single._ExpandListSel();
            // One heap list holds the runs however many the selection has.
            std::vector<TextRun> runs;
            runs.reserve(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i) {
                PLVTEXTSEL selection;
                if (widened)
                    selection = single;
                else if (!manager->_GetTextSel(i, &selection))
                    return false;
                runs.push_back(Ordered(selection));
                // Every run must lie in the list of the first one. This is checked while
                // collecting, before anything is deleted, so a refusal leaves the text whole.
                CPlvList* list = runs.front().from._GetList();
                if (list == nullptr || runs.back().from._GetList() != list || runs.back().to._GetList() != list)
                    return false;
            }
            // The runs are copied out by now; the selection they were read from is not needed any
            // more.
            m_range._CancelSelection(true);
            // Last run first, so the places of earlier runs stay valid. With runs 2-4 and 7-9 in
            // one paragraph, deleting 7-9 leaves 2-4 where it was; the other order would shift the
            // second run to 5-7.
            for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
                if (run->from == run->to)
                    continue;
                at._Set(run->from);
                // The shared marked flag makes only the first call that meets field marks clear
                // old flags, so the flags of several runs add up until the sweep at the end.
                _MarkUnmatchedFields(&marked, at, run->to._GetPara(), run->to._GetPos());
                if (!_DeleteText(&at, run->to._GetPara(), run->to._GetPos()))
                    return false;
            }
            break;
        }
        default: return false;
    }

    if (!at._IsNull()) {
        // An empty text selection left the switch before its cancel, so it is dropped here.
        if (kind == PLV_SELKIND_TEXT && count == 0)
            m_range._CancelSelection(true);
        at._AdjustCaretPos(stops);
        m_range._SetListPos(&at, kNotifyMove);
    }
    if (!marked)
        return true;
    // The whole list is swept, because the partner of a deleted mark can stand far outside the
    // deleted run. The control links are rebuilt afterwards since controls may have gone.
    const bool deleted = _DeleteUnmatchedFields(m_range._GetPos()->_GetList(), nullptr, nullptr, kFieldMarks);
    _RefreshCtrlLinks();
    return deleted;
}

// Text controls are removed as cells, topics and their items through the map. A nonzero test only
// asks whether the deletion would be allowed.
bool CPlvMarker::_DeleteCtrl(signed char test, CPlvCtrl* ctrl)
{
    // A null control fails this test and goes on to NervePosOfCtrl, which refuses it.
    if (ctrl != nullptr && !ctrl->_IsSomaComponent()) {
        // An inline control: its eight cells in the text that holds it.
        CPlvListPos at;
        if (!at._SetCtrlPos(ctrl))
            return false;
        if (test != 0)
            return _IsDeletable(at, CellsOn(at, KWZ_CTRL_CHAR_UNITS));
        // Done while the control still stands in the text, as its id decides whether the sheet is
        // flagged.
        _MarkSheetForDeletedObject(ctrl);
        bool marked = false;
        CKwzPara* para = at._GetPara();
        const uint32_t end = at._GetPos() + KWZ_CTRL_CHAR_UNITS;
        _MarkUnmatchedFields(&marked, at, para, end);
        if (!_DeleteText(&at, para, end))
            return false;
        if (!marked)
            return true;
        const bool deleted = _DeleteUnmatchedFields(at._GetList(), nullptr, nullptr, kFieldMarks);
        _RefreshCtrlLinks();
        return deleted;
    }
    CPlvTopicPos2 pos;
    if (!NervePosOfCtrl(ctrl, pos._GetNervePos()))
        return false;
    // The central topic and text boxes are refused before the test answer, so asking and deleting
    // agree.
    if (ctrl == _GetHeadNeuron() || ctrl->_GetCtrlID() == PLVCTRLID_TEXTBOX)
        return false;
    if (test != 0)
        return true;
    _MarkSheetForDeletedObject(ctrl);
    // NervePosOfCtrl gives index 0 to a topic, which goes as a whole; another index names an item
    // inside one.
    if (pos._GetNervePos()._GetIndex() == 0)
        return _DeleteTopic(&pos, 1);
    return _DoDeleteSoma(&pos, 0, 0);
}

// Works in three stages: refuse if the central topic is among the selected, copy the topics out
// and cancel the selection, then delete them one at a time.
bool CPlvMarker::_DeleteSelTopics(signed char test)
{
    if (m_range._GetEditMode() != PLV_EDITMODE_TOPIC)
        return false;
    CPlvNeuron* head = _GetHeadNeuron();
    const int32_t count = (m_range._GetSelectionMode() & 0xF) != 0 ? m_range._GetSelCount() : 0;
    if (count == 0) {
        // With nothing selected, the topic at the caret is the target, under the same ban on the
        // central topic.
        CPlvTopicPos2 pos = *m_range._GetTopicPos();
        CPlvNeuron* topic = pos._GetNervePos()._GetNeuron();
        if (topic == nullptr || topic == head)
            return false;
        if (test != 0)
            return true;
        _MarkSheetForDeletedObject(topic);
        return _DeleteTopic(&pos, 1);
    }
    CPlvNeuronSelMan<6>* manager = m_range._GetNeuronSelMan(false);
    if (manager == nullptr)
        return false;
    int32_t index = -1;
    // The whole selection is checked before anything changes, so one forbidden topic stops the
    // command without deleting part of it.
    void* cursor = m_range._GetFirstSel(&index, kTopicSel, true);
    PLVTOPICSEL piece;
    while (cursor != nullptr && m_range._GetNextSel(&index, &cursor, &piece, kTopicSel))
        if (piece.begin._GetNervePos()._GetNeuron() == head)
            return false;
    if (test != 0)
        return true;
    // Left out of the test path, which must not touch the selection. The selection is walked
    // afresh below, since this call may change what it holds.
    if (!manager->_SelectDuplicateSpecimen())
        return false;
    std::vector<CPlvNeuron*> topics;
    cursor = m_range._GetFirstSel(&index, kTopicSel, true);
    while (cursor != nullptr && m_range._GetNextSel(&index, &cursor, &piece, kTopicSel))
        if (CPlvNeuron* topic = piece.begin._GetNervePos()._GetNeuron())
            topics.push_back(topic);
    if (topics.empty())
        return false;
    m_range._CancelSelection(true);

    // One index of the map's links, made once the links are up to date, serves every
    // deletion of the command.
    m_root->_UpdateLink();
    CPlvLinkIndexScope scope(m_linkIndex, m_root);
    // What the deletion needs to know of each topic, read before the first one goes, because a
    // topic taken along with another can no longer be asked.
    struct Entry {
        CPlvNeuron* topic;
        CPlvNerve* nerve;
        uint32_t kind;
        bool onCentral;
    };
    std::vector<Entry> entries;
    for (CPlvNeuron* topic : topics)
        entries.push_back(
            {topic, topic->_GetParentNerve(), topic->_GetKindNeuron(), topic->_GetParentNeuron() == head});
    // An entry is looked at only while its topic is still in the map: deleting one topic
    // may take another with it (a callout topic with its owner).
    auto deleteOne = [&](Entry& entry) {
        // Searches the nerve's tree for the pointer alone, without reading the topic. A topic
        // already gone counts as deleted, and the null marks the entry as finished for the second
        // loop.
        if (entry.nerve == nullptr || entry.nerve->_GetTree()._FindNode(entry.topic) == nullptr) {
            entry.topic = nullptr;
            return true;
        }
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(entry.nerve, entry.topic, 0);
        pos._SetCaretBeginList();
        _MarkSheetForDeletedObject(entry.topic);
        if (!_DeleteTopic(&pos, 1))
            return false;
        entry.topic = nullptr;
        return true;
    };
    // Floating topics and the callout topics of the central topic go first, ordinary
    // topics and other callout topics after them.
    for (Entry& entry : entries) {
        // For example, a callout on the central topic passes and goes now; a callout on another
        // topic fails both sides of the inner test and waits, as does an ordinary topic.
        const bool first =
            entry.kind != PLVNEURON_KIND_TOPIC && (entry.kind != PLVNEURON_KIND_CALLOUT || entry.onCentral);
        if (first && !deleteOne(entry))
            return false;
    }
    for (Entry& entry : entries)
        if (entry.topic != nullptr && !deleteOne(entry))
            return false;
    return true;
}

// Removes items such as boundaries and relationships, never a topic selection. Without a selection
// it works on the caret's topic position.
bool CPlvMarker::_DeleteSelSomas(signed char test)
{
    if (m_range._GetEditMode() != PLV_EDITMODE_TOPIC)
        return false;
    const uint32_t mode = m_range._GetSelectionMode() & 0xF;
    if (mode == kTopicSel)
        return false;
    if (mode == 0) {
        CPlvTopicPos2 pos = *m_range._GetTopicPos();
        if (pos._GetNervePos()._GetNeuron() == nullptr)
            return false;
        return test != 0 || _DoDeleteSoma(&pos, 0, 0);
    }
    // Kinds other than boundaries and relationships get no manager and are refused below.
    CPlvSomaSelMan* manager = mode == PLV_SELKIND_BOUNDARY       ? m_range._GetSomaBoundarySelMan(false)
                              : mode == PLV_SELKIND_RELATIONSHIP ? m_range._GetRelationshipSelMan(false)
                                                                 : nullptr;
    if (manager == nullptr)
        return false;
    if (test != 0)
        return true;
    std::vector<CPlvCtrl*> items;
    const int32_t count = m_range._GetSelCount();
    for (int32_t i = 0; i < count; ++i)
        if (CPlvCtrl* item = manager->_GetSomaSel(i))
            items.push_back(item);
    if (items.empty())
        return false;
    // The items have been copied out, so the selection can go before the map changes.
    m_range._CancelSelection(true);
    for (CPlvCtrl* item : items) {
        CPlvTopicPos2 pos;
        // The place is looked up anew for each item, because indexes move: once item 1 of a topic
        // is gone, the former item 2 answers to 1.
        if (!NervePosOfCtrl(item, pos._GetNervePos()) || !_DoDeleteSoma(&pos, 0, 0))
            return false;
    }
    return true;
}
