// The runs of find and replace: each operation is a series of cycles (prepare the start,
// set up the scan, one search pass, end the pass) that ends when a match is selected,
// the search has come back round to where it began, or it stops at the head of the map.
#include <cstdint>

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/find/CPlvFindnReplace.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/range/CPlvSelMan.h"
#include "engine/select/scan/CPlvScan.h"

namespace {

// Scope masks of the scan: what a pass enters.
constexpr uint32_t kScopeTopic = 0x2;
constexpr uint32_t kScopeNote = 0x400;
constexpr uint32_t kScopeHyperlink = 0x200;
constexpr uint32_t kScopeResource = 0x20;
constexpr uint32_t kScopeTextMarker = 0x10;
constexpr uint32_t kScopeComment = 0x100;

// Topic range flag words of the passes, and the bits added to them.
constexpr uint32_t kRangeBackward = 0x10000700;
constexpr uint32_t kRangeBackwardWrapped = 0x10000100;
constexpr uint32_t kRangeForward = 0x008;
constexpr uint32_t kRangeForwardWrappedFirst = 0x701;
constexpr uint32_t kRangeForwardWrapped = 0x001;
constexpr uint32_t kRangeIgnoreCollapse = 0x20000000;
constexpr uint32_t kRangeLastItemText = 0x40000000;
// The start and end code that name a record.
constexpr uint32_t kRangeRecord = 1;

// Text caret commands: one character back and on, the start of the central topic's
// text, the end of the current top-level text.
constexpr uint32_t kCaretPrevChar = 33664;
constexpr uint32_t kCaretNextChar = 33665;
constexpr uint32_t kCaretCentralBegin = 33674;
constexpr uint32_t kCaretTopLevelEnd = 33675;

}  // namespace

// ---- Helpers -------------------------------------------------------------------------------

PRESULT CPlvFindnReplace::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

CPlvRange* CPlvFindnReplace::_Range() const
{
    return m_current->_GetRange();
}

tagPLVTOPICPOS CPlvFindnReplace::_CaretPos() const
{
    tagPLVTOPICPOS caret;
    _Range()->_GetCaretTopicPos(&caret);
    return caret;
}

void CPlvFindnReplace::_CaretStep(const tagPLVTOPICPOS& at)
{
    _Range()->_SetCaretTextPos(0, &at.m_text, 1);
    _Range()->_MoveTextCaret(0, _IsBackward() ? kCaretPrevChar : kCaretNextChar);
}

void CPlvFindnReplace::_CaretStepFromLastMatch()
{
    // The selection still is the last match, kept in step with every edit by the range:
    // its place serves without resolving the find selection's record, which looks its
    // list up by id through the whole map. Without a selection the caret stands on it.
    CPlvRange* range = _Range();
    CPlvSelMan* text = range->_GetSelMan(PLV_SELKIND_TEXT);
    PLVTEXTSEL match;
    if (text != nullptr && text->_GetTextSel(0, &match)) {
        CPlvListPos2 at;
        at._Set(_IsBackward() ? match.end : match.start);
        range->_SetListPosEx(false, &at, 1);
    }
    range->_MoveTextCaret(0, _IsBackward() ? kCaretPrevChar : kCaretNextChar);
}

void CPlvFindnReplace::_SetSilent(CKwzParameterSet& set, uint32_t on)
{
    if (!set.IsEmpty())
        set.SetUInt(PLVFNR_ITEM_IGNOREMESSAGE, KWZ_PARAM_UINT8, on);
}

bool CPlvFindnReplace::_GetTextSel(tagPLVTOPICPOS* begin, tagPLVTOPICPOS* end) const
{
    CPlvRange* range = _Range();
    if ((range->_GetSelectionMode() & PLV_SELKIND_MASK) != PLV_SELKIND_TEXT)
        return false;
    int32_t index = 0;
    void* handle = range->_GetFirstTextSel(&index, true);
    if (handle == nullptr)
        return false;
    range->_GetCaretNervePos(&begin->m_nerve);
    end->m_nerve = begin->m_nerve;
    return range->_GetNextTextSel(&index, &handle, &begin->m_text, &end->m_text);
}

bool CPlvFindnReplace::_IsSelLastMatch() const
{
    if (!m_hasFindSel)
        return false;
    tagPLVTOPICPOS begin;
    tagPLVTOPICPOS end;
    if (_GetTextSel(&begin, &end))
        return _ComparePos(begin, m_findSelBegin) == 0 && _ComparePos(end, m_findSelEnd) == 0;
    return _ComparePos(m_findSelBegin, m_findSelEnd) == 0 && _ComparePos(_CaretPos(), m_findSelBegin) == 0;
}

