/*
 * Measures, searches, scans and draws laid-out text using the division and column records that
 * derived classes supply through virtual getters. Plain sections are treated as columns read one
 * after another. Grid sections first go through the list's CPlvColDefNode, because there each
 * column has its own start and end within a row. Scanning and drawing share one line walker and
 * set the position record to a column before visiting its lines. The records must already be
 * filled, as nothing here lays text out.
 */
#include "engine/text/coldef/CPlvColDes.h"

#include <algorithm>

#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDefNode.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/CPlvTextLineDraw.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "engine/text/para/PlvParaPosOrder.h"

// The clamp comes before the cast because a bare 16-bit cast would wrap: 65537 would become 1 and
// drop pages that should stay.
void CPlvColDes::_DropLayoutFrom(uint32_t index)
{
    // Pages past the placements' 16-bit page numbers hold none of them.
    m_shapeHolder._Invalidate(static_cast<uint16_t>(std::min<uint32_t>(index, PLVPLACEMENT_NO_PAGE)));
}

int32_t CPlvColDes::_GetMaxExtent(uint32_t division) const
{
    int32_t extent = 0;
    for (uint32_t c = 0; c < _GetColCount(division); ++c)
        extent = std::max(extent, _GetColLayout(division, c).m_nExtent);
    return extent;
}

int64_t CPlvColDes::_GetDivPos(uint32_t count) const
{
    // With extents 500 and 300 and spacings 100 and 0, division 1 starts at 600 and count 2 gives
    // 900. The spacing after the last division is included, and a count past the end gives the
    // same total.
    int64_t position = 0;
    for (uint32_t i = 0; i < count && i < _GetDivCount(); ++i)
        position += int64_t{_GetMaxExtent(i)} + _GetDivValue(i);
    return position;
}

bool CPlvColDes::_HasType(uint32_t type) const
{
    for (uint32_t i = 0; i < _GetDivCount(); ++i) {
        const CPlvColDef* def = _GetDivColDef(i);
        if (def != nullptr && def->_GetCount() > 1 && def->_GetType() == type)
            return true;
    }
    return false;
}

int32_t CPlvColDes::_GetAverageFree(int32_t width, int32_t height, uint32_t filled) const
{
    if (_GetDivCount() == 0)
        return 0;
    const uint32_t last = _GetDivCount() - 1;
    const CPlvColDef* def = _GetDivColDef(last);
    const uint32_t n = def != nullptr ? def->_GetCount() : 1;
    if (n == 0)
        return 0;
    // A column that is not filled or was not laid out has extent 0, so its whole height counts as
    // free.
    const auto extentOf = [&](uint32_t c) -> int64_t {
        return c < filled && c < _GetColCount(last) ? _GetColLayout(last, c).m_nExtent : 0;
    };
    if (def == nullptr || def->_GetSameSize() != 0) {
        int64_t sum = 0;
        for (uint32_t c = 0; c < n; ++c)
            sum += height - extentOf(c);
        // Adding n / 2 rounds to nearest: height 1000 with extents 400 and 0 gives (1600 + 1) / 2
        // = 800.
        return static_cast<int32_t>((sum + n / 2) / n);
    }
    // Rounds to the nearest hundred for values from 0 up: 249 gives 2, 250 gives 3.
    const auto hundreds = [](int64_t x) { return (x + 50) / 100; };
    int64_t total = 0;
    int64_t gaps = 0;
    for (uint32_t c = 0; c < n; ++c) {
        int32_t gap = 0;
        const int32_t w = def->_GetColumnWidth(c, width, &gap);
        total += hundreds(height - extentOf(c)) * hundreds(w);
        gaps += gap;
    }
    const int64_t d = hundreds(width - gaps);
    if (d <= 0)
        return 0;
    // For width 10000, gaps of 1000 in total, column widths 6000 and 3000 and free heights 2000
    // and 5000, total is 20 × 60 + 50 × 30 = 2700 and d is 90. That gives 2745 / 90 = 30, so 3000;
    // the result is a multiple of 100.
    return static_cast<int32_t>((total + d / 2) / d * 100);
}

