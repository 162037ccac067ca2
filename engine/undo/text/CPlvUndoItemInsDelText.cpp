// Inserting and deleting cells of one paragraph, and merging runs of deletions.
#include "engine/undo/text/CPlvUndoItemInsDelText.h"

#include <new>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CKwzParaList.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

namespace {

// The control group of 8 cells starting at the index of the saved cells.
CPlvCtrlCh GroupAt(const std::deque<uint32_t>& cells, size_t index)
{
    // The group starts out zeroed, so units beyond the end of the saved cells read as 0.
    CPlvCtrlCh group{};
    for (size_t k = 0; k < KWZ_CTRL_CHAR_UNITS && index + k < cells.size(); ++k)
        group.m_cells[k] = cells[index + k];
    return group;
}

bool CarriesObject(uint32_t cell)
{
    return KwzIsCtrlInMask(cell, KWZ_CTRLMASK_OBJECT);
}

}  // namespace

CPlvUndoItemInsDelText::~CPlvUndoItemInsDelText()
{
    Clear();
}

void CPlvUndoItemInsDelText::Clear()
{
    // Objects are destroyed only while the item holds them. With the cells in the text, the saved
    // groups merely refer to controls that the paragraph still uses.
    if (_IsHeld() && m_root != nullptr) {
        CPlvRootNerveCtx* ctx = m_root->_GetRootNerveCtx();
        // Steps by whole groups, because the cells inside a control group are data and must not be
        // read as characters.
        for (size_t i = 0; i < m_cells.size(); i += KwzCellGroupSize(m_cells[i])) {
            if (!CarriesObject(m_cells[i]))
                continue;
            CPlvCtrl* ctrl = CPlvCtrl::_OfGroup(GroupAt(m_cells, i));
            if (ctrl == nullptr)
                continue;
            ctrl->_ReleaseCtrl(ctx);
            delete ctrl;
        }
    }
    m_shapeIDs.clear();
    m_cells.clear();
    SetCount(0);
}

bool CPlvUndoItemInsDelText::_Init(IPlvMarker* marker, bool insertion, const CPlvListPos& position, uint32_t count,
                                   const tagPLVTEXTPOS*)
{
    auto* para = static_cast<CPlvPara*>(position._GetPara());
    // The count must fit the low 30 bits of m_flags, and the run must end before the paragraph's
    // last cell.
    if (marker == nullptr || para == nullptr || count > kCountMask ||
        uint64_t{position._GetPos()} + count >= para->_GetCharCount())
        return false;
    PlvSaveTextPos(position, _GetPos());
    // Count and state share one word: an insertion of 5 cells gives 0x80000005, and SetHeld later
    // switches bit 0x40000000.
    m_flags = count | (insertion ? kInsert : 0);
    m_root = marker->_GetRootNerve();
    try {
        const uint32_t start = position._GetPos();
        for (uint32_t i = 0; i < count;) {
            const uint32_t cell = para->_GetChar(start + i);
            const uint32_t size = KwzCellGroupSize(cell);
            const uint32_t id = para->_GetCharShapeID(start + i);
            // Every cell of a group gets the shape id of the group's first cell, so m_cells and
            // m_shapeIDs stay equal in length. The second condition stops at count if the range
            // ends inside a group.
            for (uint32_t k = 0; k < size && i + k < count; ++k) {
                m_cells.push_back(para->_GetChar(start + i + k));
                m_shapeIDs.emplace_back(id);
            }
            i += size;
        }
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    if (!insertion) {
        // The blanking delete leaves the control objects alive: the item holds them now.
        static_cast<CPlvMarker*>(marker)->_AdjDeleteTextBuf(position, count, 1);
        SetHeld(true);
    }
    PlvSaveTextPos(position, _GetPos());
    return true;
}

bool CPlvUndoItemInsDelText::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName(
        _IsInsertion() ? "ENGINE_IDS_UNDO_ITEM_INSERT_IN_PARA" : "ENGINE_IDS_UNDO_ITEM_DELETE_IN_PARA", buffer,
        capacity);
}

bool CPlvUndoItemInsDelText::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t)
{
    auto* controller = static_cast<CPlvMarker*>(marker);
    if (pos._GetPara() == nullptr)
        return false;
    // The run leaves the text when an insertion is undone or a deletion is redone, and returns to
    // it in the other two cases.
    return undo == _IsInsertion() ? _RemoveText(controller, pos) : _InsertText(controller, pos);
}

