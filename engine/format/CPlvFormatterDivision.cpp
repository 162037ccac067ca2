// Divisions of a page: opening one with its columns, deciding after its columns whether
// a division, a page or nothing follows, and balancing its columns to equal height.
#include <algorithm>

#include "engine/format/CPlvFormatter.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/coldef/CPlvColDes2.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/para/CKwzPara.h"

namespace {

// Balancing grows its height limit by this step and leaves lower divisions alone.
constexpr int32_t kBalanceStep = 1000;

// The list that prints the map's notes at the foot of its pages.
constexpr uint32_t kListNoteBundle = 0x80;

}  // namespace

bool CPlvFormatter::_BeginDivision()
{
    const bool even = m_pageNumber % 2 == 0;
    if (!m_colDes->_SetDivCount(m_divIndex + 1))
        return false;
    m_colDes->_SetDivColDef(m_divIndex, m_colDef);
    if (!m_colDes->_SetColCount(m_divIndex, m_colCount))
        return false;
    m_colDes->_SetDivFlag(m_divIndex, m_colDef != nullptr && m_colDef->_IsMirror(even));
    return true;
}

bool CPlvFormatter::_SetColumn(uint32_t column)
{
    const bool mirrored = m_colDes->_GetDivFlag(m_divIndex);
    m_colIndex = column;
    m_colLayout = &m_colDes->_GetColLayoutAt(m_divIndex, column);
    int32_t end = m_pageWidth;
    int32_t next = m_pageWidth;
    const int32_t begin =
        m_colDef != nullptr ? m_colDef->_GetColumnOffset(mirrored, column, m_pageWidth, &end, &next) : 0;
    _SetColumn(begin, end);
    m_colNext = next;
    return true;
}

uint32_t CPlvFormatter::_GetParaBreakFlags(const CKwzPara* para) const
{
    if (para->_IsHead())
        return PLVBREAK_TEXT_END;
    if ((para->_GetBreak() & PLVPARABREAK_SECTION) != 0 && m_list->_ColumnPossible())
        return PLVBREAK_DIVISION;
    return 0;
}

int32_t CPlvFormatter::_GetDivisionHeight() const
{
    return m_colDes->_GetMaxExtent(m_divIndex);
}

int CPlvFormatter::_EndPage()
{
    int decision = (m_requestFlags & PLVREQ_MULTI_PAGE) != 0 ? 0 : 6;
    CKwzPara* next = _GetFollowingPara(1);
    if (_IsTextFinished(1) && next != nullptr) {
        const uint32_t flags = _GetParaBreakFlags(next);
        // The next row of a grid follows its cells as a division of its own: it starts
        // below their tallest column, or on the next page.
        if (flags == PLVBREAK_DIVISION || (flags == 0 && _IsCellStart(next)))
            decision = 3;
        else if (flags == PLVBREAK_TEXT_END)
            decision = 6;
    }
    if (decision == 3) {
        if ((_IsColType(PLVCOLDEF_TYPE_BALANCED) || _CanBalanceColumns()) && !_BalanceColumns())
            return PLVPAGE_FAILED;
        if (_DivisionFits()) {
            _NextDivision();
            return _StartDivisionAt(next) ? PLVPAGE_NEW_DIVISION : PLVPAGE_FAILED;
        }
        // Shapes still waiting for a column keep the text where it is, so that the next
        // page starts with them.
        if (!_HasListElements(1) && !_StartDivisionAt(next))
            return PLVPAGE_FAILED;
        return PLVPAGE_NEXT;
    }
    if (decision == 6) {
        if ((_IsColType(PLVCOLDEF_TYPE_BALANCED) || _ColumnsOverflowPage()) && !_BalanceColumns())
            return PLVPAGE_FAILED;
        if (_HasListElements(1))
            return PLVPAGE_NEXT;
        if (m_list->_IsListAble(kListNoteBundle) != 0 && m_curNote != nullptr) {
            if (!_PlaceNotes())
                return PLVPAGE_FAILED;
            if (m_curNote != nullptr)
                return PLVPAGE_NEXT;
        }
        _ResetShapeLists(0);
        return PLVPAGE_END;
    }
    if (_ColumnsOverflowPage()) {
        m_forcedBalance = 1;
        return PLVPAGE_RERUN;
    }
    return PLVPAGE_NEXT;
}

