// Word moves of list positions and the walks that keep a selection inside editable text.
#include "engine/text/char/PlvWordClass.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/list/CPlvListPos.h"

// The callers rely on both readings of a tab: with tabAsSpace true a tab ends a word, with false
// it counts as a word cell and stops a run of spaces.
bool CPlvListPos::_IsWordChar(bool tabAsSpace) const
{
    return PlvIsInWord(PlvGetWordCharClass(*this, _GetChar(), tabAsSpace));
}

// On "ab  cd" from index 0, the first loop walks to 2, the second over the spaces to 4.
bool CPlvListPos::_NextWord(bool withinPara, bool stopAtCtrls, bool ctrlsEndSpaces)
{
    if (_IsNull())
        return false;
    const CPlvListPos start = *this;
    auto step = [&](bool flag) { return withinPara ? _CaretNextPos(stopAtCtrls) : _CaretNext(flag); };
    bool passedWord = false;
    while (_IsWordChar(true)) {
        if (!step(stopAtCtrls))
            return *this != start;
        passedWord = true;
    }
    // Neither loop would move off a tab: the first takes it for a space, the second for a word. On
    // "ab", tab, "cd", one call goes from a to the tab and the next to c.
    if (!passedWord && _GetChar() == KWZ_CH_TAB)
        return step(stopAtCtrls);
    const bool ctrlsAreWords = passedWord && ctrlsEndSpaces;
    while (!_IsWordChar(false) && !(ctrlsAreWords && _GetChar() < 32)) {
        // Where steps may leave the paragraph, ctrlsEndSpaces makes controls stops as well, so
        // that the test for cells below 32 gets to see them.
        if (!step(stopAtCtrls || ctrlsEndSpaces))
            break;
    }
    return *this != start;
}

bool CPlvListPos::_PrevWord(bool withinPara, bool stopAtCtrls)
{
    if (_IsNull())
        return false;
    // The cell that counts lies before the position, so a copy steps back and is tested first; the
    // position follows only when the cell belongs to the run.
    auto back = [&](CPlvListPos& pos) {
        return withinPara ? pos._CaretPrevPos(stopAtCtrls) : pos._CaretPrev(stopAtCtrls);
    };
    bool moved = false;
    // The spaces before the position (a tab counts as a word here).
    for (CPlvListPos probe = *this; back(probe) && !probe._IsWordChar(false); probe = *this) {
        *this = probe;
        moved = true;
    }
    // The word before them; a tab reached first is a word of its own.
    for (bool first = true;; first = false) {
        CPlvListPos probe = *this;
        if (!back(probe))
            break;
        if (first && probe._GetChar() == KWZ_CH_TAB) {
            *this = probe;
            return true;
        }
        if (!probe._IsWordChar(true))
            break;
        *this = probe;
        moved = true;
    }
    return moved;
}

bool CPlvListPos::_WordBegin(bool stopAtCtrls)
{
    bool moved = false;
    for (CPlvListPos probe = *this; !_IsNull() && probe._CaretPrevPos(stopAtCtrls) && probe._IsWordChar(true);
         probe = *this) {
        *this = probe;
        moved = true;
    }
    return moved;
}

bool CPlvListPos::_WordEnd(bool stopAtCtrls)
{
    bool moved = false;
    // The step comes last in the condition, so it is taken only from a word cell; the position
    // ends on the first cell after the word, or where the paragraph has no further stop.
    while (!_IsNull() && _IsWordChar(true) && _CaretNextPos(stopAtCtrls))
        moved = true;
    return moved;
}

bool CPlvListPos::_MakeLocatable(bool, bool ctrlMarks, bool)
{
    // The result tells only whether the position moved, not whether it succeeded, so it is
    // dropped.
    _AdjustCaretPos(ctrlMarks);
    return true;
}

bool CPlvListPos::_StepEditable(bool backward)
{
    if (_IsNull())
        return false;
    m_pList->_UpdateParaInfo();
    CKwzPara* para = _GetPara();
    const bool marks =
        para->_GetInField() && (para->_CtrlExist(KWZ_CH_FIELDBEGIN) || para->_CtrlExist(KWZ_CH_FIELDEND));
    // Without a begin or end mark no field boundary falls inside the paragraph, so callers can
    // test it once and pass over it whole.
    if (marks)
        return backward ? _CaretPrev(false) : _CaretNext(false);
    return backward ? _CaretPrevPara(false) : _CaretNextPara(false);
}

