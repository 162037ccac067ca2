/*
 * Places a position (a list, a paragraph in it and a cell index), moves it, and keeps it right
 * when text changes. Plain steps stay in a paragraph while they can and then cross to the next
 * one; caret steps build on them, pass over fixed fields as a whole and halt only at caret stops.
 * Field searches walk the cells and depend on the list's in-field flags, so they bring those up to
 * date first. For text nested in controls, the chain of holding controls leads from a position to
 * its place in an outer list, which also decides how an edit there affects it.
 */
#include "engine/text/list/CPlvListPos.h"

#include <cstddef>

#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/field/PlvFieldStyle.h"
#include "engine/text/para/PlvParaPosOrder.h"

namespace {

bool HasFieldCells(const CKwzPara* para)
{
    return para->_CtrlExist(KWZ_CH_FIELDBEGIN) || para->_CtrlExist(KWZ_CH_FIELDEND);
}

}  // namespace

// ---- Setting ---------------------------------------------------------------------------------------

void CPlvListPos::_SetHeadPos(CPlvList* list)
{
    // A null list means the list the position is already in. If there is none, or it has no
    // paragraphs, the position becomes null.
    CPlvList* at = list != nullptr ? list : m_pList;
    CKwzPara* head = at != nullptr ? at->_GetHeadPara() : nullptr;
    if (head == nullptr)
        _Clear();
    else
        _Set(at, head, 0);
}

void CPlvListPos::_SetBufBegin(CPlvList* list)
{
    _SetHeadPos(list);
    if (!_IsNull())
        CKwzParaPos::_SetBufBegin(nullptr);
}

void CPlvListPos::_SetEndPos(CPlvList* list)
{
    CPlvList* at = list != nullptr ? list : m_pList;
    CKwzPara* last = at != nullptr && at->_GetHeadPara() != nullptr ? at->_GetLastPara() : nullptr;
    if (last == nullptr) {
        _Clear();
        return;
    }
    // The base setter is given only a paragraph, so the list has to be stored here.
    m_pList = at;
    CKwzParaPos::_SetEndPos(last);
}

void CPlvListPos::_SetLastPos(CPlvList* list)
{
    _SetEndPos(list);
    if (!_IsNull())
        CKwzParaPos::_SetLastPos(nullptr);
}

void CPlvListPos::_SetCaretBegin(CPlvList* list, bool stopAtCtrls)
{
    _SetHeadPos(list);
    if (!_IsNull())
        _SetPos(_GetCaretBegin(stopAtCtrls));
}

void CPlvListPos::_SetCaretEnd(CPlvList* list, bool)
{
    _SetEndPos(list);
}

// ---- Fields ----------------------------------------------------------------------------------------