// ---- Operations ----------------------------------------------------------------------------

bool CPlvFindnReplace::Find(IKwzParameterSet* options)
{
    _SetFindReplaceMode(PLVFNR_MODE_FIND);
    CKwzParameterSet set(options, true);
    return _FindLoop(set);
}

bool CPlvFindnReplace::Replace(IKwzParameterSet* options)
{
    if (m_scan == nullptr)
        return false;
    _SetFindReplaceMode(PLVFNR_MODE_REPLACE);
    m_current = static_cast<CPlvMarker*>(m_scan->_GetMarker());
    _SetFindResult(false);
    CKwzParameterSet set(options, true);
    bool replaced = false;
    if (_IsSelLastMatch()) {
        if (!_LoadOptions(set) || !_PrepareFindText() || !_PrepareReplaceText())
            return false;
        replaced = _ReplaceSelected();
        _SetOldFoundPosResult(true);
        const tagPLVTOPICPOS caret = _CaretPos();
        if (!_IsBackward())
            m_lastTextPos = caret;
        _KeepOrgPos(caret);
    }
    // A replacement made is a success, whether or not another match follows it.
    return _FindLoop(set) || replaced;
}

bool CPlvFindnReplace::ReplaceAll(IKwzParameterSet* options)
{
    if (m_scan == nullptr)
        return false;
    _SetFindReplaceMode(PLVFNR_MODE_REPLACEALL);
    m_count = 0;
    m_current = static_cast<CPlvMarker*>(m_scan->_GetMarker());
    CKwzParameterSet set(options, true);
    while (_LoadOptions(set) && _PrepareFindText() && _PrepareReplaceText()) {
        _PrepareReplaceAll();
        const bool started = _StartScan(_IsFindStateReposition());
        const PlvSearchResult result = _RunPass(started, PLVFNR_MODE_REPLACEALL);
        _SetFindResult(result.replacements != 0);
        m_count += result.replacements;
        if (m_count != 0)
            m_current->_GetRootNerve()->_ResumeMapping();
        if (result.tooComplex)
            return false;
        if (_IsFindStateReposition())
            _SetStateRepFirst(false);
        if (!_EndOfPass()) {
            if (_GetIgnoreMessage())
                _SetSilent(set, 0);
            // The run answers whether it replaced anything: its last pass, after a wrap,
            // may well have found nothing left.
            return m_count != 0;
        }
    }
    return m_count != 0;
}

bool CPlvFindnReplace::BeginCount(IKwzParameterSet* options)
{
    if (m_scan == nullptr)
        return false;
    m_current = static_cast<CPlvMarker*>(m_scan->_GetMarker());
    _Range()->_MoveTopicCaret(0, PLV_TOPICCARET_FIRST);
    _Range()->_MoveTextCaret(0, PLV_TEXTCARET_LIST_BEGIN);
    m_count = 0;
    m_countSet = CKwzParameterSet(options, true);
    _SetSilent(m_countSet, 1);
    return true;
}

bool CPlvFindnReplace::CountNext(tagPLVTOPICPOS* out)
{
    _SetFindReplaceMode(PLVFNR_MODE_FIND);
    _SetSilent(m_countSet, 1);
    const bool found = _FindLoop(m_countSet);
    if (!found) {
        ResetCount();
        return false;
    }
    if (out != nullptr)
        *out = _GetFindSelBeginPos();
    ++m_count;
    return true;
}

// ---- The find loop ---------------------------------------------------------------------------

bool CPlvFindnReplace::_FindLoop(CKwzParameterSet& set)
{
    if (m_scan == nullptr)
        return false;
    m_current = static_cast<CPlvMarker*>(m_scan->_GetMarker());
    while (_LoadOptions(set) && _PrepareFindText()) {
        _PrepareStart();
        const bool started = _StartScan(_IsFindStateReposition());
        _Range()->_CancelSelection(true);
        const PlvSearchResult result = _RunPass(started, PLVFNR_MODE_FIND);
        if (result.tooComplex)
            return false;
        _SetFindResult(result.found);
        if (_AfterPass(set))
            return _GetFindResult();
    }
    return false;
}

