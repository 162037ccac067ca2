// Operations over the laid-out columns of a column descriptor, shared by every
// descriptor kind: the height a division's text takes, the vertical position of a
// division, the descriptor's text length, the average free height the formatter
// balances columns with, the paragraph a descriptor's layout reached, and where a text
// position lies relative to the descriptor's columns.
//
// A descriptor D answers _GetDivCount(), _GetColCount(division), _GetColLayout(division,
// column) (a record with m_start, m_end and m_nExtent), _GetDivValue(division) (the
// spacing after the division) and _GetDivColDef(division).
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/text/CKwzPara.h"
#include "engine/text/CPlvColDef.h"
#include "engine/text/CPlvColDefNode.h"
#include "engine/text/PlvParaPosOrder.h"
#include "engine/text/PlvSectionLinks.h"

// The largest extent among the division's columns, at least 0.
template <class D>
int32_t PlvGetMaxExtent(const D& des, uint32_t division)
{
    int32_t extent = 0;
    for (uint32_t c = 0; c < des._GetColCount(division); ++c)
        extent = std::max(extent, des._GetColLayout(division, c).m_nExtent);
    return extent;
}

// The position of division count: the extents and spacings of the divisions before it.
template <class D>
int64_t PlvGetDivPos(const D& des, uint32_t count)
{
    int64_t position = 0;
    for (uint32_t i = 0; i < count && i < des._GetDivCount(); ++i)
        position += int64_t{PlvGetMaxExtent(des, i)} + des._GetDivValue(i);
    return position;
}

// The height the descriptor's text takes.
template <class D>
int64_t PlvGetTextLen(const D& des)
{
    return PlvGetDivPos(des, des._GetDivCount());
}

// Whether some division's column definition has several columns of the type.
template <class D>
bool PlvHasColType(const D& des, uint32_t type)
{
    for (uint32_t i = 0; i < des._GetDivCount(); ++i) {
        const CPlvColDef* def = des._GetDivColDef(i);
        if (def != nullptr && def->_GetCount() > 1 && def->_GetType() == type)
            return true;
    }
    return false;
}

// The mean free height of the last division's columns in a width and height when the
// first filled columns hold their text and the others none; for columns of their own
// widths the mean is weighted by width, in hundreds of units. 0 when no width is left
// between the gaps.
template <class D>
int32_t PlvGetAverageFree(const D& des, int32_t width, int32_t height, uint32_t filled)
{
    if (des._GetDivCount() == 0)
        return 0;
    const uint32_t last = des._GetDivCount() - 1;
    const CPlvColDef* def = des._GetDivColDef(last);
    const uint32_t n = def != nullptr ? def->_GetCount() : 1;
    if (n == 0)
        return 0;
    const auto extentOf = [&](uint32_t c) -> int64_t {
        return c < filled && c < des._GetColCount(last) ? des._GetColLayout(last, c).m_nExtent : 0;
    };
    if (def == nullptr || def->_GetSameSize() != 0) {
        int64_t sum = 0;
        for (uint32_t c = 0; c < n; ++c)
            sum += height - extentOf(c);
        return static_cast<int32_t>((sum + n / 2) / n);
    }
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
    return static_cast<int32_t>((total + d / 2) / d * 100);
}

// The number of the paragraph after the last one the descriptor's last division shows.
// In a grid section that is the paragraph of the division's row plus the furthest any
// column got from its cell's first paragraph, plus 1; elsewhere the number of the
// last column's end paragraph plus 1.
template <class D>
uint32_t PlvGetReachedParaNum(CPlvList& list, const D& des)
{
    const auto numberOf = [](const CKwzPara* para) -> int64_t { return para != nullptr ? para->_GetParaNum() : 0; };
    if (des._GetDivCount() == 0)
        return 1;
    const uint32_t last = des._GetDivCount() - 1;
    const uint32_t cols = des._GetColCount(last);
    const CPlvColDef* def = des._GetDivColDef(last);
    if (def != nullptr && def->_IsType(PLVCOLDEF_TYPE_GRID) && cols > 0) {
        const CKwzPara* start = des._GetColLayout(last, 0).m_start._GetPara();
        const CPlvColDefNode* node = PlvGetColDefNode(list, start);
        const int32_t row = node != nullptr ? node->_Find(start, nullptr) : -1;
        if (row >= 0) {
            int64_t furthest = 0;
            for (uint32_t c = 0; c < cols && c < node->_GetColCount(); ++c) {
                const int64_t reached = numberOf(des._GetColLayout(last, c).m_end._GetPara()) -
                                        numberOf(node->_GetPara(static_cast<uint32_t>(row), c));
                furthest = std::max(furthest, reached);
            }
            return static_cast<uint32_t>(numberOf(node->_GetPara(static_cast<uint32_t>(row), 0)) + furthest + 1);
        }
    }
    if (cols == 0)
        return 1;
    return static_cast<uint32_t>(numberOf(des._GetColLayout(last, cols - 1).m_end._GetPara()) + 1);
}

