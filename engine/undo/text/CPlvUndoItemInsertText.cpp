// Inserted runs of plain cells: taken out on undo, written again with their style on
// redo.
#include "engine/undo/text/CPlvUndoItemInsertText.h"

#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

// Keeps a run of plain cells, its place and its one style, so that a step can take the run out and
// write it again. _Init turns the characters into cells and saves the place. _UndoRedoText deletes
// the run on undo; on redo it opens a gap, fills it and then applies the style. _MergeItem takes
// over the cells of a newer item whose run touches this one.
bool CPlvUndoItemInsertText::_Init(IPlvMarker*, const CPlvListPos& position, uint32_t count, const wchar_t* text,
                                   const CPlvCharStyleSet& candidate)
{
    if (position._GetPara() == nullptr || (count > 0 && text == nullptr))
        return false;
    try {
        // Kept as the cells the insertion writes.
        m_cells.clear();
        for (uint32_t i = 0; i < count; ++i)
            m_cells.push_back(KwzPlainTextCell(text[i]));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_style = candidate;
    PlvSaveTextPos(position, _GetPos());
    return true;
}

bool CPlvUndoItemInsertText::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_INSERT_STRING", buffer, capacity);
}

bool CPlvUndoItemInsertText::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t)
{
    auto* controller = static_cast<CPlvMarker*>(marker);
    auto* para = static_cast<CPlvPara*>(pos._GetPara());
    const uint32_t start = pos._GetPos();
    const uint32_t count = _GetCount();
    if (para == nullptr)
        return false;
    if (undo) {
        // The sum is widened so that it cannot wrap, and the run has to end before the last cell:
        // from 7 in a paragraph of 10 cells, a count of 2 passes and 3 fails.
        if (uint64_t{start} + count >= para->_GetCharCount())
            return false;
        // Each cell must still read as it was saved; a mismatch fails the step before anything is
        // deleted.
        for (uint32_t i = 0; i < count; ++i)
            if (para->_GetChar(start + i) != m_cells[i])
                return false;
        controller->_AdjDeleteTextBuf(pos, count, 0);
        return true;
    }
    // A deque is not contiguous and _FillTextBuf takes a pointer. Copying before the gap is opened
    // leaves the text untouched when memory runs out.
    std::vector<uint32_t> cells;
    try {
        cells.assign(m_cells.begin(), m_cells.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    const CPlvListPos at = pos;
    at._InvalidatePos(nullptr, true);
    if (!controller->__AdjInsertTextBuf(at, count))
        return false;
    para->_FillTextBuf(start, cells.data(), count);
    if (!m_style._IsEmpty() && !para->_ApplyCharStyleSet(start, count, m_style, true))
        return false;
    pos._SetPos(start + count);
    return true;
}

bool CPlvUndoItemInsertText::_MergeItem(IPlvSheet*, IPlvUndoItem* newer)
{
    auto* next =
        newer != nullptr && newer->GetTypeCode() == kType ? dynamic_cast<CPlvUndoItemInsertText*>(newer) : nullptr;
    if (next == nullptr)
        return false;
    tagPLVTEXTPOS& at = _GetPos();
    const tagPLVTEXTPOS& nextAt = next->_GetPos();
    if (at.m_listID != nextAt.m_listID || at.m_paraNum != nextAt.m_paraNum || next->m_style != m_style)
        return false;
    // For a run of 3 cells at 5, a newer run at 8 goes behind and one at 5 goes in front, while 6
    // is refused. The saved index stays right either way, since a run in front starts at the same
    // index.
    const bool after = uint64_t{nextAt.m_index} == uint64_t{at.m_index} + _GetCount();
    if (!after && nextAt.m_index != at.m_index)
        return false;
    if (!PlvJoinSaved(m_cells, next->m_cells, !after))
        return false;
    next->m_cells.clear();
    return true;
}
