/*
 * Walks a document piece by piece, either along text lists (scan mode 1) or over the neurons and
 * somas of the tree (scan mode 0). A range setter fixes mode, scope and ends, _StartTextScan or
 * _StartScan checks them and prepares the first level, and then each _Enum call resumes where the
 * last one stopped. Nested content is handled by two stacks of levels, one for lists and one for
 * nerves; a tree scan that reads the text of a soma borrows the list stack while m_readingText is
 * set. The latest hit lies in m_ret, and m_over makes an ended scan stay ended until the next
 * start.
 */
#include "engine/select/scan/CPlvNerveScan.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/PlvParaPosOrder.h"

namespace {

// Tests the bit numbered by the code, so code 11 tests 0x800. The range check comes first because
// shifting a 32-bit value by 32 or more is undefined.
bool InMask(uint32_t code, uint32_t mask)
{
    return code < 32 && (mask & (1u << code)) != 0;
}

// Keeps the list and drops the paragraph. This state means "list finished" to _StepTextLevels, and
// the list must stay because _NextLevelList looks for its neighbour from it.
void ClearPara(CPlvListPos& pos)
{
    pos._Set(pos._GetList(), nullptr, 0);
}

}  // namespace

void CPlvNerveScan::_Init()
{
    m_textEnterMask = 0;
    m_textEnterValue = 0;
    m_somaEnterMask = 0;
    m_somaEnterValue = 0;
    m_textBound = nullptr;
    m_somaBound = nullptr;
    // The mask 0x1FE0 covers bits 5 to 12; the low five and top three bits of the flags survive,
    // as do the range ends.
    m_flags = static_cast<uint16_t>(m_flags & ~0x1FE0u);
    m_ret._Clear();
}

// ---- Ranges ----------------------------------------------------------------------------------------

void CPlvNerveScan::_SetRange(CPlvList* list, CKwzPara* para, uint32_t index, CPlvList* list2, CKwzPara* para2,
                              uint32_t index2)
{
    _SetScanMode(1);
    _SetScanTo(PLVSCANTO_END);
    m_textBound = nullptr;
    m_start._Clear();
    m_start._GetListPos()._Set(list, para, index);
    PlvTopicPos2AdjustNervePos(m_start);
    m_end._Clear();
    m_end._GetListPos()._Set(list2, para2, index2);
    PlvTopicPos2AdjustNervePos(m_end);
}

void CPlvNerveScan::_SetRange(CPlvList* list, CKwzPara* para, uint32_t index, CKwzPara* para2, uint32_t index2)
{
    _SetRange(list, para, index, list, para2, index2);
}

void CPlvNerveScan::_SetRangeTopic(const CPlvTopicPos2& start, const CPlvTopicPos2& end, uint32_t mode)
{
    _SetScanMode(mode);
    _SetScanTo(PLVSCANTO_END);
    m_textBound = nullptr;
    m_somaBound = nullptr;
    m_start = start;
    m_end = end;
}

void CPlvNerveScan::_SetRangeToLast(const CPlvTopicPos2& pos)
{
    _SetScanMode(0);
    _SetScanTo(PLVSCANTO_END);
    m_textBound = nullptr;
    m_somaBound = nullptr;
    m_start = pos;
    m_end = pos;
    const CPlvNervePos& tree = pos._GetNervePos();
    PlvTopicPos2SetLastPos(m_end, tree._GetNerve(), tree._GetNeuron(), _GetScanLastPosText());
}

// The direction must be chosen before this call, because it decides which end receives the place.
// The other end stays cleared; with PLVSCANTO_NERVE, _StartScan fills it in.
void CPlvNerveScan::_SetRangeFromNerve(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index, uint32_t scanTo)
{
    _SetScanMode(0);
    _SetScanTo(scanTo);
    m_textBound = nullptr;
    m_somaBound = nullptr;
    m_start._Clear();
    m_end._Clear();
    // A backward tree scan starts at its end place and visits it.
    (_GetBackward() ? m_end : m_start)._GetNervePos()._Set(nerve, topic, index);
}

void CPlvNerveScan::_SetRangeFromList(CPlvList* list, CKwzPara* para, uint32_t index, uint32_t scanTo)
{
    _SetScanMode(1);
    _SetScanTo(scanTo);
    m_textBound = nullptr;
    m_somaBound = nullptr;
    m_start._Clear();
    m_end._Clear();
    if (!_GetBackward()) {
        m_start._GetListPos()._Set(list, para, index);
        PlvTopicPos2AdjustNervePos(m_start);
        return;
    }
    // The end is excluded, so one cell on includes the place itself.
    CPlvListPos end(list, para, index);
    // _StartTextScan takes a backward scan one step back from its end before reading, which undoes
    // this step and makes the given place the first one examined.
    end._Next();
    m_end._GetListPos()._Set(end);
    PlvTopicPos2AdjustNervePos(m_end);
}