// The column of a grid section that shows the paragraph, found through the node of the
// section that the column's start paragraph belongs to; -1 when the node does not hold
// the paragraph.
template <class D>
int32_t PlvGetGridColumn(CPlvList& list, const D& des, uint32_t division, const CKwzPara* para)
{
    const CPlvColDefNode* node = PlvGetColDefNode(list, des._GetColLayout(division, 0).m_start._GetPara());
    int32_t col = -1;
    if (node == nullptr || node->_Find(para, &col) < 0)
        return -1;
    return col;
}

// -1 when the position lies before the descriptor's text, 1 at or after its end, 0 inside;
// inside, division and column (either may be null) receive the column that shows it.
// In a grid section the first and last columns are those of the position's row.
template <class D>
int32_t PlvCompareColDesPos(CPlvList& list, const D& des, const CKwzParaPos& pos, int32_t* division,
                            int32_t* column)
{
    const uint32_t divs = des._GetDivCount();
    if (divs == 0 || des._GetColCount(0) == 0)
        return 1;
    const uint32_t last = divs - 1;
    const uint32_t lastCols = des._GetColCount(last);
    if (lastCols == 0)
        return 1;
    const CPlvColDef* firstDef = des._GetDivColDef(0);
    const CPlvColDef* lastDef = des._GetDivColDef(last);
    const bool firstGrid = firstDef != nullptr && firstDef->_IsType(PLVCOLDEF_TYPE_GRID);

    int32_t firstCol = 0;
    if (firstGrid) {
        firstCol = PlvGetGridColumn(list, des, 0, pos._GetPara());
        if (firstCol < 0)
            return -1;
    }
    int64_t lastCol;
    if (lastDef == firstDef)
        lastCol = firstGrid ? firstCol : int64_t{lastCols} - 1;
    else if (lastDef != nullptr && lastDef->_IsType(PLVCOLDEF_TYPE_GRID))
        lastCol = std::max(PlvGetGridColumn(list, des, last, pos._GetPara()), 0);
    else
        lastCol = int64_t{lastDef != nullptr ? lastDef->_GetCount() : 1} - 1;
    // A definition of more columns than were laid out ends at the last laid-out one.
    lastCol = std::clamp<int64_t>(lastCol, 0, int64_t{lastCols} - 1);
    if (static_cast<uint32_t>(firstCol) >= des._GetColCount(0))
        return -1;

    if (PlvCompareParaPos(pos, des._GetColLayout(0, static_cast<uint32_t>(firstCol)).m_start) < 0)
        return -1;
    if (PlvCompareParaPos(pos, des._GetColLayout(last, static_cast<uint32_t>(lastCol)).m_end) >= 0)
        return 1;
    if (division == nullptr && column == nullptr)
        return 0;
    for (uint32_t d = 0; d < divs; ++d) {
        for (uint32_t c = d == 0 ? static_cast<uint32_t>(firstCol) : 0; c < des._GetColCount(d); ++c) {
            const auto& record = des._GetColLayout(d, c);
            if (PlvCompareParaPos(pos, record.m_start) >= 0 && PlvCompareParaPos(pos, record.m_end) < 0) {
                if (division != nullptr)
                    *division = static_cast<int32_t>(d);
                if (column != nullptr)
                    *column = static_cast<int32_t>(c);
                return 0;
            }
        }
    }
    return 0;
}
