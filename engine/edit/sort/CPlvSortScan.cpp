// Walking the paragraphs of a text selection for the text sort.
#include "engine/edit/sort/CPlvSortScan.h"

#include <algorithm>

#include "engine/edit/CPlvMarker.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/range/CPlvSelMan.h"
#include "engine/select/scan/CPlvScan.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/para/CKwzPara.h"

namespace {

// A text range from a record to a record.
constexpr uint32_t kRecordToRecord = (PLVSCANTEXT_RECORD << 8) | PLVSCANTEXT_RECORD;

// _NextPara casts the scan's 32-bit cells to wchar_t pointers, so a platform with narrower wide
// characters must fail to compile here.
static_assert(sizeof(wchar_t) == sizeof(uint32_t), "paragraph cells are read as wide characters");

// The index is left out of the test, so two places in one paragraph match wherever they stand in
// it.
bool SamePara(const tagPLVTEXTPOS& a, const tagPLVTEXTPOS& b)
{
    return a.m_listID == b.m_listID && a.m_paraNum == b.m_paraNum;
}

}  // namespace

CPlvSortScan::CPlvSortScan(CPlvMarker* controller, int32_t mode, bool save) : m_controller(controller)
{
    CPlvRange* range = _GetRange();
    CPlvSelMan* selection = range != nullptr ? range->_GetSelMan(PLV_SELKIND_TEXT) : nullptr;
    // With no selection item or several, m_saved stays false, and _Begin and _CountParas then
    // return false.
    if ((save || mode == 1) && selection != nullptr && selection->_GetItemCount() == 1)
        m_saved = range->_GetTextSelBounds(&m_begin, &m_end);
}

CPlvRange* CPlvSortScan::_GetRange() const
{
    return m_controller != nullptr ? m_controller->_GetRange() : nullptr;
}

IPlvScan* CPlvSortScan::_GetScan() const
{
    return m_controller != nullptr ? m_controller->_GetScan() : nullptr;
}

bool CPlvSortScan::_Begin()
{
    IPlvScan* scan = _GetScan();
    return m_saved && scan != nullptr && scan->_SetTextRange(kRecordToRecord, &m_begin, &m_end) &&
           scan->_BeginTextScan(0, 0);
}

bool CPlvSortScan::_NextPara(const wchar_t** text, uint32_t* length, tagPLVTEXTPOS* pos)
{
    *text = nullptr;
    *length = 0;
    IPlvScan* scan = _GetScan();
    uint32_t count = 0;
    const uint32_t* cells = scan != nullptr ? scan->_NextPara(&count) : nullptr;
    if (cells == nullptr)
        return false;
    tagPLVTEXTPOS at;
    scan->_GetRetTextPos(&at);
    // The selection's first and last paragraphs give only their selected pieces.
    uint32_t end = count > 0 && cells[count - 1] == KWZ_CH_PARAEND ? count - 1 : count;
    if (SamePara(at, m_end))
        end = std::min(end, m_end.m_index);
    // Capping the start at the end keeps the unsigned length from wrapping. With ten cells, the
    // last an end mark, end is 9: a selection from index 3 to 7 of that paragraph gives length 4,
    // and one that begins at 9 gives length 0.
    const uint32_t start = SamePara(at, m_begin) ? std::min(m_begin.m_index, end) : 0;
    at.m_index = start;
    *pos = at;
    *text = reinterpret_cast<const wchar_t*>(cells + start);
    *length = end - start;
    return true;
}

bool CPlvSortScan::_CountParas(uint32_t* count)
{
    CPlvRange* range = _GetRange();
    if (!m_saved || range == nullptr || m_end.m_paraNum < m_begin.m_paraNum)
        return false;
    *count = m_end.m_paraNum - m_begin.m_paraNum + 1;
    // The constructor copied the bounds, so cancelling loses nothing. The caret must stand at the
    // begin before the selection opens; the extending move then carries it to the end.
    range->_CancelSelection();
    range->_SetCaretTextPos(0, &m_begin, 0);
    range->_BeginTextSelection(PLV_SELKIND_TEXT);
    range->_SetCaretTextPos(PLVRANGE_REC_EXTEND, &m_end, 0);
    CPlvListPos2 end;
    // The test reads the paragraph's first cell, not the selected piece. Paragraphs 2 to 5 count
    // as 4, or as 3 when paragraph 5 holds just its end mark; a lone empty paragraph gives 0.
    if (PlvListPos2FromTextPos(end, m_controller->_GetRootNerve(), m_end, PLVTEXTPOS_EXACT) &&
        end._GetPara() != nullptr && end._GetPara()->_GetCharCount() > 0 &&
        *end._GetPara()->_GetTextBuf(0) == KWZ_CH_PARAEND)
        --*count;
    return true;
}