CPlvFieldCtrl* CPlvListPos::_FindEditableField(CKwzParaPos* end)
{
    if (_IsNull())
        return nullptr;
    m_pList->_UpdateParaInfo();
    if (!_GetPara()->_GetInField())
        return nullptr;
    const CPlvListPos start = *this;
    // Each round goes back to an earlier field begin. Fields that closed before the start and
    // enclosing ones that are not editable are passed over, so an editable outer field is still
    // found around a locked inner one. Once this search has begun, a null result leaves the
    // position moved; callers that need the old place must keep a copy.
    while (_FindFieldBegin(0, 0)) {
        auto* field = dynamic_cast<CPlvFieldCtrl*>(static_cast<CPlvPara*>(_GetPara())->_GetCtrl(_GetPos()));
        if (field == nullptr)
            return nullptr;
        CPlvListPos fieldEnd = *this;
        if (!fieldEnd._FindFieldEnd(field->_GetCtrlID(), field->_GetZOrder()))
            return nullptr;
        if (*this <= start && start <= fieldEnd && field->_GetEditable()) {
            if (end != nullptr)
                end->_Set(fieldEnd._GetPara(), fieldEnd._GetPos());
            return field;
        }
    }
    return nullptr;
}

bool CPlvListPos::_ClipToEditable(uint32_t mode, CPlvListPos& other, bool protectedSheet) const
{
    if (m_pList != other.m_pList)
        return false;
    if (*this == other || !protectedSheet)
        return true;
    const bool backward = other < *this;
    for (CPlvListPos walk = *this;;) {
        if (!walk._IsEditable()) {
            // A start that is itself not editable leaves nothing to clip to, so it fails in every
            // mode.
            if ((mode & 0xF) != 1 || walk == *this)
                return false;
            if (backward)
                walk._CaretNext(false);
            else
                walk._CaretPrev(false);
            other = walk;
            return true;
        }
        // Order is compared, not equality, because a whole-paragraph step can carry walk beyond
        // other. Reaching other, or running out of text, leaves it unclipped.
        if ((backward ? !(other < walk) : !(walk < other)) || !walk._StepEditable(backward))
            return true;
    }
}

// The walk only goes forwards, so the position should come before other. An empty range counts as
// not editable, even on an unprotected sheet.
bool CPlvListPos::_IsRangeEditable(const CPlvListPos& other, bool protectedSheet)
{
    if (*this == other)
        return false;
    if (!protectedSheet)
        return true;
    // The loop stops short of other, so its own place is tested here.
    if (other._IsNull() || !other._IsEditable())
        return false;
    while (*this < other) {
        if (!_IsEditable())
            return false;
        if (!_StepEditable(false))
            break;
    }
    return true;
}

bool CPlvListPos::_IsUnmatchedFieldMark() const
{
    if (_IsNull() || _GetPara() == nullptr)
        return false;
    auto* para = static_cast<CPlvPara*>(_GetPara());
    const uint32_t cell = _GetChar();
    CPlvListPos partner = *this;
    if (cell == KWZ_CH_FIELDBEGIN) {
        auto* field = dynamic_cast<CPlvFieldCtrl*>(para->_GetCtrl(_GetPos()));
        return field == nullptr || !partner._FindFieldEnd(field->_GetCtrlID(), field->_GetZOrder());
    }
    if (cell == KWZ_CH_FIELDEND) {
        // A field end is read from its control cells, whereas a field begin has a control object
        // to ask for id and z-order.
        const CPlvFieldEnd end(*para->_GetCtrlCh(_GetPos()));
        return !partner._FindFieldBegin(end._GetFieldID(), end._GetZOrder());
    }
    return false;
}

CPlvFieldCtrl* CPlvListPos::_GetFixedField(CPlvListPos* end) const
{
    CPlvListPos begin = *this;
    CPlvListPos fieldEnd;
    // Only the innermost field is looked at: a fixed field around one that is not fixed gives
    // null. The search moves a copy, and end is written only on success.
    CPlvFieldCtrl* field = begin._GetEnclosingField(&fieldEnd, 0);
    if (field == nullptr || !field->_GetFixed() || field->_GetDirty() || begin._GetPara() != fieldEnd._GetPara())
        return nullptr;
    if (end != nullptr)
        *end = fieldEnd;
    return field;
}
