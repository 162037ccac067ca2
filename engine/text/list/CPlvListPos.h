// A position in the text of a map: a text list, a paragraph of it and a cell index;
// and a text selection, the two list positions it runs between. Positions borrow what
// they name and are repaired after every edit (_DoAdjusting).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/field/PlvFieldEnds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzParaPos.h"
#include "engine/text/para/CPlvPara.h"

class CKwzPara;
class CPlvList;

// A text position as stored records keep it: the list's id (-1 for no text), the
// paragraph's number in its list, the cell index and flags (bit 0: at a line's end).
struct tagPLVTEXTPOS {
    int32_t m_listID = -1;
    uint32_t m_paraNum = 0;
    uint32_t m_index = 0;
    uint32_t m_flags = 0;
};

// The same place keyed by the list's GUID (the optional form of saved selections).
struct PLVTEXTUUIDPOS {
    _GUID m_listUUID{};
    uint32_t m_paraNum = 0;
    uint32_t m_index = 0;
    uint32_t m_flags = 0;
};

// PlvListPosFromTextPos flags: the record's place exactly (the strict form, which fails for a
// record whose list or paragraph is gone); the paragraph's end allowed; only the record's
// list brought up to date, not the paragraph information of the map's other lists (a run
// of many records that each read their own list alone).
inline constexpr uint32_t PLVTEXTPOS_EXACT = 0x1;
inline constexpr uint32_t PLVTEXTPOS_END = 0x2;
inline constexpr uint32_t PLVTEXTPOS_OWN_LIST = 0x4;

// The most places an enclosing-control chain of a list position holds.
inline constexpr int PLV_LISTCTRLCHAIN_MAX = 42;
// _GetCtrlPosChain flags: the position itself first; innermost entry first.
inline constexpr uint32_t PLV_LISTCTRLCHAIN_SELF = 0x1;
inline constexpr uint32_t PLV_LISTCTRLCHAIN_INNER_FIRST = 0x2;

// _SetCtrlPosLevel modes: the control's own place; the nearest enclosing place in a
// top-level list; the outermost enclosing place.
inline constexpr int PLV_CTRLPOSLEVEL_OWN = 0;
inline constexpr int PLV_CTRLPOSLEVEL_TOPLEVEL = 1;
inline constexpr int PLV_CTRLPOSLEVEL_OUTERMOST = 2;

// Text edit kinds that stored positions are adjusted for (_DoAdjusting): cells inserted;
// cells deleted (two forms); a paragraph split; two paragraphs joined; paragraphs
// deleted; a list replaced; a list removed; restore a null position.
inline constexpr int PLVTEXTADJUST_INSERTED = 0;
inline constexpr int PLVTEXTADJUST_DELETED = 1;
inline constexpr int PLVTEXTADJUST_DELETED2 = 2;
inline constexpr int PLVTEXTADJUST_SPLIT = 3;
inline constexpr int PLVTEXTADJUST_JOINED = 4;
inline constexpr int PLVTEXTADJUST_PARAS_DELETED = 5;
inline constexpr int PLVTEXTADJUST_LIST_REPLACED = 6;
inline constexpr int PLVTEXTADJUST_LIST_REMOVED = 7;
inline constexpr int PLVTEXTADJUST_SET_WHEN_NULL = 8;

class CPlvColDef;
class CPlvFieldCtrl;

class CPlvListPos : public CKwzParaPos {
public:
    CPlvListPos() = default;
    CPlvListPos(CPlvList* list, CKwzPara* para, uint32_t index) : CKwzParaPos(para, index), m_pList(list) {}

    void _Set(CPlvList* list, CKwzPara* para, uint32_t index)
    {
        m_pList = list;
        CKwzParaPos::_Set(para, index);
    }
    // The paragraph position in the list; the list kept.
    void _Set(const CKwzParaPos& pos) { CKwzParaPos::_Set(pos._GetPara(), pos._GetPos()); }
    void _Clear() { _Set(nullptr, nullptr, 0); }
    bool _IsNull() const { return m_pList == nullptr; }
    CPlvList* _GetList() const { return m_pList; }