uint32_t CPlvColDes::_GetReachedParaNum(const CPlvList& list) const
{
    const auto numberOf = [](const CKwzPara* para) -> int64_t { return para != nullptr ? para->_GetParaNum() : 0; };
    // Nothing laid out means that paragraph 1 comes next.
    if (_GetDivCount() == 0)
        return 1;
    const uint32_t last = _GetDivCount() - 1;
    const uint32_t cols = _GetColCount(last);
    const CPlvColDef* def = _GetDivColDef(last);
    if (def != nullptr && def->_IsType(PLVCOLDEF_TYPE_GRID) && cols > 0) {
        const CKwzPara* start = _GetColLayout(last, 0).m_start._GetPara();
        const CPlvColDefNode* node = list._GetColDefNode(start);
        // Without a node, or when it does not hold the start paragraph, the row stays -1 and the
        // plain rule at the end applies.
        const int32_t row = node != nullptr ? node->_Find(start, nullptr) : -1;
        if (row >= 0) {
            int64_t furthest = 0;
            for (uint32_t c = 0; c < cols && c < node->_GetColCount(); ++c) {
                // Progress is measured from each cell's own first paragraph. With cells starting
                // at 10 and 14 and columns ending at 12 and 19, the columns got 2 and 5 far, so
                // the answer is 10 + 5 + 1 = 16.
                const int64_t reached = numberOf(_GetColLayout(last, c).m_end._GetPara()) -
                                        numberOf(node->_GetPara(static_cast<uint32_t>(row), c));
                furthest = std::max(furthest, reached);
            }
            return static_cast<uint32_t>(numberOf(node->_GetPara(static_cast<uint32_t>(row), 0)) + furthest + 1);
        }
    }
    if (cols == 0)
        return 1;
    return static_cast<uint32_t>(numberOf(_GetColLayout(last, cols - 1).m_end._GetPara()) + 1);
}

int32_t CPlvColDes::_GetGridColumn(const CPlvList* list, uint32_t division, const CKwzPara* para) const
{
    const CPlvColDefNode* node =
        list != nullptr ? list->_GetColDefNode(_GetColLayout(division, 0).m_start._GetPara()) : nullptr;
    int32_t col = -1;
    if (node == nullptr || node->_Find(para, &col) < 0)
        return -1;
    return col;
}

int32_t CPlvColDes::_ComparePos(const CPlvList* list, const CKwzParaPos& pos, int32_t* division, int32_t* column) const
{
    const uint32_t divs = _GetDivCount();
    // A descriptor without columns has no text, so any position counts as past its end.
    if (divs == 0 || _GetColCount(0) == 0)
        return 1;
    const uint32_t last = divs - 1;
    const uint32_t lastCols = _GetColCount(last);
    if (lastCols == 0)
        return 1;
    const CPlvColDef* firstDef = _GetDivColDef(0);
    const CPlvColDef* lastDef = _GetDivColDef(last);
    const bool firstGrid = firstDef != nullptr && firstDef->_IsType(PLVCOLDEF_TYPE_GRID);

    int32_t firstCol = 0;
    if (firstGrid) {
        // In a grid the position is compared with its own column only, so the column has to be
        // known before the start is tested. A paragraph outside the section's node counts as
        // before the text.
        firstCol = _GetGridColumn(list, 0, pos._GetPara());
        if (firstCol < 0)
            return -1;
    }
    int64_t lastCol;
    // One definition for both ends means the grid column found above serves for the end as well;
    // otherwise the last division needs its own lookup, which falls back to column 0.
    if (lastDef == firstDef)
        lastCol = firstGrid ? firstCol : int64_t{lastCols} - 1;
    else if (lastDef != nullptr && lastDef->_IsType(PLVCOLDEF_TYPE_GRID))
        lastCol = std::max(_GetGridColumn(list, last, pos._GetPara()), 0);
    else
        lastCol = int64_t{lastDef != nullptr ? lastDef->_GetCount() : 1} - 1;
    // A definition of more columns than were laid out ends at the last laid-out one.
    lastCol = std::clamp<int64_t>(lastCol, 0, int64_t{lastCols} - 1);
    // The position's column was not laid out in the first division, so there is no record to
    // compare with.
    if (static_cast<uint32_t>(firstCol) >= _GetColCount(0))
        return -1;

    if (PlvCompareParaPos(pos, _GetColLayout(0, static_cast<uint32_t>(firstCol)).m_start) < 0)
        return -1;
    if (PlvCompareParaPos(pos, _GetColLayout(last, static_cast<uint32_t>(lastCol)).m_end) >= 0)
        return 1;
    if (division == nullptr && column == nullptr)
        return 0;
    for (uint32_t d = 0; d < divs; ++d) {
        // Division 0 is searched from firstCol on; the later divisions from their first column.
        for (uint32_t c = d == 0 ? static_cast<uint32_t>(firstCol) : 0; c < _GetColCount(d); ++c) {
            const PLVCOLLO& record = _GetColLayout(d, c);
            if (PlvCompareParaPos(pos, record.m_start) >= 0 && PlvCompareParaPos(pos, record.m_end) < 0) {
                if (division != nullptr)
                    *division = static_cast<int32_t>(d);
                if (column != nullptr)
                    *column = static_cast<int32_t>(c);
                return 0;
            }
        }
    }
    // Reached when no single column's span holds the position: it still counts as inside, but
    // division and column keep the values the caller gave them.
    return 0;
}