bool CPlvFormatter::_CanBalanceColumns() const
{
    if (m_colDef == nullptr || m_colDef->_GetType() != PLVCOLDEF_TYPE_FLOW || m_colCount < 2)
        return false;
    for (uint32_t i = 1; i <= m_colIndex && i < m_colCount; ++i) {
        const CKwzParaPos& start = m_colDes->_GetColLayout(m_divIndex, i).m_start;
        if (start._GetPara() != nullptr && (start._GetBreakFlag() & PLVPARABREAK_COLUMN) != 0)
            return false;
    }
    return true;
}

bool CPlvFormatter::_ColumnsOverflowPage() const
{
    if (m_list->_IsTopLevelList() || !_CanBalanceColumns())
        return false;
    for (uint32_t i = 1; i <= m_colIndex && i < m_colCount; ++i) {
        if (int64_t{m_divisionTop} + m_colDes->_GetColLayout(m_divIndex, i).m_nExtent > m_pageHeight)
            return true;
    }
    return false;
}

bool CPlvFormatter::_BalanceColumns()
{
    const int32_t tallest = _GetDivisionHeight();
    if (tallest < kBalanceStep || m_colCount < 2)
        return true;
    // The average column height, weighted by the column widths.
    int64_t weighted = 0;
    int64_t widths = 0;
    for (uint32_t i = 0; i < m_colCount; ++i) {
        int32_t end = 0;
        const int32_t begin = m_colDef->_GetColumnOffset(false, i, m_pageWidth, &end, nullptr);
        const int64_t width = std::max<int64_t>(int64_t{end} - begin, 1);
        weighted += width * m_colDes->_GetColLayout(m_divIndex, i).m_nExtent;
        widths += width;
    }
    int32_t limit = static_cast<int32_t>(weighted / widths);
    if (limit <= 0 || limit >= tallest)
        return true;
    const CKwzParaPos start = m_colDes->_GetColLayout(m_divIndex, 0).m_start;
    const CKwzParaPos* reached = _GetTextList(1, 0);
    CKwzPara* stop = reached->_GetPara() != nullptr ? reached->_GetPara()->_GetNext() : nullptr;
    const uint32_t lastColumn = m_colIndex;
    for (;;) {
        m_balanceLimit = limit;
        _SetTextList(1, start, 0);
        _WithdrawShapesFrom(&start);
        for (uint32_t i = 0; i < m_colCount; ++i) {
            _SetColumn(i);
            if (_FormatColumn(stop) == PLVPAGE_FAILED) {
                m_balanceLimit = 0;
                return false;
            }
        }
        const int32_t reachedHeight = _GetDivisionHeight();
        if (limit >= reachedHeight || limit >= tallest)
            break;
        limit = std::min(limit + kBalanceStep, tallest);
    }
    m_colIndex = lastColumn;
    if (stop != nullptr && !stop->_IsHead())
        _SetTextList(1, stop, 0, 0);
    m_balanceLimit = 0;
    return true;
}

bool CPlvFormatter::_DivisionFits() const
{
    // A grid of many short rows on a tall page would otherwise fail the run at the
    // page's last division.
    if (m_divIndex + 1 >= PLVCOLDES_MAX_COUNT)
        return false;
    if (!_MorePagePossible())
        return true;
    if (_HasShapeList(1))
        return false;
    return _CheckVertLimit(PlvClampLength32(int64_t{m_divisionTop} + _GetDivisionHeight()), true);
}

bool CPlvFormatter::_NextDivision()
{
    m_divisionTop = PlvClampLength32(int64_t{m_divisionTop} + _GetDivisionHeight());
    m_colDes->_SetDivValue(m_divIndex, 0);
    ++m_divIndex;
    return true;
}