    // The list (kept when null is passed), then: its head paragraph at index 0; at its
    // buffer begin; its last paragraph at the paragraph-end cell; at the cell count. A
    // list without paragraphs clears the position.
    void _SetHeadPos(CPlvList* list);
    void _SetBufBegin(CPlvList* list);
    void _SetEndPos(CPlvList* list);
    void _SetLastPos(CPlvList* list);
    // The head paragraph at its first caret stop; the last paragraph at its caret end.
    void _SetCaretBegin(CPlvList* list, bool stopAtCtrls);
    void _SetCaretEnd(CPlvList* list, bool stopAtCtrls);

    // The place where the control stands in text; false, nothing changed, for a control
    // in no paragraph.
    bool _SetCtrlPos(CPlvCtrl* ctrl)
    {
        auto* para = static_cast<CPlvPara*>(ctrl->_GetAnchorPara());
        const int64_t index = para != nullptr ? para->_FindCtrlPos(ctrl) : -1;
        if (index < 0)
            return false;
        _Set(ctrl->_GetAnchorList(), para, static_cast<uint32_t>(index));
        return true;
    }
    // The record of the position, with the list's id and the paragraph's number as the
    // map's last link update gave them; nothing for a position in no list.
    void _ToTextPos(tagPLVTEXTPOS& record) const
    {
        if (m_pList == nullptr || _GetPara() == nullptr)
            return;
        record.m_listID = static_cast<int32_t>(m_pList->_GetListID());
        record.m_paraNum = _GetPara()->_GetParaNum();
        record.m_index = _GetPos();
        record.m_flags = 0;
    }
    // The layout of the position's list is invalid from the position on; with propagate
    // the lists that hold it hear of it too.
    void _InvalidatePos(CPlvList* target, bool propagate) const
    {
        if (m_pList != nullptr)
            m_pList->_InvalidateFrom(_GetPara(), _GetPos(), target, true, propagate);
    }
    // Moves from a field's begin to its end: the field end of the id and z-order, nested
    // fields of the same id passed over. False, the position unchanged, when none
    // follows in the list.
    bool _FindFieldEnd(uint32_t fieldID, uint32_t zOrder)
    {
        CKwzPara* para = _GetPara();
        uint32_t index = _GetPos();
        if (para == nullptr || !PlvFindFieldEnd(para, index, fieldID, zOrder))
            return false;
        CKwzParaPos::_Set(para, index);
        return true;
    }
    // Backwards from the cell before the position to a field begin: of the id and
    // z-order; of the id at the nesting level of the start (z-order 0); of any id (both
    // 0). Only paragraphs that lie in a field are searched; false, the position where the
    // search stopped, when none is found.
    bool _FindFieldBegin(uint32_t fieldID, uint32_t zOrder);
    // The innermost field (of the id; any with 0) whose begin and end enclose the
    // position: the position moves to its begin and end, when given, receives its end.
    // Null, the position unchanged, when no field encloses it.
    CPlvFieldCtrl* _GetEnclosingField(CPlvListPos* end, uint32_t fieldID);
    // The text of the field: the position moves just after its begin and end receives the
    // place of its end. False for a field in no text; false too, end where the search
    // stopped, when its end is missing.
    bool _GetFieldRange(CPlvFieldCtrl* field, CPlvListPos& end);
    // Whether the cells from the position up to end no longer spell the text exactly: end
    // in another paragraph, or a stretch of another length or with another cell.
    bool _IsFieldTextChanged(const CPlvListPos& end, std::wstring_view text) const;
    // Whether a cell group from the position up to end (in the position's list) has
    // another character shape than the group at the position.
    bool _IsCharShapeChanged(const CPlvListPos& end) const;
    // Whether a cell group from the position up to end lacks the look of a field style
    // (PLVFIELD_STYLE_*) for the link attribute.
    bool _IsFieldStyleMissing(const CPlvListPos& end, uint32_t style, uint32_t linkAttr) const;
    // Whether a cell group from the position up to end has the look of a field style
    // (PLVFIELD_STYLE_*) for the link attribute; false for any other kind.
    bool _HasCharShapeOfKind(const CPlvListPos& end, uint32_t kind, uint32_t linkAttr) const;