bool CPlvListPos::_FindFieldBegin(uint32_t fieldID, uint32_t zOrder)
{
    // Finds a begin before the position: any at all for id 0, an exact one for an id with a
    // z-order, and otherwise the begin of the id left open there. It steps back first, so repeated
    // calls move on to earlier begins. A failed search may leave the position moved; use a copy
    // when the old place matters.
    if (_IsNull() || (fieldID == 0 && zOrder != 0) || !_Prev())
        return false;
    m_pList->_UpdateParaInfo();
    // Standing just after a field, the first step back lands on its end. That end is stepped over
    // without being counted, so the begin belonging to it is the one found.
    if (fieldID != 0 && zOrder == 0 && _GetChar() == KWZ_CH_FIELDEND &&
        CPlvFieldEnd(*static_cast<CPlvPara*>(_GetPara())->_GetCtrlCh(_GetPos()))._GetFieldID() == fieldID && !_Prev())
        return false;
    // Ends of the id met on the way whose begins are still to come.
    uint32_t open = 0;
    for (;;) {
        CKwzPara* para = _GetPara();
        // No field touches this paragraph, so a field open at the starting place cannot have begun
        // before it.
        if (!para->_GetInField())
            return false;
        uint32_t index = _GetPos();
        if (HasFieldCells(para)) {
            for (;;) {
                const uint32_t cell = para->_GetChar(index);
                if (cell == KWZ_CH_FIELDBEGIN) {
                    const CPlvFieldCtrl* field = PlvFieldBeginAt(para, index);
                    const uint32_t id = field != nullptr ? field->_GetCtrlID() : 0;
                    // A missing control gets id 0, which fails the id comparison when an id is
                    // wanted, so field is not read while null.
                    const bool match =
                        fieldID == 0 || (id == fieldID && (zOrder == 0 || field->_GetZOrder() == zOrder));
                    // For begin A, begin B, end, text, all of one id, a search from behind the
                    // text counts the end as open 1. B brings it back to 0 and A is the match. A
                    // z-order names one begin, so the count does not matter then.
                    if (match && (zOrder != 0 || fieldID == 0 || open == 0)) {
                        _SetPos(index);
                        return true;
                    }
                    if (match)
                        --open;
                } else if (cell == KWZ_CH_FIELDEND && fieldID != 0 && zOrder == 0 &&
                           CPlvFieldEnd(*static_cast<CPlvPara*>(para)->_GetCtrlCh(index))._GetFieldID() == fieldID) {
                    ++open;
                }
                if (index == 0)
                    break;
                index = para->_GetPrevPos(index);
            }
        }
        _SetPos(0);
        if (!_PrevPara())
            return false;
    }
}

// Tries the begins before the position, nearest first, and takes the first whose end is not before
// the position. Only on success does this position move to the begin and end get its value.
CPlvFieldCtrl* CPlvListPos::_GetEnclosingField(CPlvListPos* end, uint32_t fieldID)
{
    if (_IsNull())
        return nullptr;
    m_pList->_UpdateParaInfo();
    if (!_GetPara()->_GetInField())
        return nullptr;
    CPlvListPos begin = *this;
    while (begin._FindFieldBegin(fieldID, 0)) {
        CPlvFieldCtrl* field = PlvFieldBeginAt(begin._GetPara(), begin._GetPos());
        if (field == nullptr)
            return nullptr;
        CPlvListPos fieldEnd = begin;
        // A begin without a matching end stops the whole search; begins further out are not tried.
        if (!fieldEnd._FindFieldEnd(field->_GetCtrlID(), field->_GetZOrder()))
            return nullptr;
        // A field from 0 to 20 does not hold position 40, so the loop goes on to an earlier begin.
        // Standing on the end itself counts as inside.
        if (begin <= *this && *this <= fieldEnd) {
            *this = begin;
            if (end != nullptr)
                *end = fieldEnd;
            return field;
        }
    }
    return nullptr;
}

bool CPlvListPos::_GetFieldRange(CPlvFieldCtrl* field, CPlvListPos& end)
{
    if (field == nullptr || !_SetCtrlPos(field))
        return false;
    // The search starts from the begin itself, so that an end right after it (an empty
    // result) is found.
    end = *this;
    // The position moves from the begin to the field's first content cell. It has moved even when
    // no end is then found.
    _Next();
    return end._FindFieldEnd(field->_GetCtrlID(), field->_GetZOrder());
}

bool CPlvListPos::_IsFieldTextChanged(const CPlvListPos& end, std::wstring_view text) const
{
    // A null position, an end in another paragraph or an end before the start counts as changed,
    // so what follows compares cells of one paragraph only.
    if (_IsNull() || end._GetPara() != _GetPara() || end._GetPos() < _GetPos())
        return true;
    // Lengths are compared in cells against the text's units: positions 10 and 15 can match only a
    // text of five units.
    if (end._GetPos() - _GetPos() != text.size())
        return true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (_GetPara()->_GetChar(_GetPos() + static_cast<uint32_t>(i)) != static_cast<uint32_t>(text[i]))
            return true;
    }
    return false;
}