void CPlvFindnReplace::_PrepareStart()
{
    _SetFindResult(false);
    const bool lastMatch = _IsSelLastMatch();
    if (_GetOptionChange() && lastMatch)
        _Range()->_CancelSelection(true);
    const uint32_t mode = _GetFindReplaceMode();
    if ((mode != PLVFNR_MODE_REPLACEALL && _GetOldFoundPosResult()) || (lastMatch && !_GetOptionChange())) {
        // Stepping one character on lets the next match overlap this one; a whole word
        // or a regular expression could not match inside it.
        if (mode == PLVFNR_MODE_FIND && !_GetOldFoundPosResult() && !_GetFindStateChanged() && !_GetWholewordOnly() &&
            !_GetUseRegExp())
            _CaretStepFromLastMatch();
        _SetFindStateChanged(false);
        _SetOldFoundPosResult(false);
        return;
    }
    tagPLVTOPICPOS begin;
    tagPLVTOPICPOS end;
    tagPLVTOPICPOS start;
    if (_GetTextSel(&begin, &end)) {
        start = _IsBackward() ? end : begin;
        _CaretStep(begin);
        _SetOrgSel(&begin, &end);
    } else {
        start = _CaretPos();
        m_orgTextPos = start;
        _SetOrgSel(nullptr, nullptr);
    }
    _SetStartTextPos(&start);
    _SetFindState(0);
    _SetValidOrgTextPos(false);
    _SetFindOneMore(false);
    if (mode == PLVFNR_MODE_FIND)
        _SetOldFoundPosResult(false);
    _SetStateRepFirst(true);
}

bool CPlvFindnReplace::_StartScan(bool wrapped)
{
    uint32_t mask = (_GetTopic() ? kScopeTopic : 0) | (_GetNote() ? kScopeNote : 0);
    if (_GetFindReplaceMode() == PLVFNR_MODE_FIND) {
        mask |= (_GetHyperlink() ? kScopeHyperlink : 0) | (_GetResource() ? kScopeResource : 0) |
                (_GetTextMarker() ? kScopeTextMarker : 0) | (_GetComment() ? kScopeComment : 0);
    }
    if (mask == 0)
        return false;
    uint32_t flags;
    if (_IsBackward())
        flags = wrapped ? kRangeBackwardWrapped : kRangeBackward;
    else if (!wrapped)
        flags = kRangeForward;
    else
        flags = _GetStateRepFirst() ? kRangeForwardWrappedFirst : kRangeForwardWrapped;
    if (_GetIgnoreCollapse())
        flags |= kRangeIgnoreCollapse;
    flags |= kRangeLastItemText;

    const tagPLVTOPICPOS* begin = nullptr;
    const tagPLVTOPICPOS* end = nullptr;
    const bool startRecord = ((flags >> 8) & 0xFF) == kRangeRecord;
    const bool endRecord = (flags & 0xFF) == kRangeRecord;
    if (startRecord || endRecord) {
        const bool swapped = _ComparePos(m_orgSelBegin, m_orgSelEnd) > 0;
        const tagPLVTOPICPOS* low = swapped ? &m_orgSelEnd : &m_orgSelBegin;
        const tagPLVTOPICPOS* high = swapped ? &m_orgSelBegin : &m_orgSelEnd;
        // The wrapped pass stops where the run began.
        if (startRecord)
            begin = wrapped ? &m_orgTextPos : low;
        else
            end = wrapped ? &m_orgTextPos : high;
    }
    if (!m_scan->_SetTopicRange(flags, begin, end))
        return false;
    if (_IsChildTopic() && !m_scan->_SetTopicRangeEnd(&m_startTextPos.m_nerve)) {
        _SetStartTextPos(nullptr);
        return false;
    }
    m_scanFlags = flags;
    m_scanMask = mask;
    m_scanBegin = begin;
    m_scanEnd = end;
    // The pass reads runs that hold every control but the paragraph end.
    return m_scan->_BeginTopicScan(mask, mask, 0, PLVSEARCH_RUN_CTRLS);
}

