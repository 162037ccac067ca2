// The paragraph structure of a text list through the controller: splitting, joining,
// deleting across paragraphs, deleting and recording runs of whole paragraphs, and
// column and paragraph breaks.
#include "engine/edit/CPlvMarker.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/PlvTextUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/view/IPlvView.h"

namespace {

// Changes the paragraphs of a text list and keeps the list, the positions held elsewhere (told
// through _SendAdjusting) and the undo manager, if there is one, in step. Two opposite operations
// carry it: splitting a paragraph and joining it with the next. A deletion across paragraphs is
// two splits, a removal of whole paragraphs and one join. The methods with two leading underscores
// do the bare work, and their single-underscore partners invalidate the position first. Positions
// come in by pointer and are moved to where the change ends.
constexpr uint32_t kNotifyMove = 1;
// The view flag that makes caret moves stop on inline controls.
constexpr uint32_t kViewStopsOnCtrls = 0x2;

// The number of paragraphs from first to last inclusive; 0 when last does not follow
// first in the list. The walk never goes round more paragraphs than the list holds, so
// a paragraph of another ring ends it too.
uint32_t CountParas(const CPlvList* list, CKwzPara* first, CKwzPara* last)
{
    // The list's own count bounds the walk. In a list of five, first at the second and last at the
    // fourth paragraph give 3; with the two swapped, the walk reaches the fifth, sees the head
    // coming next and gives 0.
    const uint32_t limit = list->_GetParaCount();
    uint32_t count = 1;
    for (CKwzPara* para = first; para != last; para = para->_GetNext()) {
        if (para->_GetNext() == list->_GetHeadPara() || count >= limit)
            return 0;
        ++count;
    }
    return count;
}

}  // namespace

// ---- Splitting ------------------------------------------------------------------------------------------

bool CPlvMarker::__SplitPara(CPlvListPos* pos)
{
    CPlvList* list = pos->_GetList();
    CKwzPara* para = pos->_GetPara();
    if (list == nullptr || para == nullptr)
        return false;
    const bool atBufBegin = para->_IsBufBegin(pos->_GetPos());
    if (!list->_SplitPara(para, pos->_GetPos()))
        return false;
    // Sent while pos still names the split point in the first paragraph; the move into the second
    // one comes last, after the undo item has saved the same point.
    _SendAdjusting(PLVTEXTADJUST_SPLIT, *pos, 0);
    IPlvUndoManager* undo = _GetUndoManager();
    IPlvUndoItemSplitLinkPara* item = nullptr;
    if (undo != nullptr) {
        item = PlvNewTextUndoItem(*undo, &PLVTEXTUNDOMAKER::newSplitLinkPara);
        if (item == nullptr)
            return false;
        item->_SaveSplit(this, *pos);
    }
    const bool viewStops = m_view != nullptr && (m_view->GetViewFlag() & kViewStopsOnCtrls) != 0;
    pos->_CaretNextPara(viewStops ? _GetMoveOnCtrl(0) : atBufBegin);
    return item == nullptr || undo->AddItem(item);
}

// Invalidates the position before the text changes. __DeleteText calls __SplitPara directly, since
// _DeleteText has already done this once for the whole deletion.
bool CPlvMarker::_SplitPara(CPlvListPos* pos, bool)
{
    pos->_InvalidatePos(nullptr, true);
    return __SplitPara(pos);
}

// ---- Joining --------------------------------------------------------------------------------------------