namespace {

// Hands every cell group from the position up to end (paragraph, index), paragraph by
// paragraph in the position's list, to test; true as soon as test is.
template <class Test>
bool AnyGroup(const CPlvListPos& from, const CPlvListPos& end, Test test)
{
    if (from._IsNull() || end._GetList() != from._GetList())
        return false;
    auto* para = static_cast<CPlvPara*>(from._GetPara());
    uint32_t index = from._GetPos();
    for (;;) {
        // end is exclusive: in its own paragraph the groups stop before it, and in the paragraphs
        // ahead of it they run to the last cell.
        const uint32_t stop = para == end._GetPara() ? end._GetPos() : para->_GetCharCount();
        for (; index < stop; index = para->_GetNextPos(index))
            if (test(para, index))
                return true;
        // The head test ends the walk at the list's last paragraph if end's paragraph is never
        // met.
        if (para == end._GetPara() || para->_GetNext() == from._GetList()->_GetHeadPara())
            return false;
        para = static_cast<CPlvPara*>(para->_GetNext());
        index = 0;
    }
}

}  // namespace

bool CPlvListPos::_IsCharShapeChanged(const CPlvListPos& end) const
{
    // At the paragraph's end there is no first character whose shape the others could be compared
    // with.
    if (_IsNull() || _GetPos() >= _GetPara()->_GetCharCount())
        return false;
    // The shape table keeps one entry for equal shapes: equal ids are equal shapes.
    const uint32_t id = _GetPara()->_GetCharShapeID(_GetPos());
    return AnyGroup(*this, end, [id](CPlvPara* para, uint32_t index) { return para->_GetCharShapeID(index) != id; });
}

bool CPlvListPos::_IsFieldStyleMissing(const CPlvListPos& end, uint32_t style, uint32_t linkAttr) const
{
    return AnyGroup(*this, end, [style, linkAttr](CPlvPara* para, uint32_t index) {
        const CPlvCharShape* shape = para->_GetCharShape(index);
        // A character without a shape counts as lacking the style here, while _HasCharShapeOfKind
        // does not count it as having one.
        return shape == nullptr || PlvIsFieldStyleMissing(style, *shape, linkAttr);
    });
}

bool CPlvListPos::_HasCharShapeOfKind(const CPlvListPos& end, uint32_t kind, uint32_t linkAttr) const
{
    if (kind != PLVFIELD_STYLE_HYPERLINK && kind != PLVFIELD_STYLE_RED && kind != PLVFIELD_STYLE_BLUE)
        return false;
    return AnyGroup(*this, end, [kind, linkAttr](CPlvPara* para, uint32_t index) {
        const CPlvCharShape* shape = para->_GetCharShape(index);
        return shape != nullptr && !PlvIsFieldStyleMissing(kind, *shape, linkAttr);
    });
}

// Only the innermost field around the position is looked at: a fixed field outside one that is not
// fixed gives null.
CPlvFieldCtrl* CPlvListPos::_GetFixedField(CPlvListPos& begin, CPlvListPos& end) const
{
    begin = *this;
    CPlvFieldCtrl* field = begin._GetEnclosingField(&end, 0);
    return field != nullptr && field->_GetFixed() ? field : nullptr;
}

void CPlvListPos::_MoveToFieldEnd()
{
    CPlvListPos begin;
    CPlvListPos end;
    if (_GetFixedField(begin, end) == nullptr)
        return;
    *this = end;
    // One more step takes the position from the field's end to behind it, so the caret comes to
    // rest outside the fixed field.
    _Next();
}

void CPlvListPos::_MoveToFieldBegin()
{
    CPlvListPos begin;
    CPlvListPos end;
    if (_GetFixedField(begin, end) != nullptr)
        *this = begin;
}

// ---- Steps -----------------------------------------------------------------------------------------

bool CPlvListPos::_NextPara()
{
    // The last paragraph's next is the head again, so without this test a step forward would wrap
    // to the list's start.
    if (_IsNull() || _IsLast())
        return false;
    CKwzParaPos::_Set(_GetPara()->_GetNext(), 0);
    return true;
}

