// The state a text list derives from its cells: paragraph numbers and field nesting,
// the list's place in its map's link pass, and which text positions may be edited.
#include "engine/text/list/CPlvList.h"

#include <array>

#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/KwzCharClass.h"

namespace {
// Field begins remembered while walking nested fields; ends deeper than this are
// never editable.
constexpr int kMaxFieldDepth = 32;
// _CtrlExistMask takes this mask to tell whether a paragraph holds a field cell of either kind, so
// the walks below read the cells of such paragraphs only.
constexpr uint32_t kFieldMask = (1u << KWZ_CH_FIELDBEGIN) | (1u << KWZ_CH_FIELDEND);

// The cast is unchecked: index must be the first cell of a field begin group, which the callers
// make sure of by testing the cell first.
CPlvFieldCtrl* FieldAt(CKwzPara* para, uint32_t index)
{
    return static_cast<CPlvFieldCtrl*>(static_cast<CPlvPara*>(para)->_GetCtrl(index));
}

bool IsEditableField(CKwzPara* para, uint32_t index)
{
    CPlvFieldCtrl* field = FieldAt(para, index);
    return field != nullptr && field->_GetEditable();
}

// The index after the end of the field whose begin group starts at index, searching
// forward through the ring from the group after the begin and honouring nested
// fields; null para out when the field has no end before the list's last cell.
bool FindFieldEnd(const CPlvList* list, CKwzPara* para, uint32_t beginIndex, CKwzPara*& endPara, uint32_t& endIndex)
{
    CKwzPara* head = list->_GetHeadPara();
    int depth = 0;
    // The search starts behind the begin's own group, or that begin would be counted as a nested
    // one and the wrong end would match.
    uint32_t i = beginIndex + KWZ_CTRL_CHAR_UNITS;
    for (;;) {
        for (; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
            const uint32_t cell = para->_GetChar(i);
            if (cell == KWZ_CH_FIELDBEGIN) {
                ++depth;
            } else if (cell == KWZ_CH_FIELDEND) {
                // An end met at depth 0 closes the field asked for. With begin A, begin B, end,
                // end and a search for A, B raises depth to 1, the first end lowers it to 0, and
                // the second end is the answer. endIndex is the first cell of that end's group.
                if (depth == 0) {
                    endPara = para;
                    endIndex = i;
                    return true;
                }
                --depth;
            }
        }
        para = para->_GetNext();
        // The paragraphs form a ring, so coming back to the head means that the last paragraph has
        // been read.
        if (para == head)
            return false;
        i = 0;
    }
}

// Whether position p (a paragraph and a cell index) lies before position q.
bool Before(const CKwzPara* pp, uint32_t pi, const CKwzPara* qp, uint32_t qi)
{
    if (pp == qp)
        return pi < qi;
    // Across paragraphs the order rests on their numbers, so _UpdateParaInfo must have run since
    // the last change to the list.
    return pp->_GetParaNum() < qp->_GetParaNum();
}
}  // namespace

// ---- Paragraph numbers and field nesting ---------------------------------------------------

void CPlvList::_SetEditableFieldState(bool on) const
{
    m_nListState = on ? (m_nListState | kStateEditableField) : (m_nListState & ~kStateEditableField);
}

