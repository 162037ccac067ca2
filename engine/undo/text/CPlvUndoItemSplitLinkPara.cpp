// Splitting and joining paragraphs again, with both paragraphs' own attributes.
#include "engine/undo/text/CPlvUndoItemSplitLinkPara.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

// Splits a paragraph or joins it with the next, then puts saved attributes back. A split is
// recorded by _SaveSplit alone, a join by _SaveLinkAttr for the attributes and _SaveLinkPos for
// the place. _UndoRedoText chooses _Link or _Split from the recorded kind and the direction. The
// first record holds both the upper paragraph's attributes and the item's own flags.
void CPlvUndoItemSplitLinkPara::Save(CKwzPara* para)
{
    CKwzPara* paras[2] = {para, para->_GetNext()};
    for (int k = 0; k < 2; ++k) {
        m_saves[k]._Save(paras[k]);
        m_paraShapes[k] = m_saves[k].m_paraShapeID;
        m_endShapes[k] = m_saves[k].m_charShapeID;
    }
}

void CPlvUndoItemSplitLinkPara::_SaveSplit(IPlvMarker*, const CPlvListPos& position)
{
    if (position._GetPara() == nullptr)
        return;
    PlvSaveTextPos(position, _GetPos());
    m_saves[0].m_flags = static_cast<uint16_t>((m_saves[0].m_flags | kSplit) & ~kMoved);
    Save(position._GetPara());
}

void CPlvUndoItemSplitLinkPara::_SaveLinkAttr(IPlvMarker*, CPlvList*, CKwzPara* para)
{
    if (para != nullptr)
        Save(para);
}

void CPlvUndoItemSplitLinkPara::_SaveLinkPos(const CPlvListPos& position, bool moved)
{
    PlvSaveTextPos(position, _GetPos());
    // The break bits share this word, so only the two item flags are replaced.
    m_saves[0].m_flags = static_cast<uint16_t>((m_saves[0].m_flags & ~(kSplit | kMoved)) | (moved ? kMoved : 0));
}

bool CPlvUndoItemSplitLinkPara::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName(_IsSplit() ? "ENGINE_IDS_UNDO_ITEM_PARA_BRK" : "ENGINE_IDS_UNDO_ITEM_PARA_LNK", buffer,
                           capacity);
}

bool CPlvUndoItemSplitLinkPara::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t)
{
    auto* controller = static_cast<CPlvMarker*>(marker);
    if (pos._GetPara() == nullptr)
        return false;
    // Undoing a split and redoing a join both join; the other two cases split.
    return undo == _IsSplit() ? _Link(controller, pos) : _Split(controller, pos);
}

bool CPlvUndoItemSplitLinkPara::_Link(CPlvMarker* marker, CPlvListPos2& pos)
{
    CPlvList* list = pos._GetList();
    CKwzPara* para = pos._GetPara();
    // The place must be the paragraph's end cell, index 5 of 6 cells, and the next paragraph must
    // not be the head, which would mean that this one is the last.
    if (para->_GetCharCount() != pos._GetPos() + 1 || para->_GetNext() == list->_GetHeadPara())
        return false;
    // Compared before the join, while the lower paragraph can still be reached as the next one.
    const bool sameStyle = para->_GetParaStyle() == para->_GetNext()->_GetParaStyle();
    if (!marker->_LinkPara(&pos))
        return false;
    // A join done again ends here; only an undone split has an upper paragraph to restore.
    if (!_IsSplit())
        return true;
    // The joined paragraph is the upper one again: its own break bits, style and shape.
    const CPlvSplitLinkSave& upper = m_saves[0];
    list->_SetParaShapeID(para, upper.m_paraShapeID);
    para->_SetParaStyle(static_cast<uint8_t>(upper.m_paraStyle));
    const auto breaks = static_cast<uint8_t>((upper.m_flags & PLVSPLITLINK_BREAKS) >> PLVSPLITLINK_BREAK_SHIFT);
    para->_SetBreak(static_cast<uint8_t>((para->_GetBreak() & ~PLVPARABREAK_EDITABLE) | breaks));
    if (!pos._IsEndPos())
        return true;
    // Nothing followed the split: the paragraph end takes the lower paragraph's end
    // shape when both paragraphs had one style, else the upper one's; standing alone
    // after the leading controls it shapes the whole paragraph.
    const uint32_t shape = sameStyle ? m_saves[1].m_charShapeID : upper.m_charShapeID;
    // With 9 cells and a text begin of 8, the end cell is 8 and the shape is set from 0 up to 9.
    // With 12 cells it is set only from 11 up to 12.
    const uint32_t end = para->_GetCharCount() - 1;
    const uint32_t from = end == para->_GetBufBegin() ? 0 : end;
    return para->_SetCharShapeID(from, end + 1, shape, true, true);
}

bool CPlvUndoItemSplitLinkPara::_Split(CPlvMarker* marker, CPlvListPos2& pos)
{
    CPlvList* list = pos._GetList();
    if (!marker->_SplitPara(&pos, true))
        return false;
    // After the split the position lies in the lower paragraph, so the upper one is reached
    // through it.
    CKwzPara* lower = pos._GetPara();
    CKwzPara* upper = lower->_GetPrev();
    // The join had moved the leading controls, so they go from the start of the upper paragraph
    // back to the start of the lower one. Having none to move fails the step, with the paragraph
    // already split.
    if (_IsMovedLeadingCtrls()) {
        const uint32_t leading = upper->_GetBufBegin();
        if (leading == 0 || !marker->___MoveText(CPlvListPos(list, upper, 0), leading, CPlvListPos(list, lower, 0), 0))
            return false;
    }
    m_saves[0]._Restore(list, upper);
    m_saves[1]._Restore(list, lower);
    return true;
}
