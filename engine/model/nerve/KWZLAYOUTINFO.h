// What the text position information reports of a caret's layout: where the caret
// stands on its page (page, division, column, line of the column), the page's and the
// column's geometry, the caret in page coordinates, the top-level page's layout and
// printed number. Filled from a caret geometry record (CPlvCaretPos::_GetLayoutInfo).
#pragma once

#include <cstdint>

#include "engine/text/list/PLVPGLO.h"

class CPlvColDef;

// Flags of the record.
inline constexpr uint32_t KWZLAYOUTINFO_COLUMNS_FROM_RIGHT = 0x2;
inline constexpr uint32_t KWZLAYOUTINFO_VERTICAL = 0x4;
// The caret width the record reports.
inline constexpr int32_t KWZLAYOUTINFO_CARET_WIDTH = 100;

struct tagKWZLAYOUTINFO {
    // The caller's own word, never written by the fill.
    uint32_t m_caller = 0;
    // Written as zeros.
    int32_t m_reserved0 = 0;
    int32_t m_reserved1 = 0;
    int64_t m_reserved2 = 0;
    // The column definition of the caret's division, its column count, and the caret's
    // page, division, column and line counted from the column's first line.
    CPlvColDef* m_colDef = nullptr;
    int32_t m_page = 0;
    int32_t m_division = 0;
    int32_t m_column = 0;
    int32_t m_colCount = 0;
    int32_t m_colLineIndex = 0;
    // The page's origin and size (in the text's orientation), the column's left and
    // right edges, and the caret, all in page coordinates.
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    int32_t m_pageWidth = 0;
    int32_t m_pageHeight = 0;
    int32_t m_colX = 0;
    int32_t m_colEnd = 0;
    int32_t m_caretX = 0;
    int32_t m_caretY = 0;
    // The top-level page's layout and index, the top-level list's page count and the
    // page's printed number (the last two only when the caret has a top-level list).
    PLVPGLO m_pageLayout;
    int32_t m_topPage = 0;
    int32_t m_pageCount = 0;
    int32_t m_printPageNum = 0;
    uint32_t m_flags = 0;
    int32_t m_caretWidth = 0;
    // Written as zeros.
    int32_t m_reserved3 = 0;
    int32_t m_reserved4 = 0;
};