bool CPlvListPos::_PrevPara()
{
    if (_IsNull() || _IsHead())
        return false;
    // Going back enters the previous paragraph at its end, so repeated steps visit the cells in
    // reverse order.
    CKwzParaPos::_SetEndPos(_GetPara()->_GetPrev());
    return true;
}

bool CPlvListPos::_Next()
{
    return (!_IsNull() && _NextPos()) || _NextPara();
}

bool CPlvListPos::_Prev()
{
    return (!_IsNull() && _PrevPos()) || _PrevPara();
}

// Moves at least one step and on until a caret stop or the paragraph's caret end. False means that
// nothing moved, which is what lets _CaretNext try the next paragraph.
bool CPlvListPos::_CaretNextPos(bool stopAtCtrls)
{
    if (_IsNull() || _GetPos() >= _GetCaretEnd())
        return false;
    CKwzPara* para = _GetPara();
    do {
        _NextPos();
        _MoveToFieldEnd();
    } while (_GetPara() == para && _GetPos() < _GetCaretEnd() && !_IsCaretStop(stopAtCtrls));
    return true;
}

bool CPlvListPos::_CaretPrevPos(bool stopAtCtrls)
{
    if (_IsNull() || _GetPos() <= _GetCaretBegin(stopAtCtrls))
        return false;
    CKwzPara* para = _GetPara();
    do {
        _PrevPos();
        _MoveToFieldBegin();
    } while (_GetPara() == para && !_IsBufBegin() && !_IsCaretStop(stopAtCtrls));
    return true;
}

bool CPlvListPos::_CaretNextPara(bool stopAtCtrls)
{
    if (_IsNull() || _IsLast())
        return false;
    CKwzParaPos::_Set(_GetPara()->_GetNext(), 0);
    _SetPos(_GetCaretBegin(stopAtCtrls));
    return true;
}

bool CPlvListPos::_CaretPrevPara(bool)
{
    return _PrevPara();
}

bool CPlvListPos::_CaretNext(bool stopAtCtrls)
{
    return _CaretNextPos(stopAtCtrls) || _CaretNextPara(stopAtCtrls);
}

bool CPlvListPos::_CaretPrev(bool stopAtCtrls)
{
    return _CaretPrevPos(stopAtCtrls) || _CaretPrevPara(stopAtCtrls);
}

// Returns true when the position had to move: one beyond the caret end is pulled back to it, and
// one that is no caret stop goes forward to the next.
bool CPlvListPos::_AdjustCaretPos(bool stopAtCtrls)
{
    if (_IsNull() || _GetPara() == nullptr)
        return false;
    if (_GetPos() > _GetCaretEnd()) {
        _SetPos(_GetCaretEnd());
        return true;
    }
    if (_IsCaretStop(stopAtCtrls))
        return false;
    return _CaretNextPos(stopAtCtrls);
}

bool CPlvListPos::_SetCaretLocatable(bool atEnd, CPlvList* list, bool stopAtCtrls)
{
    if (atEnd)
        _SetCaretEnd(list, stopAtCtrls);
    else
        _SetCaretBegin(list, stopAtCtrls);
    _AdjustCaretPos(stopAtCtrls);
    return true;
}

// ---- Enclosing controls ----------------------------------------------------------------------------

int CPlvListPos::_GetCtrlPosChain(CPlvListPos* chain, uint32_t flags) const
{
    // Collects the places of the controls around the position, from the inside out, until a list
    // has no parent control or its control has no place. The caller's array must have room for
    // PLV_LISTCTRLCHAIN_MAX entries; a deeper nesting gives -1.
    int count = 0;
    if ((flags & PLV_LISTCTRLCHAIN_SELF) != 0)
        chain[count++] = *this;
    CPlvListPos at = *this;
    for (;;) {
        CPlvCtrl* ctrl = at.m_pList != nullptr ? at.m_pList->_GetParentCtrl() : nullptr;
        CPlvListPos up;
        if (ctrl == nullptr || !up._SetCtrlPos(ctrl))
            break;
        if (count == PLV_LISTCTRLCHAIN_MAX)
            return -1;
        chain[count++] = up;
        at = up;
    }
    // The chain was gathered innermost first; unless the caller wants that order it is reversed,
    // so that entry 0 is the outermost control.
    if ((flags & PLV_LISTCTRLCHAIN_INNER_FIRST) == 0)
        for (int i = 0, j = count - 1; i < j; ++i, --j)
            std::swap(chain[i], chain[j]);
    return count;
}