    // ---- Queries ----------------------------------------------------------------------
    // The column definition of the position's section.
    CPlvColDef* _GetColDef() const { return m_pList->_GetColDef(_GetPara()); }
    bool _IsEditable() const { return m_pList->_IsEditablePos(_GetPara(), _GetPos()); }
    // Every list position can hold the caret.
    bool _IsLocatable() const { return true; }
    // The column descriptor holding the position (see CPlvList::_SearchColDes) and its
    // page and line there.
    int32_t _FindPage(int32_t* page, int32_t* line) const { return m_pList->_SearchColDes(*this, page, line); }
    bool _IsHead() const { return _GetPara() == m_pList->_GetHeadPara(); }
    bool _IsLast() const { return _GetPara() == m_pList->_GetLastPara(); }
    bool _IsLastParaPos() const { return _IsLast() && _IsLastPos(); }
    bool _IsCaretBegin(bool stopAtCtrls) const { return _GetPos() <= _GetCaretBegin(stopAtCtrls); }
    bool _IsCaretEnd() const { return _GetPos() >= _GetCaretEnd(); }
    bool _IsHeadParaCaretBegin(bool stopAtCtrls) const { return _IsHead() && _IsCaretBegin(stopAtCtrls); }
    bool _IsLastParaCaretEnd() const { return _IsLast() && _IsCaretEnd(); }

    // ---- Steps (true when the position moved) -----------------------------------------
    // One character, else to the next paragraph at index 0 / the previous one at its
    // paragraph-end cell.
    bool _Next();
    bool _Prev();
    bool _NextPara();
    bool _PrevPara();
    // Caret steps: from caret stop to caret stop (with stopAtCtrls inline controls are
    // stops), over whole 8-cell controls and past fixed fields (forwards to the first stop
    // after the field's end, backwards onto its begin). The Pos forms stay in the
    // paragraph; the Para forms move to the next paragraph's caret begin / the previous
    // one's caret end.
    bool _CaretNextPos(bool stopAtCtrls);
    bool _CaretPrevPos(bool stopAtCtrls);
    bool _CaretNextPara(bool stopAtCtrls);
    bool _CaretPrevPara(bool stopAtCtrls);
    bool _CaretNext(bool stopAtCtrls);
    bool _CaretPrev(bool stopAtCtrls);
    // Moves a position off a place the caret cannot take: past the caret end to it, else
    // forwards to the next caret stop. True when it moved.
    bool _AdjustCaretPos(bool stopAtCtrls);
    // The list's caret end or caret begin, on a caret stop. Always true.
    bool _SetCaretLocatable(bool atEnd, CPlvList* list, bool stopAtCtrls);

    // ---- Words and editable text (CPlvListPosWords.cpp) --------------------------------
    // To the start of the next word: past the word at the position, then past the spaces
    // after it (a tab right at the position alone is stepped over). With withinPara the
    // moves stay in the paragraph; with ctrlsEndSpaces a control after a word ends the
    // spaces. True when the position moved.
    bool _NextWord(bool withinPara, bool stopAtCtrls, bool ctrlsEndSpaces);
    // To the start of the previous word (a tab before it is a word of its own).
    bool _PrevWord(bool withinPara, bool stopAtCtrls);
    // Back to the start / on to the end of the word at the position, in its paragraph.
    bool _WordBegin(bool stopAtCtrls);
    bool _WordEnd(bool stopAtCtrls);
    // Onto a caret stop; every list position is locatable.
    bool _MakeLocatable(bool backward, bool ctrlMarks, bool samePara);
    // One step through text that may hold editable fields: a caret stop in a paragraph
    // with field marks, else a whole paragraph.
    bool _StepEditable(bool backward);
    // The editable field enclosing the position, the position moved to its begin and its
    // end into end; null, outside fields or when no enclosing field is editable.
    CPlvFieldCtrl* _FindEditableField(CKwzParaPos* end);
    // This position being the fixed end of a selection on a protected sheet, the other
    // end is clipped before the first place that may not be edited (mode 1 in the low four
    // bits: one caret stop back towards this end; any other mode fails there). False when
    // the ends lie in different lists or the clip fails.
    bool _ClipToEditable(uint32_t mode, CPlvListPos& other, bool protectedSheet) const;
    // Whether every place from this position up to other may be edited; the position is
    // walked to the first one that may not.
    bool _IsRangeEditable(const CPlvListPos& other, bool protectedSheet);
    // At a field begin: its end is missing; at a field end: its begin is missing (matched
    // by field id and z-order). False on any other cell.
    bool _IsUnmatchedFieldMark() const;
    // The fixed field enclosing the position when it begins and ends in one paragraph and
    // is not dirty, its end into end; null otherwise.
    CPlvFieldCtrl* _GetFixedField(CPlvListPos* end) const;