bool CPlvUndoItemInsDelText::_RemoveText(CPlvMarker* marker, CPlvListPos& pos)
{
    auto* para = static_cast<CPlvPara*>(pos._GetPara());
    const uint32_t start = pos._GetPos();
    const uint32_t count = _GetCount();
    if (uint64_t{start} + count >= para->_GetCharCount())
        return false;
    // This first pass only compares, so a mismatch returns before the text or the saved cells
    // change. For a control, the leading cell alone is not enough, so the control ids are compared
    // too.
    for (uint32_t i = 0; i < count; i += KwzCellGroupSize(m_cells[i])) {
        if (para->_GetChar(start + i) != m_cells[i])
            return false;
        if (!CarriesObject(m_cells[i]))
            continue;
        const CPlvCtrlCh* live = para->_GetCtrlCh(start + i);
        if (live == nullptr || live->_GetCtrlID() != GroupAt(m_cells, i)._GetCtrlID())
            return false;
    }
    // Every check passed: the saved groups now point at the live control objects.
    for (uint32_t i = 0; i < count; i += KwzCellGroupSize(m_cells[i])) {
        if (!CarriesObject(m_cells[i]))
            continue;
        const CPlvCtrlCh* live = para->_GetCtrlCh(start + i);
        // The first and last units of the group stay as saved; those between are refreshed from
        // the text. With groups of 8 cells, these are units 1 to 6.
        for (uint32_t k = 1; k + 1 < KWZ_CTRL_CHAR_UNITS; ++k)
            m_cells[i + k] = live->m_cells[k];
    }
    const uint32_t first = para->_GetChar(start);
    // Done before the deletion, while the field cells are still in the paragraph.
    if (first == KWZ_CH_FIELDBEGIN || first == KWZ_CH_FIELDEND)
        marker->_UpdateFieldsInRange(pos, para, start + count, true);
    marker->_AdjDeleteTextBuf(pos, count, 1);
    // The deletion leaves the control objects alive, so from here the item must destroy them
    // unless they go back into the text.
    SetHeld(true);
    m_root = marker->_GetRootNerve();
    if (m_root != nullptr)
        m_root->_ResumeMapping();
    return true;
}

bool CPlvUndoItemInsDelText::_InsertText(CPlvMarker* marker, CPlvListPos& pos)
{
    const uint32_t count = _GetCount();
    // Opens a gap of count cells first; the loop below then fills it with the saved cells.
    if (!marker->__AdjInsertTextBuf(pos, count))
        return false;
    auto* para = static_cast<CPlvPara*>(pos._GetPara());
    const uint32_t start = pos._GetPos();
    // Written one cell at a time because a deque is not one contiguous block, so a single pointer
    // could not cover the run.
    for (uint32_t i = 0; i < count; ++i)
        para->_FillTextBuf(start + i, &m_cells[i], 1);
    // Ownership passes back to the text as soon as the cells are in. If setting a shape fails
    // further down, Clear will then not destroy controls the paragraph uses.
    SetHeld(false);
    CPlvList* list = pos._GetList();
    list->_OnTextChanged(list->_GetRootNerveCtxSafe(), para, start, count, KWZ_TEXTCHANGE_WRITE);
    for (uint32_t i = 0; i < count;) {
        const uint32_t size = KwzCellGroupSize(m_cells[i]);
        // Shapes go back group by group with an exclusive end, cut off at count. With start 10 and
        // count 9, a group of 8 covers 10 to 18 and a single cell after it 18 to 19.
        const uint32_t end = i + size < count ? i + size : count;
        if (!para->_SetCharShapeID(start + i, start + end, m_shapeIDs[i], true, true))
            return false;
        i = end;
    }
    marker->_UpdateFieldsInRange(pos, para, start + count, false);
    // Only a redone insertion moves the position behind the run; an undone deletion skips this
    // step.
    if (_IsInsertion())
        pos._SetPos(start + count);
    if (CPlvRootNerve* root = marker->_GetRootNerve())
        root->_ResumeMapping();
    return true;
}

bool CPlvUndoItemInsDelText::_MergeItem(IPlvSheet*, IPlvUndoItem* newer)
{
    auto* next =
        newer != nullptr && newer->GetTypeCode() == kType ? dynamic_cast<CPlvUndoItemInsDelText*>(newer) : nullptr;
    // Only deletions merge; an insertion on either side keeps both items apart.
    if (next == nullptr || _IsInsertion() || next->_IsInsertion())
        return false;
    tagPLVTEXTPOS& at = _GetPos();
    const tagPLVTEXTPOS& nextAt = next->_GetPos();
    if (at.m_listID != nextAt.m_listID || at.m_paraNum != nextAt.m_paraNum)
        return false;
    const uint64_t sum = uint64_t{_GetCount()} + next->_GetCount();
    // A larger sum would spill into the held and insertion bits of m_flags.
    if (sum > kCountMask)
        return false;
    // Deleting forward repeats the same index. Deleting backward ends where this run begins: with
    // this item at 7, a newer one of 2 cells at 5 gives 5 + 2 = 7, so its cells go in front and
    // the index becomes 5.
    const bool forward = nextAt.m_index == at.m_index;
    if (!forward && uint64_t{nextAt.m_index} + next->_GetCount() != at.m_index)
        return false;
    if (!PlvJoinSaved(m_cells, next->m_cells, !forward))
        return false;
    // Cells and shape ids are matched by index, so if the second join fails the first is taken
    // back to keep both the same length.
    if (!PlvJoinSaved(m_shapeIDs, next->m_shapeIDs, !forward)) {
        PlvUnjoinSaved(m_cells, next->m_cells.size(), !forward);
        return false;
    }
    if (!forward)
        at.m_index = nextAt.m_index;
    SetCount(static_cast<uint32_t>(sum));
    // The shape references and control objects now belong to this item.
    next->m_shapeIDs.clear();
    next->m_cells.clear();
    // The newer item may still carry its held flag, but with no cells left its Clear finds no
    // control to destroy.
    next->SetCount(0);
    return true;
}