bool CPlvListPos::_SetCtrlPosLevel(CPlvCtrl* ctrl, int mode)
{
    CPlvListPos place;
    if (ctrl == nullptr || !place._SetCtrlPos(ctrl))
        return false;
    CPlvListPos chain[PLV_LISTCTRLCHAIN_MAX];
    int count = 0;
    if (mode != PLV_CTRLPOSLEVEL_OWN) {
        count = place._GetCtrlPosChain(chain, PLV_LISTCTRLCHAIN_INNER_FIRST);
        // Nesting too deep for the chain fails here, before this position has been touched.
        if (count < 0)
            return false;
    }
    *this = place;
    if (count == 0)
        return true;
    // The chain was asked for innermost first, so its last entry is the outermost control.
    if (mode == PLV_CTRLPOSLEVEL_OUTERMOST) {
        *this = chain[count - 1];
    } else if (mode == PLV_CTRLPOSLEVEL_TOPLEVEL && !m_pList->_IsTopLevelList()) {
        // The nearest enclosing control in a top-level list is taken. If there is none the
        // position stays null, though the method still returns true.
        _Clear();
        for (int i = 0; i < count; ++i) {
            if (chain[i].m_pList->_IsTopLevelList()) {
                *this = chain[i];
                break;
            }
        }
    }
    return true;
}

// Goes to the control's place as seen from list: its own if it stands there, or that of the
// enclosing control that does. If neither is found the position stays at the control's own place,
// so true does not mean that list was reached.
bool CPlvListPos::_SetCtrlPosInList(CPlvCtrl* ctrl, const CPlvList* list)
{
    CPlvListPos place;
    if (ctrl == nullptr || !place._SetCtrlPos(ctrl))
        return false;
    *this = place;
    if (m_pList == list)
        return true;
    CPlvListPos chain[PLV_LISTCTRLCHAIN_MAX];
    const int count = place._GetCtrlPosChain(chain, PLV_LISTCTRLCHAIN_INNER_FIRST);
    for (int i = 0; i < count; ++i) {
        if (chain[i].m_pList == list) {
            *this = chain[i];
            break;
        }
    }
    return true;
}

CKwzParaPos CPlvListPos::_GetTopLevelParaPos() const
{
    CPlvListPos chain[PLV_LISTCTRLCHAIN_MAX];
    const int count = _GetCtrlPosChain(chain, 0);
    // Entry 0 is the outermost control. Text that is not nested, or is nested too deep for the
    // chain, gives its own place.
    const CPlvListPos& outer = count > 0 ? chain[0] : *this;
    return CKwzParaPos(outer._GetPara(), outer._GetPos());
}

// ---- Adjusting -------------------------------------------------------------------------------------

bool CPlvListPos::_DoTextAdjusting(int kind, const CKwzParaPos& at, uint32_t count)
{
    // A position at or before the edit stays. With an edit at 10 of 5 cells, position 12 becomes
    // 17 after an insertion and 10 after a deletion, while 20 becomes 15 after a deletion. The sum
    // with count is made in 64 bits so that it cannot wrap.
    const uint32_t index = _GetPos();
    const uint32_t from = at._GetPos();
    if (index <= from)
        return false;
    if (kind == PLVTEXTADJUST_INSERTED)
        _SetPos(index + count);
    else
        _SetPos(uint64_t{index} < uint64_t{from} + count ? from : index - count);
    return true;
}