bool CPlvMarker::__LinkPara(CPlvListPos* pos)
{
    CPlvList* list = pos->_GetList();
    CKwzPara* para = pos->_GetPara();
    if (list == nullptr || para == nullptr)
        return false;
    CKwzPara* next = para->_GetNext();
    if (next == list->_GetHeadPara())
        return false;
    const uint32_t bufBegin = para->_GetBufBegin();
    // The characters after the leading controls, less the final position that ends the paragraph.
    // With 11 characters and a text start of 2 this is 8, so the join lies at 2 + 8 = 10, where
    // the paragraph's end stood.
    const uint32_t length = para->_GetCharCount() - 1 - bufBegin;
    const uint32_t nextBufBegin = next->_GetBufBegin();
    const bool section = para->_HasBreak(PLVPARABREAK_SECTION);
    const bool nextSection = next->_HasBreak(PLVPARABREAK_SECTION);
    uint32_t flags = PLVLINKNEXT_KEEPNEXT;
    // The second paragraph's leading controls move along when the first is empty, the second
    // starts a section, and the first is the list's head or starts no section itself. Otherwise
    // the first paragraph's own controls stay.
    if (para->_IsEmpty()) {
        flags |= PLVLINKNEXT_SHAPES;
        if ((para == list->_GetHeadPara() && nextSection) || (nextSection && !section))
            flags |= PLVLINKNEXT_LEADINGCTRLS;
    }
    const bool keepsNextSection = (flags & PLVLINKNEXT_LEADINGCTRLS) != 0;
    // One set of leading controls has to go before the join, or the joined paragraph would hold
    // both: the first paragraph's when the second's move along, else the second's.
    if (keepsNextSection && bufBegin != 0) {
        CPlvListPos from(list, para, 0);
        if (!__DeleteText(&from, para, bufBegin))
            return false;
    } else if (!keepsNextSection && nextBufBegin != 0) {
        CPlvListPos from(list, next, 0);
        if (!__DeleteText(&from, next, nextBufBegin))
            return false;
    }
    IPlvUndoManager* undo = _GetUndoManager();
    IPlvUndoItemSplitLinkPara* item = nullptr;
    if (undo != nullptr) {
        item = PlvNewTextUndoItem(*undo, &PLVTEXTUNDOMAKER::newSplitLinkPara);
        if (item == nullptr)
            return false;
        item->_SaveLinkAttr(this, list, para);
    }
    // What still stands before the second paragraph's text: its leading controls when they
    // move with the join, nothing once they were deleted above (that deletion already told
    // the map's positions).
    const uint32_t joinedBufBegin = next->_GetBufBegin();
    if (!list->_LinkNextPara(para, flags)) {
        pos->_Set(list, para, para->_GetCharCount() - 1);
        if (item != nullptr) {
            item->Release();
            undo->TrimSteps(-1);
        }
        return false;
    }
    const uint32_t newBufBegin = para->_GetBufBegin();
    // Controls that came along now stand at the front of para, so positions are told of an
    // insertion at 0 first and then of the join, whose position already counts them.
    const bool moved = keepsNextSection && nextBufBegin != 0;
    if (moved)
        _SendAdjusting(PLVTEXTADJUST_INSERTED, CPlvListPos(list, para, 0), newBufBegin);
    pos->_Set(list, para, newBufBegin + length);
    _SendAdjusting(PLVTEXTADJUST_JOINED, *pos, joinedBufBegin);
    // Destroyed after the adjusting, which still refers to a join of two existing paragraphs.
    _DeletePara(list, next, true);
    if (item == nullptr)
        return true;
    item->_SaveLinkPos(*pos, moved);
    return undo->AddItem(item);
}

bool CPlvMarker::_LinkPara(CPlvListPos* pos)
{
    pos->_InvalidatePos(nullptr, true);
    return __LinkPara(pos);
}

// ---- Deleting ranges and paragraphs ---------------------------------------------------------------------

bool CPlvMarker::__DeleteText(CPlvListPos* pos, CKwzPara* endPara, uint32_t endIndex)
{
    CPlvList* list = pos->_GetList();
    CKwzPara* para = pos->_GetPara();
    if (list == nullptr || para == nullptr || endPara == nullptr)
        return false;
    if (para == endPara) {
        if (endIndex == pos->_GetPos())
            return true;
        if (endIndex < pos->_GetPos())
            return false;
        return __DeleteTextBuf(pos, endIndex - pos->_GetPos());
    }
    // The end must follow in the same list and both places must lie in their paragraphs.
    if (CountParas(list, para, endPara) == 0 || endIndex >= endPara->_GetCharCount() ||
        pos->_GetPos() >= para->_GetCharCount())
        return false;
    // Deleting from A at 3 to C at 2, with B between, splits C into C1 and C2 and then A into A1
    // and A2. The list runs A1, A2, B, C1, C2; the three in the middle are deleted and A1 is
    // joined with C2.
    CPlvListPos end(list, endPara, endIndex);
    if (!__SplitPara(&end))
        return false;
    CKwzPara* tail = endPara->_GetNext();
    // A split moves the position it is given into the new paragraph, so a copy is used and pos is
    // set again below, to the end of para.
    CPlvListPos head = *pos;
    if (!__SplitPara(&head))
        return false;
    if (para->_GetNext() != tail && !_DeleteParas(list, para->_GetNext(), tail->_GetPrev()))
        return false;
    pos->_Set(list, para, para->_GetCharCount() - 1);
    return __LinkPara(pos);
}

bool CPlvMarker::_DeleteText(CPlvListPos* pos, CKwzPara* endPara, uint32_t endIndex)
{
    pos->_InvalidatePos(nullptr, true);
    return __DeleteText(pos, endPara, endIndex);
}