namespace {

// Hands each laid-out line of the column to visit (paragraph, line, whether it is the
// column's last) in order; nothing for an empty column. The walk goes forward from the
// column's start and ends at its end paragraph or the list's last one, whichever comes
// first, so it is bounded by the list's lines. False as soon as visit answers false.
template <class Visit>
bool ForEachColumnLine(const CPlvList* list, const PLVCOLLO& column, Visit visit)
{
    CKwzPara* para = column.m_start._GetPara();
    const CKwzPara* endPara = column.m_end._GetPara();
    // Start and end at the same place mean an empty column, which must not yield even the line its
    // start lies on.
    if (para == nullptr || (para == endPara && column.m_start._GetPos() >= column.m_end._GetPos()))
        return true;
    uint32_t line = para->_GetLineNo(column.m_start._GetPos());
    for (;;) {
        CKwzPara* nextPara = para;
        uint32_t nextLine = line + 1;
        bool hasNext = true;
        if (para->_IsLastLine(line)) {
            nextLine = 0;
            // The ring's head, not the paragraph numbers, which may be stale here.
            nextPara = para->_GetNext();
            hasNext = nextPara != nullptr && nextPara != list->_GetHeadPara();
        }
        // If the next line is in the end paragraph, this line is last once that one starts at or
        // past the end. With lines at 0, 20 and 40 and the end at 40, the line at 20 is last. An
        // end at position 0 stops on the last line of the paragraph before. Otherwise the line is
        // last when it closes the end paragraph itself.
        const bool last = !hasNext || (nextPara == endPara ? nextPara->_GetLineStart(nextLine) >= column.m_end._GetPos()
                                                           : para == endPara);
        if (!visit(static_cast<CPlvPara*>(para), line, last))
            return false;
        if (last)
            return true;
        para = nextPara;
        line = nextLine;
    }
}

}  // namespace

bool CPlvColDes::_ScanObjects(CPlvDrawScanCtx& scan, PLVPOSCTX& position, int level) const
{
    // A level the scan does not want counts as success, so the walk goes on to the next one.
    if (!scan._WithObjects(level))
        return true;
    scan._SetLevel(level);
    // Placements are in page coordinates, whichever column the text walk ended in.
    position._ResetColumn();
    return m_shapeHolder._ScanZOrderType(&scan, position, level);
}

bool CPlvColDes::_ScanText(CPlvDrawScanCtx& scan, PLVPOSCTX& position, CPlvList* list) const
{
    const int answer = scan._OnList(position, const_cast<CPlvColDes*>(this));
    // Skipping the list is no abort: true lets _ScanColDes go on to the objects of level 0. An
    // answer other than skip or enter ends the whole scan.
    if (answer == PLVSCAN_SKIP)
        return true;
    if (answer != PLVSCAN_ENTER)
        return false;
    scan._SetLevel(0);
    const CPlvTextLineDraw lines(list);
    for (uint32_t division = 0; division < _GetDivCount(); ++division) {
        for (uint32_t column = 0; column < _GetColCount(division); ++column) {
            if (!position._SetColumn(list, scan._GetCurPgNo(), division, column))
                return false;
            scan.m_curColumn = static_cast<int32_t>(column);
            const bool walked =
                ForEachColumnLine(list, _GetColLayout(division, column), [&](CPlvPara* para, uint32_t line, bool last) {
                    return lines._ScanLine(scan, position, para, line, para->_GetLineSeg(line), last);
                });
            if (!walked)
                return false;
        }
    }
    return true;
}

bool CPlvColDes::_ScanColDes(CPlvDrawScanCtx& scan, PLVPOSCTX& position, CPlvList* list) const
{
    if (!_ScanObjects(scan, position, -1))
        return false;
    // The text belongs to level 0, so a scan that does not want that level never reaches
    // _ScanText. The && chain keeps the order and stops at the first abort.
    if (scan._WithObjects(0) && (!_ScanText(scan, position, list) || !_ScanObjects(scan, position, 0)))
        return false;
    return _ScanObjects(scan, position, 1);
}

bool CPlvColDes::_DrawColDes(IPresentCalligraphy* canvas, PLVPOSCTX& position, CPlvList* list, int32_t page) const
{
    const CPlvTextLineDraw lines(list);
    for (uint32_t division = 0; division < _GetDivCount(); ++division) {
        for (uint32_t column = 0; column < _GetColCount(division); ++column) {
            if (!position._SetColumn(list, page, division, column))
                return false;
            // Uses the same walk as _ScanText, so drawing and scanning visit the same lines in the
            // same order; the last-line flag is not needed here.
            const bool drawn =
                ForEachColumnLine(list, _GetColLayout(division, column), [&](CPlvPara* para, uint32_t line, bool) {
                    return lines._DrawLine(canvas, position, para, para->_GetLineSeg(line));
                });
            if (!drawn)
                return false;
        }
    }
    return true;
}