bool CPlvListPos::_DoSplitAdjusting(const CKwzParaPos& at)
{
    if (_GetPos() < at._GetPos())
        return false;
    // With a split at 20, position 30 becomes 10 in the paragraph that follows, and position 20
    // becomes its start. The new paragraph must already be in the ring.
    CKwzParaPos::_Set(at._GetPara()->_GetNext(), _GetPos() - at._GetPos());
    return true;
}

bool CPlvListPos::_DoLinkAdjusting(const CKwzParaPos& at, uint32_t removed)
{
    // Cells of the joined paragraph continue from the join: with the join at 50 and 3 cells
    // removed, position 7 becomes 54. A sum smaller than removed falls back to the join itself.
    const uint64_t index = uint64_t{_GetPos()} + at._GetPos();
    CKwzParaPos::_Set(at._GetPara(), static_cast<uint32_t>(index >= removed ? index - removed : at._GetPos()));
    return true;
}

// Must run while the paragraphs to be deleted are still in the ring, since it reads their numbers
// and steps over them to find the one behind.
bool CPlvListPos::_DoDeleteAdjusting(const CKwzParaPos& first, uint32_t count)
{
    m_pList->_UpdateParaInfo();
    const uint32_t number = _GetPara()->_GetParaNum();
    const uint32_t firstNumber = first._GetPara()->_GetParaNum();
    // With first number 4 and count 3, paragraphs 4, 5 and 6 are hit; a position in any other
    // keeps its place.
    if (number < firstNumber || uint64_t{number} >= uint64_t{firstNumber} + count)
        return false;
    // The paragraph after the deleted ones; when they run to the list's end, the end of
    // the one before them, and no place at all when the whole list goes.
    CKwzPara* after = first._GetPara();
    for (uint32_t i = 0; i < count && after != nullptr; ++i)
        after = after->_IsLast() ? nullptr : after->_GetNext();
    if (after != nullptr)
        CKwzParaPos::_Set(after, 0);
    else if (!first._GetPara()->_IsHead())
        CKwzParaPos::_SetEndPos(first._GetPara()->_GetPrev());
    else
        _Clear();
    return true;
}

// Carries a stored position across one edit at the given place and returns true when the edit
// affected it. What the edit does depends on whether the position is in the edited list itself or
// in text nested below it.
bool CPlvListPos::_DoAdjusting(int kind, const CPlvListPos& at, uint32_t count)
{
    if (kind == PLVTEXTADJUST_SET_WHEN_NULL) {
        if (!_IsNull())
            return false;
        *this = at;
        return true;
    }
    if (_IsNull() || at._IsNull())
        return false;
    const bool same = m_pList == at.m_pList;
    // An edit reaches a position in a different list only when that list lies somewhere inside the
    // edited one.
    if (!same && (m_pList->_IsTopLevelList() || !m_pList->_IsChildOf(at.m_pList)))
        return false;
    if (kind == PLVTEXTADJUST_LIST_REPLACED) {
        CPlvCtrl* owner = at.m_pList->_GetParentCtrl();
        // The old text is gone, so the position moves out to the control that holds the list, or
        // becomes null if that has no place.
        if (owner == nullptr || !_SetCtrlPos(owner))
            _Clear();
        return true;
    }
    if (kind == PLVTEXTADJUST_LIST_REMOVED) {
        _Clear();
        return true;
    }
    if (same) {
        const bool samePara = _GetPara() == at._GetPara();
        switch (kind) {
            case PLVTEXTADJUST_INSERTED:
            case PLVTEXTADJUST_DELETED:
            case PLVTEXTADJUST_DELETED2: return samePara && _DoTextAdjusting(kind, at, count);
            case PLVTEXTADJUST_SPLIT: return samePara && _DoSplitAdjusting(at);
            case PLVTEXTADJUST_JOINED:
                // The list's ring decides what is last: paragraph numbers are stale
                // right after a split.
                return !at._IsLast() && _GetPara() == at._GetPara()->_GetNext() && _DoLinkAdjusting(at, count);
            case PLVTEXTADJUST_PARAS_DELETED: return _DoDeleteAdjusting(at, count);
            default: return false;
        }
    }
    // Nested positions count from their own list, so insertions, splits and joins in the outer
    // text leave them as they are. Only a deletion can take away the control that holds them.
    if (kind != PLVTEXTADJUST_DELETED && kind != PLVTEXTADJUST_DELETED2 && kind != PLVTEXTADJUST_PARAS_DELETED)
        return false;
    // Nested text: what counts is the place of the control that holds it in the edited list.
    CPlvListPos chain[PLV_LISTCTRLCHAIN_MAX];
    // Nesting too deep for the chain gives -1; the loop is then skipped and the position stays.
    const int length = _GetCtrlPosChain(chain, 0);
    for (int i = 0; i < length; ++i) {
        CPlvListPos holder = chain[i];
        if (holder.m_pList != at.m_pList)
            continue;
        if (kind == PLVTEXTADJUST_PARAS_DELETED) {
            if (!holder._DoDeleteAdjusting(at, count))
                return false;
            *this = holder;
            return true;
        }
        // The holding control is gone when its cell lies in the deleted run. For a deletion of 5
        // cells at 10 that is cells 10 to 14, and the nested position then collapses to the place
        // of the edit.
        if (holder._GetPara() != at._GetPara() || holder._GetPos() < at._GetPos() ||
            uint64_t{holder._GetPos()} >= uint64_t{at._GetPos()} + count)
            return false;
        *this = at;
        return true;
    }
    return false;
}