PlvSearchResult CPlvFindnReplace::_RunPass(bool started, uint32_t internalMode)
{
    _SetFindReplaceInternalMode(internalMode);
    PlvSearchResult result;
    if (!started)
        return result;
    PlvSearchRequest request;
    request.findText = m_opt.findText;
    request.findLength = static_cast<size_t>(m_opt.findText.GetLength());
    request.replaceText = m_opt.replaceText;
    request.replaceLength = static_cast<size_t>(m_opt.replaceText.GetLength());
    request.regExp = _GetRegExp();
    request.matchCase = _GetMatchCase();
    request.wholeWord = _GetWholewordOnly();
    request.backward = _IsBackward();
    request.ignoreCollapse = _GetIgnoreCollapse();
    request.repFirst = _GetStateRepFirst();
    request.wrapped = _IsFindStateReposition();
    request.replaceAll = internalMode == PLVFNR_MODE_REPLACEALL;
    request.somaField = _IsFindSomaField();
    request.beginBound = m_scanBegin;
    request.endBound = m_scanEnd;
    request.orgTextPos = request.wrapped ? &m_orgTextPos : nullptr;
    request.scanFlags = m_scanFlags;
    request.scanMask = m_scanMask;
    CPlvSearchPass pass(*m_scan, *this, request);
    pass._SearchPass();
    result = pass._GetResult();
    if (result.exitReplaceAll)
        _SetExitReplaceAll(true);
    if (result.tooComplex)
        _ShowPatternTooComplex();
    return result;
}

// ---- Ends of passes and wrapping ---------------------------------------------------------------

bool CPlvFindnReplace::_AfterPass(CKwzParameterSet& set)
{
    if (_GetFindReplaceMode() == PLVFNR_MODE_FIND && _GetFindResult() && _IsFindStateReposition())
        _SetStateRepFirst(false);
    if (!_GetValidOrgTextPos()) {
        tagPLVTOPICPOS begin;
        tagPLVTOPICPOS end;
        tagPLVTOPICPOS org;
        if (_GetTextSel(&begin, &end)) {
            org = _IsBackward() ? end : begin;
            _SetStateRepFirst(false);
        } else {
            org = _CaretPos();
        }
        if (_GetFindReplaceMode() != PLVFNR_MODE_REPLACEALL) {
            m_orgTextPos = org;
            m_lastTextPos = org;
        }
        _SetValidOrgTextPos(true);
    }
    if (_EndOfPass())
        return false;
    if (_GetIgnoreMessage())
        _SetSilent(set, 0);
    return true;
}

bool CPlvFindnReplace::_EndOfPass()
{
    const bool wrapped = _IsFindStateReposition();
    if (_GetFindResult() && _GetFindReplaceMode() != PLVFNR_MODE_REPLACEALL) {
        tagPLVTOPICPOS begin;
        tagPLVTOPICPOS end;
        if (_GetTextSel(&begin, &end)) {
            _SetFindSel(&begin, &end);
            m_lastTextPos = _GetFindSelEndPos();
        }
        if (!wrapped || _ComparePos(m_findSelBegin, m_orgTextPos) != 0) {
            m_current->_MarkFoundTopic();
            return false;
        }
        // A match exactly where the run began, after the wrap: the search came round and
        // found nothing new. Answering it as found would select nothing (the end of the
        // search leaves text editing) and make counting start over without end.
        _SetFindResult(false);
    }
    if (!wrapped) {
        if (!_PrepareWrap())
            return false;
        _SetFindState(_GetFindState() | 1);
        _SetFindStateChanged(true);
        return true;
    }
    const tagPLVTOPICPOS& back =
        _GetFindReplaceMode() == PLVFNR_MODE_REPLACE && _GetFindOneMore() ? m_lastTextPos : m_orgTextPos;
    _Range()->_SetCaretTextPos(0, &back.m_text, 1);
    m_current->_GetRootNerve()->_ResumeMapping();
    _ShowEndMessage();
    _SetOptionChange(true);
    _SetOldFoundPosResult(false);
    _SetStateRepFirst(true);
    _SetFindSel(nullptr, nullptr);
    return false;
}

bool CPlvFindnReplace::_PrepareWrap()
{
    switch (_GetDirection()) {
        case PLVFNR_FORWARD:
        case PLVFNR_CHILDTOPIC:
            if (!_AskWrapAtEnd())
                return false;
            _Range()->_MoveTextCaret(0, kCaretCentralBegin);
            break;
        case PLVFNR_ALLMAP: _Range()->_MoveTextCaret(0, kCaretCentralBegin); break;
        case PLVFNR_BACKWARD:
            if (!_AskWrapAtBegin())
                return false;
            _Range()->_MoveTextCaret(0, kCaretTopLevelEnd);
            break;
        default: return true;
    }
    const tagPLVTOPICPOS caret = _CaretPos();
    _SetFindSel(&caret, &caret);
    return true;
}

// ---- Replacing -----------------------------------------------------------------------------------