// Runs only while the PARAINFO flag is set, so callers may ask for it before each use at little
// cost. One forward walk numbers the paragraphs, marks those touched by a field and copies each
// begin's editable state to its end. A second walk, backwards, follows only if begins were left
// open.
void CPlvList::_UpdateParaInfo() const
{
    if ((_GetUpdateFlags() & KWZ_LISTUPDATE_PARAINFO) == 0)
        return;
    const_cast<CPlvList*>(this)->_SetUpdateFlags(_GetUpdateFlags() & ~KWZ_LISTUPDATE_PARAINFO);
    CKwzPara* head = _GetHeadPara();
    if (head == nullptr)
        return;

    // depth is the number of fields open at the current cell. editable counts the editable begins
    // met so far and does not drop at their ends, since the list's state asks only whether there
    // is one.
    int depth = 0;
    int editable = 0;
    std::array<CPlvFieldCtrl*, kMaxFieldDepth> stack{};
    uint32_t number = 0;
    CKwzPara* para = head;
    do {
        para->_SetParaNum(number++);
        // A paragraph in the middle of a long field has no field cell of its own and is still in
        // the field, so the flag starts from the depth carried over from the paragraph before.
        bool inField = depth > 0;
        if (para->_CtrlExistMask(kFieldMask) != 0) {
            CPlvPara* plvPara = static_cast<CPlvPara*>(para);
            for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
                const uint32_t cell = para->_GetChar(i);
                if (cell == KWZ_CH_FIELDBEGIN) {
                    CPlvFieldCtrl* field = FieldAt(para, i);
                    // Begins past the 32nd level are not stored but still raise depth, so that
                    // their ends pair off correctly and the outer levels keep their own entries.
                    if (depth < kMaxFieldDepth)
                        stack[depth] = field;
                    ++depth;
                    if (field != nullptr && field->_GetEditable())
                        ++editable;
                    inField = true;
                } else if (cell == KWZ_CH_FIELDEND) {
                    CPlvFieldEnd end(*plvPara->_GetCtrlCh(i));
                    // An end without an open begin is marked not editable and leaves depth alone;
                    // going below zero would spoil the pairing of later fields and index the stack
                    // out of range.
                    if (depth == 0) {
                        end._SetEditable(false);
                        continue;
                    }
                    --depth;
                    const bool endEditable =
                        depth < kMaxFieldDepth && stack[depth] != nullptr && stack[depth]->_GetEditable();
                    end._SetEditable(endEditable);
                }
            }
        }
        para->_SetInField(inField);
        para = para->_GetNext();
    } while (para != head);
    _SetEditableFieldState(editable > 0);
    if (depth == 0)
        return;

    // Some begins have no end: the in-field flags come from the ends alone, walking
    // back, and an unmatched editable begin does not count.
    int open = 0;
    para = head->_GetPrev();
    for (;;) {
        bool inField = open > 0;
        if (para->_CtrlExistMask(kFieldMask) != 0) {
            // Walking back, the cell before i is the last cell of a group, and its code gives the
            // group's size. If that group took 8 cells, i would go from 20 to 12, its first cell.
            uint32_t i = para->_GetCharCount();
            while (i > 0) {
                const uint32_t cell = para->_GetChar(i - 1);
                const uint32_t size = KwzCellGroupSize(cell);
                i = i >= size ? i - size : 0;
                if (cell == KWZ_CH_FIELDEND) {
                    ++open;
                    inField = true;
                } else if (cell == KWZ_CH_FIELDBEGIN) {
                    // No end is waiting, so this begin is unmatched. For begin A, begin B, end:
                    // the end raises open to 1, B takes it back to 0, and A is found unmatched. If
                    // both are editable the count falls from 2 to 1.
                    if (open == 0) {
                        if (IsEditableField(para, i))
                            --editable;
                    } else {
                        --open;
                    }
                }
            }
        }
        // This replaces the flag of the forward walk, which had marked the paragraphs after an
        // unclosed begin as in a field up to the list's end.
        para->_SetInField(inField);
        if (para == head)
            break;
        para = para->_GetPrev();
    }
    _SetEditableFieldState(editable > 0);
}

// ---- The link pass ---------------------------------------------------------------------------

