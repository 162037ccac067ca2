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

class CPlvCaretPos {
public:
    // Line 0, no page, division and column 0, the context and the caret's coordinates
    // zero, no top-level list, the page layout zero, the caret position cleared.
    void _Clear() { *this = CPlvCaretPos(); }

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