void CPlvMarker::_DeletePara(CPlvList* list, CKwzPara* para, bool destroy)
{
    // A column break's columns are laid out again around the paragraph before it goes.
    if (para->_HasBreak(PLVPARABREAK_COLUMN))
        list->_SetParaBreak(para, 0, true);
    list->_DeletePara(list->_GetRootNerveCtxSafe(), para, destroy);
}

// Removes a run of whole paragraphs in one of two ways. Without an undo manager they are deleted
// here one by one; with one, the removal is left to a single undo item, set up with false where
// _RecordInsertParas passes true.
bool CPlvMarker::_DeleteParas(CPlvList* list, CKwzPara* first, CKwzPara* last)
{
    const uint32_t count = list != nullptr && first != nullptr ? CountParas(list, first, last) : 0;
    // The list keeps at least one paragraph.
    if (count == 0 || count >= list->_GetParaCount())
        return false;
    IPlvUndoManager* undo = _GetUndoManager();
    if (undo == nullptr) {
        _SendAdjusting(PLVTEXTADJUST_PARAS_DELETED, CPlvListPos(list, first, 0), count);
        list->_InvalidateShapeObjects(first, last);
        CKwzPara* para = first;
        for (uint32_t k = 0; k < count; ++k) {
            CKwzPara* next = para->_GetNext();
            _DeletePara(list, para, true);
            para = next;
        }
        return true;
    }
    IPlvUndoItemInsDelList* item = PlvNewTextUndoItem(*undo, &PLVTEXTUNDOMAKER::newInsDelList);
    if (item == nullptr)
        return false;
    if (!item->_Init(this, false, list, first, count)) {
        return PlvDropUndoItem(*undo, item);
    }
    return undo->AddItem(item);
}

// Records as one step a run that already stands in the list, since the count walks it there.
// Without an undo manager there is nothing to record, and the answer is true.
bool CPlvMarker::_RecordInsertParas(CPlvList* list, CKwzPara* first, CKwzPara* last)
{
    IPlvUndoManager* undo = _GetUndoManager();
    if (undo == nullptr)
        return true;
    const uint32_t count = list != nullptr && first != nullptr ? CountParas(list, first, last) : 0;
    if (count == 0)
        return false;
    IPlvUndoItemInsDelList* item = PlvNewTextUndoItem(*undo, &PLVTEXTUNDOMAKER::newInsDelList);
    if (item == nullptr)
        return false;
    if (!item->_Init(this, true, list, first, count)) {
        return PlvDropUndoItem(*undo, item);
    }
    return undo->AddItem(item);
}

// ---- Breaks ---------------------------------------------------------------------------------------------

bool CPlvMarker::_InsertBreak(bool test, uint32_t flags, IKwzParameterSet* set)
{
    CPlvListPos pos = *_GetPos();
    CPlvList* list = pos._GetList();
    CKwzPara* para = pos._GetPara();
    if (list == nullptr || para == nullptr || flags > 0xFF || !list->_IsBreakAllowed(static_cast<uint8_t>(flags)))
        return false;
    if (test)
        return true;
    bool split = true;
    // A break needs a paragraph that begins at the position. At index 0 that is para itself, and
    // at a paragraph's end the next one, provided it has no break yet; _CaretNextPara stands last
    // in the condition because it moves pos. In the remaining cases, and for flags of 0, the
    // paragraph is split.
    if (flags != 0) {
        if (pos._GetPos() == 0 && para->_GetBreak() == 0)
            split = false;
        else if (pos._IsEndPos() && !pos._IsLast() && para->_GetNext()->_GetBreak() == 0 && pos._CaretNextPara(false))
            split = false;
    }
    if (split && !_SplitPara(&pos, true))
        return false;
    if ((flags & PLVPARABREAK_SECTION) != 0 && !_InsertCtrlEx(&pos, PLVCTRLID_COLDEF, set, 0))
        return false;
    if ((flags & (PLVPARABREAK_PAGE | PLVPARABREAK_COLUMN)) != 0) {
        if (IPlvUndoManager* undo = _GetUndoManager()) {
            IPlvUndoItemSetBreak* item = PlvNewTextUndoItem(*undo, &PLVTEXTUNDOMAKER::newSetBreak);
            if (item == nullptr)
                return false;
            // Set up before _SetParaBreak runs, while the paragraph still carries its old break.
            if (!item->_Init(this, pos, flags)) {
                return PlvDropUndoItem(*undo, item);
            }
            if (!undo->AddItem(item))
                return false;
        }
        list->_SetParaBreak(pos._GetPara(), static_cast<uint8_t>(flags & PLVPARABREAK_EDITABLE), false);
    }
    CPlvListPos2 caret;
    caret._Set(pos);
    m_range._SetListPos(&caret, kNotifyMove);
    return true;
}
