// The position context of a scan or a drawing walk: where the page or text being
// walked lies in absolute map coordinates, which column of it is current, and, for
// drawing, the view drawn for and its draw flags.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvNerve.h"
#include "foundation/CKwzRect.h"

class CPlvList;
class IPlvDrawView;

// Draw flag: paint the background band behind every text line.
inline constexpr uint32_t PLVDRAW_LINEBACKGROUND = 0x1;

struct PLVPOSCTX {
    bool m_vertical = false;  // vertical text
    CKwzPoint m_origin{0, 0};
    int32_t m_pageNo = 0;
    // Vertical offset of the text inside the page (a list's vertical alignment).
    int32_t m_textOffset = 0;
    // In the text's own orientation: for vertical text the list's width is the height.
    CKwzSize m_pageSize{0, 0};
    CPlvNerve* m_nerve = nullptr;

    // The current column: its top (text offset plus the division's position), its left
    // and right edges, its width and the gap after it.
    int32_t m_colY = 0;
    int32_t m_colX = 0;
    int32_t m_colEnd = 0;
    int32_t m_colWidth = 0;
    int32_t m_colGap = 0;

    // Given by whoever starts a drawing walk; null and 0 for scans.
    IPlvDrawView* m_view = nullptr;
    uint32_t m_drawFlags = 0;

    // Fills the context for a page of a branch container's map whose printable area
    // starts at origin. Both reserved arguments are 0.
    void _SetNerve(const CKwzPoint& origin, CPlvNerve* nerve, int32_t pageNo, int32_t, int32_t)
    {
        m_vertical = false;
        m_origin = origin;
        m_pageNo = pageNo;
        m_textOffset = 0;
        m_nerve = nerve;
        int32_t width = 0;
        int32_t height = 0;
        int32_t margins[4] = {};
        if (nerve != nullptr)
            nerve->_GetPageInfo(pageNo, &width, &height, margins);
        m_pageSize = CKwzSize(width, height);
    }

    // Fills the context for page pageNo of a text list placed at origin: its text
    // direction, its vertical alignment offset on the page and its page size (swapped
    // for vertical text); the column part is left to _SetColumn.
    void _SetList(const CKwzPoint& origin, CPlvList* list, int32_t pageNo, IPlvDrawView* view, uint32_t flags);
    // Makes the column of the division of the list's page current: its top is the text
    // offset plus the division's position, its edges those its definition gives in the
    // page width (counted from the right when the division is mirrored). False, leaving
    // the column part as it was, when the list has no such page or division. Page -1
    // stands for a topic's text, which the list lays out in its one descriptor.
    bool _SetColumn(CPlvList* list, int32_t pageNo, uint32_t division, uint32_t column);

    // The whole page as one column.
    void _ResetColumn()
    {
        m_colY = m_textOffset;
        m_colX = 0;
        m_colEnd = static_cast<int32_t>(m_pageSize.cx);
        m_colWidth = static_cast<int32_t>(m_pageSize.cx);
        m_colGap = 0;
    }

    // Page coordinates to absolute ones. Vertical text runs top to bottom in columns
    // that follow each other from right to left, so the page's y axis becomes the
    // absolute x axis counted from the page's right edge.
    tagPOINT _PageToAbs(const tagPOINT& pt) const
    {
        if (!m_vertical)
            return tagPOINT{m_origin.x + pt.x, m_origin.y + pt.y};
        return tagPOINT{m_origin.x + m_pageSize.cy - pt.y, m_origin.y + pt.x};
    }
    tagRECT _PageToAbs(const tagRECT& rect) const
    {
        if (!m_vertical)
            return tagRECT{m_origin.x + rect.left, m_origin.y + rect.top, m_origin.x + rect.right,
                           m_origin.y + rect.bottom};
        const tagPOINT topLeft = _PageToAbs(tagPOINT{rect.left, rect.bottom});
        return tagRECT{topLeft.x, topLeft.y, topLeft.x + (rect.bottom - rect.top),
                       topLeft.y + (rect.right - rect.left)};
    }

    // Text coordinates (relative to the current column) to absolute ones.
    tagPOINT _TextToAbs(const tagPOINT& pt) const { return _PageToAbs(tagPOINT{pt.x + m_colX, pt.y + m_colY}); }
    tagRECT _TextToAbs(const tagRECT& rect) const
    {
        return _PageToAbs(tagRECT{rect.left + m_colX, rect.top + m_colY, rect.right + m_colX, rect.bottom + m_colY});
    }
};