bool CPlvList::_UpdateCtrlLink(PLVCTRLLINKINFO* info)
{
    // The new stamp makes a CPlvListIdIndex built earlier walk the chain again, as this list's id
    // and neighbours are about to change.
    ++ChainStamp();
    // The id is taken before any nested list is visited, so ids follow the chain's order: if the
    // next id is 5, this list gets 5 and the first list inside it gets 6.
    m_nListID = info->m_nNextListID++;
    if (m_listUUID == _GUID{})
        m_listUUID = PlvCreateGUID();
    // The list joins at the chain's tail. Its next link stays null until the following list's pass
    // fills it in, so no link from an earlier pass survives.
    m_pNextList = nullptr;
    m_pPrevList = info->m_pLastList;
    if (m_pPrevList != nullptr)
        m_pPrevList->m_pNextList = this;
    info->m_pLastList = this;

    _UpdateParaInfo();
    // The nesting count is raised for as long as the controls and lists inside this one are
    // visited, and lowered again before the return; the two tests of nested must stay paired.
    const bool nested = _IsListAble(PLVLISTABLE_ANCHORHOST) == 0;
    if (nested)
        ++info->m_nNesting;

    CPlvRootNerveCtx* ctx = info->m_pCtx;
    CKwzPara* changePara = nullptr;
    uint32_t changeIndex = 0;
    CKwzPara* head = _GetHeadPara();
    CKwzPara* para = head;
    while (para != nullptr) {
        if (para->_CtrlExistMask(KWZ_CTRLMASK_OBJECT) != 0) {
            CPlvPara* plvPara = static_cast<CPlvPara*>(para);
            for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
                const uint32_t cell = para->_GetChar(i);
                if (cell >= 32)
                    continue;
                // Control codes below 32 are gathered here ahead of the object test, so the mask
                // also gets the codes of other controls that share a paragraph with an object.
                if (ctx != nullptr)
                    ctx->m_ctrlCodeMask |= 1u << cell;
                if (!KwzIsCtrlInMask(cell, KWZ_CTRLMASK_OBJECT))
                    continue;
                CPlvCtrl* ctrl = plvPara->_GetCtrl(i);
                if (ctrl == nullptr)
                    continue;
                // A control's id is validated only when the bit of its code is set in the change
                // flags. When that reports a change, the paragraph is laid out again from the
                // restart point, and the first such place in text order is kept for the whole
                // list.
                if (((info->m_nChangeFlags >> cell) & 1u) != 0 && ctrl->_ValidateID(info)) {
                    uint32_t line = 0;
                    const uint32_t restart = para->_GetRelayoutStart(i, line);
                    para->_Invalidate(restart);
                    if (changePara == nullptr) {
                        changePara = para;
                        changeIndex = restart;
                    }
                }
                // The chain of controls is rebuilt only when the pass has a root context; without
                // one the links and ids of the controls are left as they are.
                if (ctx != nullptr) {
                    ctrl->_SetNextLink(nullptr);
                    if (cell == KWZ_CH_FIELDBEGIN || cell == KWZ_CH_SHAPEOBJ) {
                        // Ids are settled before the control is linked in, so at this point
                        // linkHead and m_chainIDs cover only the controls ahead of it. _Joined
                        // must come after, when its id is final.
                        if (!PlvIsAssignedID(ctrl->_GetItemID()))
                            PlvValidateItemID(ctrl, ctx->m_linkHead, info->m_chainIDs);
                        if (!PlvIsAssignedID(ctrl->_GetCtrlSerial()))
                            PlvValidateCtrlSerial(ctrl);
                    }
                    if (ctx->m_linkHead == nullptr)
                        ctx->m_linkHead = ctrl;
                    ctrl->_SetPrevLink(ctx->m_linkTail);
                    if (ctx->m_linkTail != nullptr)
                        ctx->m_linkTail->_SetNextLink(ctrl);
                    ctx->m_linkTail = ctrl;
                    info->m_chainIDs._Joined(ctrl);
                }
                for (CPlvList* sub = ctrl->_GetFirstList(0); sub != nullptr; sub = ctrl->_GetNextList(sub, 0)) {
                    // The nested pass stands left of the && so that it runs for each sub list,
                    // even after a change has been noted. A change inside counts as one at the
                    // control's own cell in this list.
                    if (sub->_UpdateCtrlLink(info) && changePara == nullptr) {
                        changePara = para;
                        changeIndex = i;
                    }
                }
            }
        }
        para = para->_GetNext();
        if (para == head)
            break;
    }
    if (changePara != nullptr)
        _InvalidateFrom(changePara, changeIndex, this, false, true);
    if (nested)
        --info->m_nNesting;
    return changePara != nullptr;
}

// Links this list behind last and moves up the ids from here to the chain's end. With count 2, ids
// 7, 8, 9 become 9, 10, 11, which leaves 7 and 8 to the lists put in before.
void CPlvList::_FollowNewLists(CPlvList* last, uint32_t count)
{
    ++ChainStamp();
    m_pPrevList = last;
    if (last != nullptr)
        last->m_pNextList = this;
    for (CPlvList* list = this; list != nullptr; list = list->m_pNextList)
        list->m_nListID += count;
}

// ---- Editability -----------------------------------------------------------------------------