// ---- Text scans ------------------------------------------------------------------------------------

bool CPlvNerveScan::_StartTextScan(uint32_t findCtrl)
{
    // Set before the checks, so that every early return leaves a scan that yields nothing. A
    // backward scan with nothing before its end also returns true this way: it is valid but empty.
    m_over = true;
    const uint32_t scanTo = _GetScanTo();
    const bool backward = _GetBackward();
    if (scanTo == PLVSCANTO_NERVE)
        return false;
    CPlvListPos2& start = m_start._GetListPos();
    CPlvListPos2& end = m_end._GetListPos();
    // A scan confined to one list needs just its starting end; the opposite one is overwritten
    // with the last place of that list, or backwards with its head.
    if (scanTo == PLVSCANTO_LIST) {
        CPlvListPos bound;
        if (!backward && !start._IsNull()) {
            bound._SetLastPos(start._GetList());
            end._Set(bound);
        } else if (backward && !end._IsNull()) {
            bound._SetHeadPos(end._GetList());
            start._Set(bound);
        }
    }
    const CPlvListPos& from = backward ? end : start;
    if (from._IsNull() || from._GetPara() == nullptr || (_HasEndTests() && (start._IsNull() || end._IsNull())))
        return false;
    if (!start._IsNull())
        start._GetList()->_UpdateParaInfo();
    if (!end._IsNull())
        end._GetList()->_UpdateParaInfo();
    m_findCtrl = findCtrl;
    m_textDepth = 0;
    CPlvListPos at = from;
    // Backwards the end itself is not scanned.
    if (backward && !at._Prev())
        return true;
    CPlvList* list = at._GetList();
    const bool nested = !list->_IsTopLevelList() && list->_GetParentCtrl() != nullptr;
    const bool differ = start._GetList() != end._GetList();
    // Outer levels are needed when the scan may leave the nested list it starts in: it runs on
    // into the enclosing text, or its two ends lie in different lists. Otherwise the starting list
    // sits at depth 0, and the scan ends when its owner has no further list.
    if (nested && (scanTo == PLVSCANTO_ENCLOSING || (_HasEndTests() && scanTo != PLVSCANTO_LIST && differ)))
        _PushListLevels(at);
    ScanLevel& level = m_textLevels[m_textDepth];
    level = ScanLevel();
    level.pos._GetListPos()._Set(at);
    // The owner supplies the neighbouring lists. The range setters clear m_textBound, so a bound
    // has to be given after them and before the start.
    level.owner = scanTo == PLVSCANTO_BOUND && m_textBound != nullptr ? m_textBound : list->_GetParentCtrl();
    m_over = false;
    return true;
}

// Level i receives the i-th place of the chain and the starting list goes above them at depth
// count, so leaving a level leads outwards towards index 0. On a negative count the depth stays 0
// and the scan begins without outer levels.
bool CPlvNerveScan::_PushListLevels(const CPlvListPos& at)
{
    CPlvListPos chain[PLV_LISTCTRLCHAIN_MAX];
    const int count = at._GetCtrlPosChain(chain, 0);
    if (count < 0)
        return false;
    for (int i = 0; i < count; ++i) {
        ScanLevel& level = m_textLevels[i];
        level = ScanLevel();
        CPlvListPos on = chain[i];
        // Each outer level waits beyond the control that leads inwards; otherwise the scan would
        // enter that control again on coming back.
        _StepOn(on);
        level.pos._GetListPos()._Set(on);
        level.owner = chain[i]._GetList()->_GetParentCtrl();
    }
    m_textDepth = count;
    return true;
}

// A step that fails marks the list as finished through ClearPara, so callers that ignore the
// result still leave a state the main loop understands.
bool CPlvNerveScan::_StepOn(CPlvListPos& pos) const
{
    if (_GetBackward() ? pos._Prev() : pos._Next())
        return true;
    ClearPara(pos);
    return false;
}

// The range is half open in both directions: the start belongs to it and the end does not. With
// start 2 and end 5 in one paragraph of plain characters, a forward scan reads 2, 3, 4 and stops
// at 5; a backward one reads 4, 3, 2 and stops once it is before 2.
bool CPlvNerveScan::_Reached(const CPlvListPos& pos, const CPlvListPos& bound) const
{
    const int64_t order = PlvCompareParaPos(pos, bound);
    return _GetBackward() ? order < 0 : order >= 0;
}