// The count runs on over every cycle of the run, across the wrap: the run's end tells
// what the whole run replaced.
void CPlvFindnReplace::_PrepareReplaceAll()
{
    _SetFindResult(false);
    if (!_IsSelLastMatch() || _GetOptionChange()) {
        const tagPLVTOPICPOS caret = _CaretPos();
        m_orgTextPos = caret;
        if (!_GetValidStartTextPos())
            _SetStartTextPos(&caret);
        _SetOrgSel(nullptr, nullptr);
        _SetFindState(0);
        _SetValidOrgTextPos(false);
        _SetFindOneMore(false);
        _SetStateRepFirst(true);
        return;
    }
    tagPLVTOPICPOS begin;
    tagPLVTOPICPOS end;
    if (_GetTextSel(&begin, &end)) {
        _Range()->_CancelSelection(true);
        _Range()->_SetCaretTextPos(0, _IsBackward() ? &end.m_text : &begin.m_text, 1);
        m_orgTextPos = begin;
        _SetStartTextPos(&begin);
    }
}

bool CPlvFindnReplace::_ReplaceSelected()
{
    _SetFindReplaceInternalMode(PLVFNR_MODE_REPLACE);
    // The match is found again from the find selection's records, which the selection
    // still equals: list positions kept from the find would dangle once their paragraph
    // was deleted in between.
    const bool swapped = _ComparePos(m_findSelBegin, m_findSelEnd) > 0;
    CPlvRootNerve* root = m_current->_GetRootNerve();
    CPlvListPos begin;
    CPlvListPos end;
    if (!PlvListPosFromTextPos(begin, root, (swapped ? m_findSelEnd : m_findSelBegin).m_text, PLVTEXTPOS_EXACT) ||
        !PlvListPosFromTextPos(end, root, (swapped ? m_findSelBegin : m_findSelEnd).m_text, PLVTEXTPOS_EXACT) ||
        begin == end)
        return false;
    CPlvRange* range = _Range();
    CPlvListPos2 edit;
    edit._Set(begin);
    if (range->_GetEditMode() != PLV_EDITMODE_TEXT)
        range->_SetEditMode(PLV_EDITMODE_TEXT);
    range->_SetListPos(&edit, 1);
    const CPlvListPos2 from = edit;
    bool done;
    if (!m_opt.replaceText.IsEmpty()) {
        done = m_current->_ReplaceTextEx(&edit, m_opt.replaceText, m_opt.replaceText.GetLength(), -1,
                                         begin._GetPara() != end._GetPara());
    } else {
        const uint32_t caretEnd = end._GetCaretEnd();
        done = m_current->_DeleteText(&edit, end._GetPara(), end._GetPos() < caretEnd ? end._GetPos() : caretEnd);
    }
    if (!done)
        return false;
    root->_ResumeMapping();
    if (!_IsBackward())
        range->_SetListPos(&edit, 1);
    range->_CancelSelection(true);
    root->_ClearSuspendedMapping(0);
    // Selecting the new text and dropping the selection again leaves the caret at its
    // end (its begin when backward), as the user would have left it.
    range->_SetListPos(_IsBackward() ? &edit : &from, 1);
    range->_BeginTextSelection(1);
    range->_SetListPosEx(true, _IsBackward() ? &from : &edit, 1);
    range->_CancelSelection(true);
    return true;
}

void CPlvFindnReplace::_KeepOrgPos(const tagPLVTOPICPOS& edited)
{
    const bool applies = _IsFindStateReposition() ? !_IsBackward() : (_IsFindStateNone() && _IsBackward());
    if (!applies || m_orgTextPos.m_text.m_listID != edited.m_text.m_listID)
        return;
    const tagPLVTEXTPOS& oldEnd = m_findSelEnd.m_text;
    tagPLVTEXTPOS& org = m_orgTextPos.m_text;
    const int64_t para = int64_t{org.m_paraNum} + int64_t{edited.m_text.m_paraNum} - int64_t{oldEnd.m_paraNum};
    if (para >= 0)
        org.m_paraNum = static_cast<uint32_t>(para);
    if (org.m_paraNum != edited.m_text.m_paraNum)
        return;
    const int64_t index = int64_t{org.m_index} - int64_t{oldEnd.m_index} + int64_t{edited.m_text.m_index};
    if (index >= 0)
        org.m_index = static_cast<uint32_t>(index);
}

// The note view is not opened for a match in a note: the match is shown in the view of
// the controller that found it.
bool CPlvFindnReplace::_PrepareSelectView(const CPlvListPos&, const CPlvListPos&)
{
    return true;
}
