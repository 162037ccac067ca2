// The notes printed at the foot of the pages: collected in map order before pagination,
// then placed piece by piece below each page's text for as long as they fit.
#include <new>

#include "engine/format/CPlvFormatter.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/notes/CPlvNoteBundleList.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvNoteList.h"

namespace {

// A topic's children, as the note walk sees them: none, expanded, collapsed with topic
// children, collapsed with callouts only.
constexpr int kNoChildren = 0;
constexpr int kExpanded = 1;
constexpr int kCollapsed = 2;
constexpr int kCollapsedCallouts = 3;

// One topic child is enough to make a collapsed topic kCollapsed, wherever it stands among the
// callouts.
int ChildState(const CPlvNeuron* topic, const CPlvFormatter::node_type* node)
{
    if (node == nullptr || node->empty())
        return kNoChildren;
    if (!topic->_GetCollapse())
        return kExpanded;
    for (std::size_t i = 0; i < node->size(); ++i) {
        const CPlvNeuron* child = *node->child_at(i)->get();
        if (child != nullptr && child->_GetKindNeuron() == PLVNEURON_KIND_TOPIC)
            return kCollapsed;
    }
    return kCollapsedCallouts;
}

// Null when the topic has no note item or the item holds something else, so callers test the
// result instead of asking for the note first.
CPlvSomaNote* NoteOf(const CPlvNeuron* topic)
{
    CPlvSomaComponent* item = topic->_GetSoma(PLVCTRLID_NOTE);
    return item != nullptr ? dynamic_cast<CPlvSomaNote*>(item->_GetSoma()) : nullptr;
}

bool Append(std::vector<CPlvSomaNote*>& notes, CPlvSomaNote* note)
{
    try {
        notes.push_back(note);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace

// Gathers the head topic's note first and then those below it, and makes the first one current.
// The list holds plain pointers to notes that stay with their topics.
void CPlvFormatter::_CollectNotes()
{
    m_curNote = nullptr;
    m_noteIndex = 0;
    m_notes.clear();
    CPlvRootNerve* root = m_list != nullptr ? m_list->_GetRootNerve() : nullptr;
    CPlvNeuron* head = root != nullptr ? root->_GetHeadNeuron() : nullptr;
    if (head == nullptr)
        return;
    bool collected = true;
    if (CPlvSomaNote* note = NoteOf(head))
        collected = Append(m_notes, note);
    if (collected) {
        node_type* node = root->_GetTree()._FindNode(head);
        const int state = ChildState(head, node);
        if (state != kNoChildren)
            collected = _CollectNotesOfTree(node, state);
    }
    // A walk cut short places no note rather than some of them out of order.
    if (!collected) {
        m_notes.clear();
        return;
    }
    if (!m_notes.empty())
        m_curNote = m_notes.front();
}

// Each child's note comes before those of its own subtree. The result is false only when a note
// could not be stored, which ends the whole walk.
bool CPlvFormatter::_CollectNotesOfTree(node_type* node, int childState)
{
    for (std::size_t i = 0; i < node->size(); ++i) {
        node_type* childNode = node->child_at(i);
        CPlvNeuron* child = *childNode->get();
        if (child == nullptr)
            continue;
        // The first topic child of a collapsed topic ends the scan: with a callout, a topic and
        // another callout, only the first callout's note is taken.
        if ((childState == kCollapsed || childState == kCollapsedCallouts) &&
            child->_GetKindNeuron() == PLVNEURON_KIND_TOPIC)
            return true;
        if (CPlvSomaNote* note = NoteOf(child)) {
            if (!Append(m_notes, note))
                return false;
        }
        const int state = ChildState(child, childNode);
        // Callouts of a kCollapsed topic give their own note, but what hangs below them is left
        // out.
        if ((childState == kExpanded || childState == kCollapsedCallouts) && state != kNoChildren &&
            !_CollectNotesOfTree(childNode, state))
            return false;
    }
    return true;
}

// Success does not mean all notes are placed: _EndPage reads m_curNote afterwards and asks for
// another page while it is set.
bool CPlvFormatter::_PlaceNotes()
{
    if (m_curNote != nullptr) {
        // Notes run across the whole page, not the width of the column formatted last.
        m_colWidth = m_pageWidth;
        for (;;) {
            const int placed = _PlaceNote(0);
            if (placed < 0)
                return false;
            if (m_curNote == nullptr || placed == 0)
                break;
        }
    }
    // Without a target the page loop no longer stops early and runs on to the end of the text and
    // notes.
    if ((m_requestFlags & PLVREQ_NOTES_DROP_TARGET) != 0)
        m_target = PLVTARGET_NONE;
    return true;
}

// Returns 1 when the current note is finished and another may follow, 0 when the page can take no
// more, and -1 on failure.
int CPlvFormatter::_PlaceNote(uint32_t column)
{
    auto* page = dynamic_cast<CPlvNoteBundleColDes*>(m_colDes);
    if (page == nullptr || m_curNote == nullptr)
        return -1;
    PLVCOLLO3& record = page->_GetColLayoutAt(0, column);
    CPlvNoteBundleArea& area = record.m_area;
    const int32_t text = record.m_nExtent;
    const int32_t used = area._GetLen();
    const bool hasContent = text != 0 || used != 0;
    // A page of 80000 with 60000 of text and 15000 of notes leaves 5000.
    const int64_t room = int64_t{m_pageHeight} - text - used;
    if (room <= 0)
        return 0;
    // Goes in as the piece to start with and comes back as the next one, negative once the note is
    // complete.
    int32_t piece = m_noteIndex;
    const int32_t height = PlvFormatSomaNoteTextPage(&m_curNote->_GetNoteList(), hasContent, m_colWidth,
                                                     static_cast<int32_t>(room), piece);
    if (height < 0)
        return -1;
    // Nothing fitted and nothing was recorded, so the next page tries the same piece again.
    if (height == 0)
        return 0;
    area._SetLen(used + height);
    // The records need the piece just placed, so they are made before m_noteIndex moves on.
    area._Add(m_curNote, static_cast<uint16_t>(m_noteIndex));
    m_curNote->_MakePlaced(static_cast<uint32_t>(m_noteIndex), m_pageIndex);
    if (piece < 0) {
        m_curNote = _GetNextSomaNote(m_curNote);
        m_noteIndex = 0;
        return 1;
    }
    // The rest of the note waits for the next page. The changed index also counts as progress in
    // _Paginate, which fails a run whose page moved nothing on.
    m_noteIndex = piece;
    return 0;
}