// Reduces the caller's mask to the PLVSCAN_TEXT_ENTER_CODES set; _StepText uses m_findCtrl
// unreduced, so the two kinds of scan can treat the same code differently.
bool CPlvNerveScan::_IsWantedCtrl(uint32_t code) const
{
    return InMask(code, m_findCtrl & PLVSCAN_TEXT_ENTER_CODES);
}

bool CPlvNerveScan::_IsEnterCtrl(uint32_t code) const
{
    return InMask(code, m_textEnterMask);
}

// Puts the current level at the head (backwards the end) of its owner's next list, or drops the
// level when there is none. Both outcomes return true, since the caller looks at the new state
// afresh; false means that the walk is over.
bool CPlvNerveScan::_NextLevelList()
{
    ScanLevel& level = m_textLevels[m_textDepth];
    CPlvListPos& pos = level.pos._GetListPos();
    const bool backward = _GetBackward();
    if (level.owner == nullptr)
        return false;
    CPlvList* current = pos._GetList();
    CPlvList* candidate = nullptr;
    // No list yet marks a level that _EnterCtrlLists has just pushed, so the owner's first list is
    // taken, or backwards its last.
    if (current == nullptr) {
        candidate = backward ? level.owner->_GetLastList(0) : level.owner->_GetFirstList(0);
    } else {
        const CPlvListPos& bound = backward ? _GetTextStart() : _GetTextEnd();
        // The list that holds the far end of the range is the last one to read; its neighbours lie
        // outside the range.
        if (_HasTextEndTests() && current == bound._GetList())
            return false;
        candidate = backward ? level.owner->_GetPrevList(current, 0) : level.owner->_GetNextList(current, 0);
    }
    for (; candidate != nullptr;
         candidate = backward ? level.owner->_GetPrevList(candidate, 0) : level.owner->_GetNextList(candidate, 0)) {
        // The value 0xFFFFFFFF switches this test off; otherwise the list must have all the
        // requested abilities, not just some of them.
        const bool kindFits =
            m_textEnterValue == 0xFFFFFFFF || candidate->_IsListAble(m_textEnterValue) == m_textEnterValue;
        if (!kindFits || !_OnEnterList(candidate))
            continue;
        candidate->_UpdateParaInfo();
        if (backward)
            pos._SetEndPos(candidate);
        else
            pos._SetHeadPos(candidate);
        if (pos._IsNull())
            continue;
        // A control range left from the previous list would send _StepTextLevels back into that
        // list's paragraph.
        level.ctrlFrom._Clear();
        return true;
    }
    if (m_textDepth == 0)
        return false;
    --m_textDepth;
    return true;
}

// Works through the pending range from ctrlFrom up to, but not including, ctrlTo, all in one
// paragraph. Each call pushes at most one control as a new level and leaves the rest for the time
// when that level is dropped.
bool CPlvNerveScan::_EnterCtrlLists()
{
    ScanLevel& level = m_textLevels[m_textDepth];
    auto* para = static_cast<CPlvPara*>(level.ctrlFrom._GetPara());
    const bool backward = _GetBackward();
    uint32_t from = level.ctrlFrom._GetPos();
    // An end in another paragraph, or none, means the range runs to the end of this paragraph.
    uint32_t to = level.ctrlTo._GetPara() == para ? level.ctrlTo._GetPos() : para->_GetCharCount();
    while (m_textEnterMask != 0 && from < to) {
        const uint32_t index = backward ? para->_GetPrevPos(to) : from;
        const uint32_t next = para->_GetNextPos(index);
        // The range shrinks from the side the scan comes from: forwards the lower edge moves past
        // the examined place, backwards the upper edge moves down to it.
        if (backward)
            to = index;
        else
            from = next;
        if (!_IsEnterCtrl(para->_GetChar(index)))
            continue;
        CPlvCtrl* ctrl = para->_GetCtrl(index);
        if (ctrl == nullptr || ctrl->_GetFirstList(0) == nullptr || !_OnEnterCtrl(ctrl))
            continue;
        // Nesting beyond the limit returns false. That ends a list scan altogether, while a tree
        // scan abandons just the text of the current soma and goes on with the next item.
        if (m_textDepth + 1 > PLVSCAN_MAX_DEPTH)
            return false;
        // The remainder is stored in the outer level before the depth grows; without it the same
        // control would be entered again on return.
        level.ctrlFrom._Set(para, from);
        level.ctrlTo._Set(para, to);
        ScanLevel& inner = m_textLevels[++m_textDepth];
        inner = ScanLevel();
        inner.owner = ctrl;
        return true;
    }
    // With both ends cleared the level goes back to its own text. An enter mask of 0 comes
    // straight here.
    level.ctrlFrom._Clear();
    level.ctrlTo._Clear();
    return true;
}

