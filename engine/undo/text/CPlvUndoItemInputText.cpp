// Typing steps: replayed through the controller's typing primitive without recording,
// each direction with its own style as the shape candidate.
#include "engine/undo/text/CPlvUndoItemInputText.h"

#include <string>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

bool CPlvUndoItemInputText::_Init(IPlvMarker*, const CPlvListPos& position, uint32_t removed, const wchar_t* text,
                                  uint32_t inserted, const CPlvCharStyleSet& candidate)
{
    auto* para = static_cast<CPlvPara*>(position._GetPara());
    const uint32_t start = position._GetPos();
    // The sum is taken in 64 bits so it cannot wrap, and the strict bound keeps the paragraph's
    // last cell out of the step. With 10 cells and start 7, removing 2 passes (9 < 10) and
    // removing 3 is refused.
    if (para == nullptr || (inserted > 0 && text == nullptr) || uint64_t{start} + removed >= para->_GetCharCount())
        return false;
    PlvSaveTextPos(position, _GetPos());
    m_removed = removed;
    m_typed = inserted;
    m_typedStyle = candidate;
    // One style stands for the whole removed run, taken from its first cell. With nothing removed,
    // m_removedStyle keeps its default value, which _MergeItem also compares.
    if (removed != 0)
        para->_GetCharStyleSet(start, m_removedStyle);
    try {
        for (uint32_t i = 0; i < removed; ++i)
            m_cells.push_back(static_cast<wchar_t>(para->_GetChar(start + i)));
        // Kept as the cells the typing writes.
        for (uint32_t i = 0; i < inserted; ++i)
            m_cells.push_back(static_cast<wchar_t>(KwzPlainTextCell(text[i])));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CPlvUndoItemInputText::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_INPUT_STRING", buffer, capacity);
}

// Guards a replay: _UndoRedoText calls this before it changes anything, so a paragraph that no
// longer matches the record is left as it is.
bool CPlvUndoItemInputText::Holds(const CPlvListPos& pos, uint32_t first, uint32_t count) const
{
    const CKwzPara* para = pos._GetPara();
    if (uint64_t{pos._GetPos()} + count >= para->_GetCharCount())
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (para->_GetChar(pos._GetPos() + i) != static_cast<uint32_t>(m_cells[first + i]))
            return false;
    return true;
}

bool CPlvUndoItemInputText::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t)
{
    auto* controller = static_cast<CPlvMarker*>(marker);
    if (pos._GetPara() == nullptr)
        return false;
    std::wstring removed;
    std::wstring typed;
    try {
        // The split follows the storage order of m_cells. With 2 removed and 3 typed cells, cells
        // 0 and 1 go to removed and cells 2 to 4 to typed.
        removed.assign(m_cells.begin(), m_cells.begin() + m_removed);
        typed.assign(m_cells.begin() + m_removed, m_cells.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    const uint32_t start = pos._GetPos();
    if (undo) {
        // Undo expects the typed cells in the text, and these start at m_removed in m_cells; redo
        // below expects the removed cells, which start at 0.
        if (!Holds(pos, m_removed, m_typed))
            return false;
        controller->_SetShapeCandidate(m_removedStyle);
        if (!controller->_InputTextBuf(false, &pos, m_typed, removed.c_str(), m_removed))
            return false;
        // The caret goes after cells that come back alone, else to where the typing began.
        if (m_typed != 0)
            pos._SetPos(start);
        return true;
    }
    if (!Holds(pos, 0, m_removed))
        return false;
    // The candidate style is set before the typing call so that the cells written come out in the
    // style of this direction. Redo is the undo call with the two runs swapped.
    controller->_SetShapeCandidate(m_typedStyle);
    return controller->_InputTextBuf(false, &pos, m_removed, typed.c_str(), m_typed);
}

// Takes a newer step of the same kind into this one when both touch the same paragraph, have equal
// styles and their runs meet. On success the newer item is left with no cells and zero counts.
bool CPlvUndoItemInputText::_MergeItem(IPlvSheet*, IPlvUndoItem* newer)
{
    auto* next =
        newer != nullptr && newer->GetTypeCode() == kType ? dynamic_cast<CPlvUndoItemInputText*>(newer) : nullptr;
    if (next == nullptr)
        return false;
    tagPLVTEXTPOS& at = _GetPos();
    const tagPLVTEXTPOS& nextAt = next->_GetPos();
    if (at.m_listID != nextAt.m_listID || at.m_paraNum != nextAt.m_paraNum || next->m_typedStyle != m_typedStyle ||
        next->m_removedStyle != m_removedStyle)
        return false;
    // Only items of one kind merge: both typed only, or both removed only.
    const bool typing = m_removed == 0 && m_typed != 0 && next->m_removed == 0 && next->m_typed != 0;
    const bool removing = m_typed == 0 && m_removed != 0 && next->m_typed == 0 && next->m_removed != 0;
    bool front = false;
    if (typing) {
        // Typing on continues at the end of this run: 3 cells typed at 5 are followed by a step at
        // 8. A step at 5 again has typed in front of them, so its cells go first.
        if (uint64_t{nextAt.m_index} == uint64_t{at.m_index} + m_typed)
            front = false;
        else if (nextAt.m_index == at.m_index)
            front = true;
        else
            return false;
    } else if (removing) {
        // Removing forward stays at one index, since the text closes up. Removing backward ends
        // where this run starts: after a removal at 5, one cell removed at 4 gives 4 + 1 = 5 and
        // goes in front.
        if (nextAt.m_index == at.m_index)
            front = false;
        else if (uint64_t{nextAt.m_index} + next->m_removed == at.m_index)
            front = true;
        else
            return false;
    } else {
        return false;
    }
    // The cells are joined before the counts and the index change, so a failed join returns with
    // those still unchanged.
    if (!PlvJoinSaved(m_cells, next->m_cells, front))
        return false;
    if (typing) {
        m_typed += next->m_typed;
        next->m_typed = 0;
    } else {
        m_removed += next->m_removed;
        next->m_removed = 0;
        if (front)
            at.m_index = nextAt.m_index;
    }
    next->m_cells.clear();
    return true;
}
