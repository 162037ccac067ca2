// Where a text caret lies on its laid-out page: the page, division, column and line of
// its text position, the drawing context of that page and column, and the caret's x
// and y inside the column. Text nested in items and shapes is reported against the
// outermost list and page that hold it. The record is computed by position validation
// and read until the text changes: it borrows what it points at and goes stale with the
// layout.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/PLVPGLO.h"
#include "engine/text/para/PLVPOSCTX.h"

class CPlvColDef;
class IPlvMarkerCore;
struct tagKWZLAYOUTINFO;

// _Calc flags: paragraph marks and control marks shown.
inline constexpr uint32_t PLVCARETPOS_PARAMARKS = 0x4;
inline constexpr uint32_t PLVCARETPOS_CTRLMARKS = 0x2;

class CPlvCaretPos {
public:
    // Line 0, no page, division and column 0, the context and the caret's coordinates
    // zero, no top-level list, the page layout zero, the caret position cleared.
    void _Clear() { *this = CPlvCaretPos(); }

    // Computes the record for the caret: (x, y) is the offset of the caret's list on the
    // top-level page (m_topList, m_topPage); flags PLVCARETPOS_PARAMARKS and
    // PLVCARETPOS_CTRLMARKS show the marks the layout measures with. The line, page,
    // division and column are those of the cell the caret is drawn against.
    void _Calc(int32_t x, int32_t y, const CPlvListPos2& caret, uint32_t flags);
    // Computes the record again for its own caret position, with the marks the
    // controller's view shows; false, the record unchanged, when the position's page or
    // a list holding it cannot be found.
    bool _Update(IPlvMarkerCore* marker);
    // The lines from the first line of the caret's column to the caret's line.
    int32_t _GetColLineIndex() const;
    // Fills the layout record from this one (all but the caller's leading word); the
    // top-level list's page count and the page's printed number only when the record has
    // a top-level list, pending (may be null) then receiving whether the list's
    // pagination is still incomplete.
    void _GetLayoutInfo(tagKWZLAYOUTINFO* info, uint8_t* pending) const;
    // The mark flags of the controller's view (none without a view).
    static uint32_t _GetViewFlags(IPlvMarkerCore* marker);

    int32_t _GetCaretX() const { return m_caretX; }
    int32_t _GetCaretY() const { return m_caretY; }
    bool _IsVertText() const { return m_posCtx.m_vertical; }
    // The top of the caret's column on its page.
    int32_t _GetDivY() const { return m_posCtx.m_colY; }

    // The caret list's column descriptor of the record's page; null when the list does
    // not have that page.
    CPlvColDes* _GetColDes() const
    {
        CPlvList* list = m_caretPos._GetList();
        if (list == nullptr || m_page < 0 || static_cast<uint32_t>(m_page) >= list->_GetColDesCount())
            return nullptr;
        return list->_GetColDes(static_cast<uint32_t>(m_page));
    }
    // The column definition of the record's division.
    CPlvColDef* _GetColDef() const
    {
        CPlvColDes* des = _GetColDes();
        return des != nullptr && m_division < des->_GetDivCount() ? des->_GetDivColDef(m_division) : nullptr;
    }
    // The text range of the record's division and column.
    const PLVCOLLO* _GetColLo() const
    {
        CPlvColDes* des = _GetColDes();
        if (des == nullptr || m_division >= des->_GetDivCount() || m_column >= des->_GetColCount(m_division))
            return nullptr;
        return &des->_GetColLayout(m_division, m_column);
    }

    CPlvListPos2 m_caretPos;
    int32_t m_lineNo = 0;
    int32_t m_page = -1;
    uint32_t m_division = 0;
    uint32_t m_column = 0;
    // The drawing context of the caret's page, its current column the caret's.
    PLVPOSCTX m_posCtx;
    // In the column's text coordinates: from its left edge and its top.
    int32_t m_caretX = 0;
    int32_t m_caretY = 0;
    // The outermost list holding the caret, and its page there.
    CPlvList* m_topList = nullptr;
    int32_t m_topPage = -1;
    // The layout of the top-level page.
    PLVPGLO m_pageLayout;
};

// The outermost list holding the position, with the page there and the offset of the
// position's list on that page. A top-level list is its own, at (0, 0), or for the text
// of an item other than a note at the item's text origin on the map; a nested list is
// placed by the controls that hold it. Null, outs untouched, when the position's page
// cannot be found or a control cannot place it.
CPlvList* PlvListPosGetTopLevelListPage(const CPlvListPos& pos, IPlvMarkerCore* marker, int32_t* page, int32_t* x,
                                        int32_t* y);