bool CPlvNerveScan::_EndPosReached() const
{
    if (!_HasTextEndTests())
        return false;
    const CPlvListPos& pos = m_textLevels[m_textDepth].pos._GetListPos();
    const CPlvListPos& bound = _GetBackward() ? _GetTextStart() : _GetTextEnd();
    // Places in different lists are not compared, so text nested inside the range does not count
    // as its end.
    return pos._GetList() == bound._GetList() && _Reached(pos, bound);
}

// Gives the nearest limit for one step: the edge of the list or paragraph, or the range's own end
// when that comes sooner. The within-paragraph setting overrides a request for the whole list.
CPlvListPos CPlvNerveScan::_GetStepBound(bool wholeList) const
{
    const CPlvListPos& pos = m_textLevels[m_textDepth].pos._GetListPos();
    const bool backward = _GetBackward();
    CPlvListPos bound = pos;
    if (wholeList && !_GetTextScanWithinPara()) {
        if (backward)
            bound._SetHeadPos(nullptr);
        else
            bound._SetLastPos(nullptr);
    } else if (backward) {
        // The base class is named on purpose: its version stays in the paragraph, whereas the
        // plain call would choose the list version and widen the bound.
        bound.CKwzParaPos::_SetHeadPos(nullptr);
    } else {
        bound.CKwzParaPos::_SetLastPos(nullptr);
    }
    if (!_HasTextEndTests())
        return bound;
    const CPlvListPos& limit = backward ? _GetTextStart() : _GetTextEnd();
    // For example, forwards in a list whose last paragraph is 9, a range end in paragraph 4
    // becomes the bound; for a paragraph step in paragraph 2 that same end lies further off and is
    // ignored.
    if (limit._GetList() == pos._GetList() &&
        (backward ? PlvCompareParaPos(limit, bound) > 0 : PlvCompareParaPos(limit, bound) < 0))
        bound = limit;
    return bound;
}

void CPlvNerveScan::_SetRet(const CPlvListPos& pos)
{
    m_ret._Clear();
    m_ret._GetListPos()._Set(pos);
    PlvTopicPos2AdjustNervePos(m_ret);
}

// Stops at the next control that is wanted or to be entered. One that is merely to be entered is
// noted in ctrlFrom and gives false, so the main loop goes into it; one that is both is reported
// first and entered on the next call.
bool CPlvNerveScan::_StepCtrl()
{
    ScanLevel& level = m_textLevels[m_textDepth];
    CPlvListPos& pos = level.pos._GetListPos();
    const CPlvListPos bound = _GetStepBound(true);
    for (CPlvListPos at = pos;;) {
        // Clearing the paragraph at the bound hands over to _NextLevelList, which ends the walk if
        // this list holds the range's far end.
        if (at._GetPara() == nullptr || _Reached(at, bound)) {
            ClearPara(pos);
            return false;
        }
        const uint32_t code = at._GetChar();
        if (_IsWantedCtrl(code) || _IsEnterCtrl(code)) {
            if (_IsEnterCtrl(code)) {
                level.ctrlFrom = at;
                // The pending range covers this single control, since the step resumes right
                // behind it.
                level.ctrlTo._Set(at._GetPara(), at._GetPara()->_GetNextPos(at._GetPos()));
            }
            _SetRet(at);
            pos = at;
            _StepOn(pos);
            return _IsWantedCtrl(code);
        }
        _StepOn(at);
    }
}

bool CPlvNerveScan::_StepPara()
{
    ScanLevel& level = m_textLevels[m_textDepth];
    CPlvListPos& pos = level.pos._GetListPos();
    const CPlvListPos bound = _GetStepBound(false);
    // Recorded before pos moves on, so the hit is the place where the scan met the paragraph,
    // which need not be its head.
    _SetRet(pos);
    // The controls of this paragraph are entered before the next paragraph.
    CKwzPara* para = pos._GetPara();
    if (_GetBackward()) {
        level.ctrlFrom = bound;
        // The cell under pos belongs to the part being scanned, so the range has to end one place
        // after it.
        level.ctrlTo._Set(para, para->_GetNextPos(pos._GetPos()));
        if (!pos._PrevPara())
            ClearPara(pos);
    } else {
        level.ctrlFrom = pos;
        level.ctrlTo = bound;
        if (!pos._NextPara())
            ClearPara(pos);
    }
    return true;
}