    // ---- Enclosing controls -----------------------------------------------------------
    // The places of the controls that enclose the position, each in the list that holds
    // the control, outermost first (PLV_LISTCTRLCHAIN_ flags change that and put the
    // position itself first). chain holds PLV_LISTCTRLCHAIN_MAX entries; -1 when the
    // climb needs more, else the count.
    int _GetCtrlPosChain(CPlvListPos* chain, uint32_t flags) const;
    // The control's place, then by mode (PLV_CTRLPOSLEVEL_): nothing more; the nearest
    // enclosing place in a top-level list (the position cleared when none is); the
    // outermost enclosing place. False, nothing changed, for a control in no text or a
    // chain too deep.
    bool _SetCtrlPosLevel(CPlvCtrl* ctrl, int mode);
    // The control's place, or the enclosing place that lies in list when that place is
    // not in it (the control's place when none is).
    bool _SetCtrlPosInList(CPlvCtrl* ctrl, const CPlvList* list);
    // The paragraph position of the outermost control enclosing the position; the
    // position's own without one.
    CKwzParaPos _GetTopLevelParaPos() const;

    // ---- Adjusting after an edit ------------------------------------------------------
    // Repairs the position for an edit of kind PLVTEXTADJUST_ at at with count cells (or
    // paragraphs); true when it changed. Insertions and splits are announced after the
    // edit, joins and paragraph deletions before the second paragraph goes.
    bool _DoAdjusting(int kind, const CPlvListPos& at, uint32_t count);
    // The rules inside one paragraph and list.
    bool _DoTextAdjusting(int kind, const CKwzParaPos& at, uint32_t count);
    bool _DoSplitAdjusting(const CKwzParaPos& at);
    bool _DoLinkAdjusting(const CKwzParaPos& at, uint32_t removed);
    bool _DoDeleteAdjusting(const CKwzParaPos& first, uint32_t count);

    // Same list: by paragraph position; different lists: by list id (not by reading
    // order). A null position orders against no other.
    bool operator==(const CPlvListPos& other) const
    {
        return m_pList == other.m_pList && _GetPara() == other._GetPara() && _GetPos() == other._GetPos();
    }
    bool operator!=(const CPlvListPos& other) const { return !(*this == other); }
    bool operator<(const CPlvListPos& other) const;
    bool operator>(const CPlvListPos& other) const { return other < *this; }
    bool operator<=(const CPlvListPos& other) const { return *this == other || *this < other; }
    bool operator>=(const CPlvListPos& other) const { return *this == other || other < *this; }

private:
    // The word test of the cell at the position.
    bool _IsWordChar(bool tabAsSpace) const;
    // Past an enclosing fixed field (forwards) or onto its begin (backwards).
    void _MoveToFieldEnd();
    void _MoveToFieldBegin();
    // The enclosing fixed field, its end into end; null when none.
    CPlvFieldCtrl* _GetFixedField(CPlvListPos& begin, CPlvListPos& end) const;

    CPlvList* m_pList = nullptr;
};

// One text selection: from its start to its end position (either may come first).
struct PLVTEXTSEL {
    CPlvListPos start;
    CPlvListPos end;

    // Whether it runs from the caret begin of its list's head paragraph (or before it)
    // to the caret end of the list's last paragraph.
    bool _IsListSel() const;
    // A whole-list selection reaches back to the head paragraph's buffer begin (the
    // cells before its caret begin); true when it moved.
    bool _ExpandListSel();
};

// The characters from begin up to end, a paragraph end counting as one. reached, when
// given, says whether the walk came to end's paragraph; the count stops where the
// paragraphs ran out otherwise.
int64_t PlvCountListChars(const CPlvListPos& begin, const CPlvListPos& end, bool* reached = nullptr);