bool CPlvList::_IsEditableByParent() const
{
    // Only text held by a shape object can take its editability from outside: the question goes to
    // the place where the shape is anchored. _IsEditablePos there asks this method of its own list
    // in turn, so the answer may come from several levels up.
    CPlvCtrl* ctrl = _GetParentCtrl();
    if (ctrl == nullptr || ctrl->_GetCtrlCh() != KWZ_CH_SHAPEOBJ)
        return false;
    CPlvList* anchorList = ctrl->_GetAnchorList();
    CPlvPara* anchorPara = ctrl->_GetAnchorPara();
    if (anchorList == nullptr || anchorPara == nullptr || anchorList == this)
        return false;
    const int32_t index = anchorPara->_FindCtrlPos(ctrl);
    return index >= 0 && anchorList->_IsEditablePos(anchorPara, static_cast<uint32_t>(index));
}

// Walks back from the position and tries each begin not yet closed, innermost first. A field that
// encloses the position but is not editable does not stop the search, so an editable field further
// out still counts.
CPlvFieldCtrl* CPlvList::_GetEditableField(CKwzPara* para, uint32_t index) const
{
    // Both the in-field flag tested next and the paragraph numbers used by Before come from this
    // update, so it has to run first.
    _UpdateParaInfo();
    if (!para->_GetInField())
        return nullptr;
    CKwzPara* head = _GetHeadPara();
    CKwzPara* p = para;
    uint32_t i = index < para->_GetCharCount() ? index : para->_GetCharCount();
    int ends = 0;
    for (;;) {
        while (i > 0) {
            const uint32_t cell = p->_GetChar(i - 1);
            const uint32_t size = KwzCellGroupSize(cell);
            i = i >= size ? i - size : 0;
            if (cell == KWZ_CH_FIELDEND) {
                ++ends;
            } else if (cell == KWZ_CH_FIELDBEGIN) {
                if (ends > 0) {
                    --ends;
                    continue;
                }
                // A begin not closed before the position: it encloses the position
                // when its end lies at or after it.
                CKwzPara* endPara = nullptr;
                uint32_t endIndex = 0;
                // A position on the end's first cell is still inside the field. One on the begin's
                // first cell is not, because the walk reads only cells before the position.
                if (FindFieldEnd(this, p, i, endPara, endIndex) && !Before(endPara, endIndex, para, index)) {
                    CPlvFieldCtrl* field = FieldAt(p, i);
                    if (field != nullptr && field->_GetEditable())
                        return field;
                }
            }
        }
        if (p == head)
            return nullptr;
        p = p->_GetPrev();
        i = p->_GetCharCount();
    }
}

bool CPlvList::_IsEditablePos(CKwzPara* para, uint32_t index)
{
    if (_IsEditableByParent())
        return true;
    _UpdateParaInfo();
    // The two cheap tests come first and spare the walk back through the cells for lists and
    // paragraphs that no field touches.
    return _HasMatchedEditableField() && para->_GetInField() && _GetEditableField(para, index) != nullptr;
}

bool CPlvList::_IsDeletableRange(CKwzPara* para, uint32_t start, uint32_t end)
{
    if (_IsEditableByParent())
        return true;
    _UpdateParaInfo();
    // end is exclusive, so the last group of the range is the one before it; the tests below look
    // at that group and not at end.
    const uint32_t last = para->_GetPrevPos(end);
    if (_HasMatchedEditableField() && para->_GetInField()) {
        if (_GetEditableField(para, start) != nullptr)
            return true;
        if (start < last && _GetEditableField(para, last) != nullptr)
            return true;
    }
    if (!para->_CtrlExist(KWZ_CH_FIELDBEGIN))
        return false;
    // Neither end of the range lies in an editable field, but it may still take in the begin of
    // one. A begin counts only when it is editable and has an end in the list.
    for (uint32_t i = start; i <= last && i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
        if (para->_GetChar(i) != KWZ_CH_FIELDBEGIN || !IsEditableField(para, i))
            continue;
        CKwzPara* endPara = nullptr;
        uint32_t endIndex = 0;
        if (FindFieldEnd(this, para, i, endPara, endIndex))
            return true;
    }
    return false;
}

bool CPlvList::_HasEditable()
{
    if (_IsEditableByParent())
        return true;
    _UpdateParaInfo();
    return _HasMatchedEditableField();
}