// Collects one run of text; m_ret receives its start and *end its excluded end, whichever way the
// scan goes. For "ab", an unwanted control and "cd", the first call gives "ab" and the next "cd".
// An empty run returns false, which asks the main loop to look again rather than to stop.
bool CPlvNerveScan::_StepText(CPlvListPos* end)
{
    ScanLevel& level = m_textLevels[m_textDepth];
    CPlvListPos& pos = level.pos._GetListPos();
    const CPlvListPos bound = _GetStepBound(true);
    const bool backward = _GetBackward();
    // Forwards the run grows from pos on to runEnd; backwards from after pos back to runStart.
    CPlvListPos runEnd = pos;
    if (backward)
        runEnd._NextPos();
    CPlvListPos runStart = backward ? runEnd : pos;
    CPlvListPos at = pos;
    for (;;) {
        if (at._GetPara() == nullptr || _Reached(at, bound)) {
            pos = at;
            break;
        }
        const uint32_t code = at._GetChar();
        // Three cases for codes below 32: an unwanted one ends the run and stays out of it, a
        // wanted one that is not entered is read like a character, and a wanted one that is
        // entered ends the run but belongs to it.
        const bool breaks = code < 32 && (!InMask(code, m_findCtrl) || _IsEnterCtrl(code));
        if (breaks) {
            CPlvListPos after = at;
            after._NextPos();
            if (_IsEnterCtrl(code)) {
                level.ctrlFrom = at;
                level.ctrlTo = after;
            }
            // A wanted control belongs to its run.
            if (InMask(code, m_findCtrl))
                (backward ? runStart : runEnd) = backward ? at : after;
            pos = at;
            // Moving past the control is what guarantees progress; staying on it would yield empty
            // runs forever.
            _StepOn(pos);
            break;
        }
        if (backward)
            runStart = at;
        _StepOn(at);
        // A failed step has cleared the paragraph of at, and the end of the run must remain a real
        // place.
        if (!backward && at._GetPara() != nullptr)
            runEnd = at;
    }
    if (runStart == runEnd)
        return false;
    _SetRet(runStart);
    if (end != nullptr)
        *end = runEnd;
    return true;
}

// Decides from the state of the top level what to do next, until a step finds something or nothing
// is left. A step that returns false has changed that state, so the loop simply goes round again.
bool CPlvNerveScan::_StepTextLevels(int kind, CPlvListPos* end)
{
    for (;;) {
        // Fetched anew on every turn because entering a control or leaving a level changes
        // m_textDepth.
        ScanLevel& level = m_textLevels[m_textDepth];
        CPlvListPos& pos = level.pos._GetListPos();
        bool going = true;
        if (pos._GetList() == nullptr)
            going = _NextLevelList();
        else if (!level.ctrlFrom._IsNull())
            going = _EnterCtrlLists();
        else if (pos._GetPara() == nullptr)
            going = _NextLevelList();
        else if (_EndPosReached())
            going = false;
        else if (!_GetBackward() && pos._IsLastParaPos())
            going = _NextLevelList();
        else if (!_GetBackward() && pos._IsLastPos())
            // Past a paragraph's end mark, where a step bounded by the paragraph would
            // find nothing again and again: the next paragraph follows.
            going = pos._NextPara();
        else if (kind == PLVSCAN_CTRL ? _StepCtrl() : kind == PLVSCAN_PARA ? _StepPara() : _StepText(end))
            return true;
        if (!going)
            return false;
    }
}

bool CPlvNerveScan::_ScanList(int kind, CPlvListPos* end)
{
    if (m_over)
        return false;
    if (_StepTextLevels(kind, end))
        return true;
    // Remembers the end, so that further calls return at once without touching the levels.
    m_over = true;
    return false;
}

CKwzPara* CPlvNerveScan::_EnumPara()
{
    const bool found = _GetScanMode() == 1 ? _ScanList(PLVSCAN_PARA, nullptr) : _ScanNerve(PLVSCAN_PARA, nullptr);
    return found ? m_ret._GetListPos()._GetPara() : nullptr;
}

CPlvCtrl* CPlvNerveScan::_EnumCtrl()
{
    // The mode is tested first, so a call in the wrong mode does not use up a hit.
    if (_GetScanMode() != 1 || !_ScanList(PLVSCAN_CTRL, nullptr))
        return nullptr;
    const CPlvListPos& at = m_ret._GetListPos();
    return static_cast<CPlvPara*>(at._GetPara())->_GetCtrl(at._GetPos());
}

bool CPlvNerveScan::_EnumText(CPlvListPos* start, CPlvListPos* end)
{
    // Reset for each call, because a value left here afterwards tells that this hit is field text.
    m_fieldSoma = nullptr;
    const bool found = _GetScanMode() == 1 ? _ScanList(PLVSCAN_TEXT, end) : _ScanNerve(PLVSCAN_TEXT, end);
    if (!found)
        return false;
    // Field text has no place in a list, so a stale end from the caller is emptied; the start
    // comes from m_ret, which _StopAtFieldText has cleared.
    if (m_fieldSoma != nullptr && end != nullptr)
        *end = CPlvListPos();
    if (start != nullptr)
        *start = m_ret._GetListPos();
    return true;
}