bool CPlvListPos::operator<(const CPlvListPos& other) const
{
    if (m_pList == other.m_pList)
        return PlvCompareParaPos(*this, other) < 0;
    if (m_pList == nullptr || other.m_pList == nullptr)
        return false;
    // Between two lists the order is that of their ids, so it follows the numbering of the last
    // link pass.
    return m_pList->_GetListID() < other.m_pList->_GetListID();
}

bool PLVTEXTSEL::_IsListSel() const
{
    // A selection may be made backwards, so the two ends are put in order before the tests.
    const CPlvListPos& first = end < start ? end : start;
    const CPlvListPos& last = end < start ? start : end;
    CPlvList* list = first._GetList();
    if (list == nullptr || last._GetList() != list || first._GetPara() == nullptr || last._GetPara() == nullptr)
        return false;
    return first._IsHead() && first._GetPos() <= first._GetCaretBegin(false) && last._IsLast() && last._IsCaretEnd();
}

bool PLVTEXTSEL::_ExpandListSel()
{
    if (!_IsListSel())
        return false;
    // The later end stands at the last paragraph's end cell already.
    CPlvListPos& first = end < start ? end : start;
    const uint32_t begin = first._GetPara()->_GetBufBegin();
    if (first._GetPos() <= begin)
        return false;
    // Takes in the cells between the paragraph's first text position and the caret's first stop,
    // which a caret cannot reach itself.
    first._SetPos(begin);
    return true;
}

// Counts cell groups, with one more for each paragraph end crossed. From the start of a paragraph
// of 3 groups to behind the second group of the next, the count is 3 + 1 + 2 = 6.
int64_t PlvCountListChars(const CPlvListPos& begin, const CPlvListPos& end, bool* reached)
{
    int64_t count = 0;
    CPlvListPos walk = begin;
    while (walk._GetPara() != end._GetPara()) {
        while (!walk._IsEndPos() && walk._NextPos())
            ++count;
        ++count;
        // The list ended before end's paragraph was met: the count so far is returned and reached
        // is false.
        if (!walk._NextPara()) {
            if (reached != nullptr)
                *reached = false;
            return count;
        }
    }
    while (walk._GetPos() < end._GetPos() && walk._NextPos())
        ++count;
    if (reached != nullptr)
        *reached = true;
    return count;
}