// ---- Tree scans ------------------------------------------------------------------------------------

bool CPlvNerveScan::_StartScan(uint32_t findSoma, uint32_t findCtrl)
{
    m_over = true;
    const uint32_t scanTo = _GetScanTo();
    const bool backward = _GetBackward();
    if (scanTo == PLVSCANTO_LIST)
        return false;
    CPlvNervePos& start = m_start._GetNervePos();
    CPlvNervePos& end = m_end._GetNervePos();
    // The side opposite the start is filled in from the nerve itself: the caret end of its last
    // neuron, or backwards its head, reached from a copy of the end.
    if (scanTo == PLVSCANTO_NERVE) {
        CPlvNerve* nerve = (backward ? end : start)._GetNerve();
        CPlvNeuron* last = nerve != nullptr ? nerve->_GetLastNeuron(nullptr) : nullptr;
        if (!backward && last != nullptr)
            end._Set(nerve, last, static_cast<int32_t>(last->_GetCaretEnd()));
        else if (backward && nerve != nullptr) {
            start = end;
            PlvNervePosMoveToHead(start);
        }
    }
    const CPlvNervePos& from = backward ? end : start;
    if (from._IsNull() || from._GetNeuron() == nullptr)
        return false;
    m_nerveDepth = 0;
    m_readingText = false;
    const CPlvNerve* home = from._GetNerve();
    // Such a nerve sits inside a control, so outer levels are pushed under the same conditions as
    // for nested lists in _StartTextScan.
    const bool nested = home->_IsRootNerve() && !home->_IsTopLevelNerve();
    const bool differ = start._GetNerve() != end._GetNerve();
    if (nested && (scanTo == PLVSCANTO_ENCLOSING || (_HasEndTests() && scanTo != PLVSCANTO_NERVE && differ)))
        _PushNerveLevels(from);
    ScanLevel& level = m_nerveLevels[m_nerveDepth];
    level = ScanLevel();
    level.pos._GetNervePos() = from;
    // A text place of the starting place makes the text of its item start there.
    level.pos._GetListPos()._Set((backward ? m_end : m_start)._GetListPos());
    if (scanTo == PLVSCANTO_BOUND && m_somaBound != nullptr)
        level.soma = m_somaBound;
    else if ((level.soma = from._GetNeuron()->_GetSomaAt(from._GetIndex())) == nullptr)
        level.soma = _GetHolderSoma(home);
    m_findSoma = findSoma;
    m_findCtrl = findCtrl;
    m_over = false;
    return true;
}

bool CPlvNerveScan::_PushNerveLevels(const CPlvNervePos& at)
{
    CPlvNervePos chain[PLV_CTRLPATH_MAX];
    const int count = PlvNervePosGetCtrlPath(at, chain, 0);
    if (count < 0)
        return false;
    for (int i = 0; i < count; ++i) {
        ScanLevel& level = m_nerveLevels[i];
        level = ScanLevel();
        level.pos._GetNervePos() = chain[i];
        // As with lists, the outer level waits behind the item that holds the inner nerve.
        _StepItem(level.pos._GetNervePos());
        level.soma = _GetHolderSoma(chain[i]._GetNerve());
    }
    m_nerveDepth = count;
    return true;
}

CPlvSomaComponent* CPlvNerveScan::_GetHolderSoma(const CPlvNerve* nerve)
{
    CPlvCtrl* holder = nerve->_GetParentCtrl();
    return holder != nullptr ? holder->_GetOwnerSoma() : nullptr;
}

// Unlike text ranges, tree ranges include both ends: within one neuron, start index 1 and end
// index 3 visit 1, 2 and 3.
bool CPlvNerveScan::_EndPosReachedNerve() const
{
    if (!_HasEndTests())
        return false;
    const CPlvNervePos& pos = m_nerveLevels[m_nerveDepth].pos._GetNervePos();
    if (_GetBackward()) {
        const CPlvNervePos& start = m_start._GetNervePos();
        return pos._GetNerve() == start._GetNerve() && pos < start;
    }
    const CPlvNervePos& end = m_end._GetNervePos();
    return pos._GetNerve() == end._GetNerve() && pos > end;
}

// Going outwards is refused when this nerve holds the far end of the range or is the outermost
// level; the caller then ends the scan.
bool CPlvNerveScan::_LeaveNerveLevel()
{
    const ScanLevel& level = m_nerveLevels[m_nerveDepth];
    const CPlvNervePos& bound = _GetBackward() ? m_start._GetNervePos() : m_end._GetNervePos();
    if (level.soma == nullptr || level.pos._GetNervePos()._GetNerve() == bound._GetNerve() || m_nerveDepth == 0)
        return false;
    --m_nerveDepth;
    return true;
}

bool CPlvNerveScan::_StepNeuron(CPlvNervePos& pos) const
{
    const int order = static_cast<int>(_GetScanOrder());
    const int relation = static_cast<int>(_GetScanRelation());
    const bool moved = _GetBackward() ? PlvNervePosPrevNeuron(pos, order, relation, true)
                                      : PlvNervePosNextNeuron(pos, order, relation, true);
    // The nerve is kept while the neuron is dropped, because _LeaveNerveLevel still compares the
    // nerve with that of the bound.
    if (!moved)
        pos._Set(pos._GetNerve(), nullptr, 0);
    return moved;
}

// Needs a neuron in pos. Indices run from 0 up to and including the caret end, so with a caret end
// of 2 a forward scan sees 0, 1 and 2 before it changes neuron.
bool CPlvNerveScan::_StepItem(CPlvNervePos& pos) const
{
    CPlvNeuron* topic = pos._GetNeuron();
    const int32_t index = pos._GetIndex();
    if (_GetBackward() ? index > 0 : static_cast<uint32_t>(index) < topic->_GetCaretEnd()) {
        pos._Set(pos._GetNerve(), topic, _GetBackward() ? index - 1 : index + 1);
        return true;
    }
    return _StepNeuron(pos);
}

// The same test as _EndPosReachedNerve, but for a place probed ahead of the level; a place without
// a neuron counts as past.
bool CPlvNerveScan::_PastNerveBound(const CPlvNervePos& pos) const
{
    if (pos._GetNeuron() == nullptr)
        return true;
    const CPlvNervePos& bound = _GetBackward() ? m_start._GetNervePos() : m_end._GetNervePos();
    return _HasEndTests() && pos._GetNerve() == bound._GetNerve() && (_GetBackward() ? pos < bound : pos > bound);
}

bool CPlvNerveScan::_StopAtFieldText(CPlvNervePos& pos, const CPlvNervePos& at, CPlvSomaComponent* soma)
{
    if (!PlvHasFieldText(soma))
        return false;
    m_ret._Clear();
    m_ret._GetNervePos() = at;
    pos = at;
    _StepItem(pos);
    m_fieldSoma = soma;
    return true;
}

// Searches from the level's place for the next visible soma of an enterable kind. True means field
// text, already in m_ret. False means either that a list text is ready to be read or that the
// nerve is used up; _ScanNerve tells them apart by m_readingText.
bool CPlvNerveScan::_EnterSomaText(ScanLevel& level, int kind)
{
    CPlvNervePos& pos = level.pos._GetNervePos();
    for (CPlvNervePos at = pos;;) {
        CPlvNeuron* topic = at._GetNeuron();
        const int32_t index = at._GetIndex();
        CPlvSomaComponent* soma = topic->_GetSomaAt(index);
        const bool hidden =
            _GetIgnoreCollapse() && at._GetNerve()->_ScanAncestorCollapseWithCallout(topic, nullptr, false);
        CPlvList* first = soma != nullptr ? soma->_GetFirstList(0) : nullptr;
        CPlvList* last = soma != nullptr ? soma->_GetLastList(0) : nullptr;
        const bool entered = soma != nullptr && !hidden && (_SomaKindBit(soma) & m_somaEnterMask) != 0;
        if (entered && kind == PLVSCAN_TEXT && _StopAtFieldText(pos, at, soma))
            return true;
        if (first != nullptr && last != nullptr && entered) {
            // The tree place moves on before the text is read, so the scan continues behind this
            // item afterwards.
            pos = at;
            _StepItem(pos);
            first->_UpdateParaInfo();
            last->_UpdateParaInfo();
            m_innerStart._SetHeadPos(first);
            m_innerEnd._SetLastPos(last);
            // When the level already stands in this text (the scan began inside it), the
            // text is read from there on (backwards: up to there).
            const CPlvListPos& here = level.pos._GetListPos();
            // The place may also be left from an item read earlier; it then matches none of this
            // soma's lists and the text is read whole.
            for (CPlvList* list = first; !here._IsNull() && list != nullptr; list = soma->_GetNextList(list, 0)) {
                if (list == here._GetList()) {
                    (_GetBackward() ? m_innerEnd : m_innerStart) = here;
                    break;
                }
            }
            CPlvListPos from = m_innerStart;
            if (_GetBackward()) {
                from = m_innerEnd;
                from._Prev();
            }
            level.pos._GetListPos()._Set(from);
            m_textDepth = 0;
            // The list stack starts afresh with the soma as owner, which lets _NextLevelList walk
            // through all its lists.
            m_textLevels[0] = ScanLevel();
            m_textLevels[0].pos._GetListPos()._Set(from);
            m_textLevels[0].owner = soma;
            level.soma = soma;
            m_readingText = true;
            return false;
        }
        if (!_StepItem(at) || _PastNerveBound(at)) {
            pos._Set(pos._GetNerve(), nullptr, 0);
            return false;
        }
    }
}

void CPlvNerveScan::_LeaveSomaText()
{
    m_readingText = false;
    // The return position rests at the far edge of the text just read.
    CPlvListPos edge;
    if (_GetBackward())
        edge._SetCaretBegin(m_innerStart._GetList(), true);
    else
        edge._SetCaretEnd(m_innerEnd._GetList(), true);
    m_ret._GetListPos()._Set(edge);
}

// Maps the low byte of the id to a bit counted from '0': '3' gives 8 and 'A' gives 1 << 17. Bytes
// outside the 32 values from '0' give 0, which matches no mask.
uint32_t CPlvNerveScan::_SomaKindBit(const CPlvSomaComponent* soma)
{
    const uint32_t last = soma->_GetCtrlID() & 0xFF;
    return last >= '0' && last < '0' + 32 ? 1u << (last - '0') : 0;
}

bool CPlvNerveScan::_ScanNerve(int kind, CPlvListPos* end)
{
    while (!m_over) {
        // The text of an entered item is read to its end before the level goes on.
        if (m_readingText) {
            // Other kinds of scan do not read on in a text that is still open; they leave it and
            // continue with the tree.
            if ((kind == PLVSCAN_TEXT || kind == PLVSCAN_PARA) && _StepTextLevels(kind, end))
                return true;
            _LeaveSomaText();
            continue;
        }
        ScanLevel& level = m_nerveLevels[m_nerveDepth];
        CPlvNervePos& pos = level.pos._GetNervePos();
        if (pos._IsNull() || pos._GetNeuron() == nullptr) {
            // A used-up nerve continues in the one around it, and the whole scan ends when there
            // is none to go to.
            m_over = !_LeaveNerveLevel();
            continue;
        }
        if (_EndPosReachedNerve()) {
            m_over = true;
            break;
        }
        if (kind == PLVSCAN_NEURON) {
            m_ret._Clear();
            m_ret._GetNervePos() = pos;
            // Goes to the next neuron rather than the next item, so one neuron is not returned
            // once per index.
            _StepNeuron(pos);
            return true;
        }
        if (kind == PLVSCAN_TEXT || kind == PLVSCAN_PARA) {
            if (_EnterSomaText(level, kind))
                return true;
            continue;
        }
        if (kind != PLVSCAN_SOMA) {
            m_over = true;
            break;
        }
        const uint32_t wanted = (m_findSoma & PLVSCAN_SOMA_ENTER_KINDS) | m_somaEnterMask;
        for (CPlvNervePos at = pos;;) {
            CPlvNeuron* topic = at._GetNeuron();
            const int32_t index = at._GetIndex();
            const CPlvSomaComponent* soma = topic->_GetSomaAt(index);
            const bool hidden =
                _GetIgnoreCollapse() && at._GetNerve()->_ScanAncestorCollapseWithCallout(topic, nullptr, false);
            if (soma != nullptr && !hidden && (_SomaKindBit(soma) & wanted) != 0) {
                m_ret._Clear();
                m_ret._GetNervePos() = at;
                pos = at;
                _StepItem(pos);
                if ((_SomaKindBit(soma) & m_somaEnterMask) != 0)
                    return true;
                break;
            }
            if (!_StepItem(at) || _PastNerveBound(at)) {
                // Dropping the neuron makes the next turn of the loop leave this level.
                pos._Set(pos._GetNerve(), nullptr, 0);
                break;
            }
        }
    }
    return false;
}

CPlvNeuron* CPlvNerveScan::_EnumNeuron()
{
    return _GetScanMode() == 0 && _ScanNerve(PLVSCAN_NEURON, nullptr) ? m_ret._GetNervePos()._GetNeuron() : nullptr;
}

CPlvSomaComponent* CPlvNerveScan::_EnumSoma()
{
    if (_GetScanMode() != 0 || !_ScanNerve(PLVSCAN_SOMA, nullptr))
        return nullptr;
    const CPlvNervePos& at = m_ret._GetNervePos();
    return at._GetNeuron()->_GetSomaAt(at._GetIndex());
}
