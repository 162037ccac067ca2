/*
 * Turns a text position into a caret record measured against the outermost list and page that hold
 * it. _Update asks PlvListPosGetTopLevelListPage for that list, its page and the offset there,
 * stores the first two and passes the offset to _Calc, which therefore needs m_topList and
 * m_topPage set beforehand. _GetLayoutInfo and _GetColLineIndex only read the finished record.
 * Offsets are added up in 64 bits and clamped when they go into 32-bit fields.
 */
#include "engine/model/nerve/CPlvCaretPos.h"

#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/geometry/PlvListPlacement.h"
#include "engine/model/nerve/CPlvLoCtx.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/KWZLAYOUTINFO.h"
#include "engine/text/char/IKwzCharShape.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/measure/CKwzLineSegBuf.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvView.h"
#include "foundation/KwzPlatform.h"

void CPlvCaretPos::_Calc(int32_t x, int32_t y, const CPlvListPos2& caret, uint32_t flags)
{
    CPlvLoCtx layout;
    // The mark settings follow the initialisation and precede the page layout query, so that the
    // layout is read with the marks already chosen.
    layout._InitAtPara(m_topList, static_cast<uint32_t>(m_topPage), 0);
    layout._SetParaMarks((flags & PLVCARETPOS_PARAMARKS) != 0);
    layout._SetCtrlMarks((flags & PLVCARETPOS_CTRLMARKS) != 0);
    m_pageLayout = layout._GetPageLayout();

    m_caretPos._Set(caret);
    CPlvListPos at;
    // Line, page and column all come from this virtual position, not from the stored caret, so
    // they agree with each other.
    m_caretPos._GetVirtualPos(at);
    CPlvList* list = at._GetList();
    const CKwzPara* para = at._GetPara();
    // On this return the caret position and page layout are already new, while the line, page and
    // drawing context keep their earlier values.
    if (list == nullptr || para == nullptr)
        return;
    m_lineNo = static_cast<int32_t>(at._GetLineNo());
    int32_t division = 0;
    int32_t column = 0;
    m_page = at._FindPage(&division, &column);
    m_division = static_cast<uint32_t>(division);
    m_column = static_cast<uint32_t>(column);

    m_caretX = m_caretPos._GetCaretHorzPos();
    const CKwzLineSegBuf* line = para->_GetLineSeg(static_cast<uint32_t>(m_lineNo));
    int64_t top = line != nullptr ? line->_GetVertPos() : 0;
    // A raised or lowered character moves the caret by its offset, a percentage of its
    // height (heights are in engine units), rounded alike up and down.
    if (at._GetPos() < para->_GetCharCount()) {
        if (const IKwzCharShape* shape = para->_GetCharShape(at._GetPos());
            shape != nullptr && shape->_GetOffset() != 0) {
            const int32_t offset = shape->_GetOffset();
            // The percentage is applied to the absolute offset and the sign comes back below. With
            // height 1000 and offset -30 the shift is 300 and the caret moves up by 300; with
            // offset 30 it moves down by 300.
            const int32_t shift =
                _IntMulDiv(static_cast<int32_t>(shape->_GetHeight()), offset < 0 ? -offset : offset, 100);
            top += offset < 0 ? -shift : shift;
        }
    }
    m_caretY = PlvClampLength32(top);

    m_posCtx._SetList(CKwzPoint(x, y), list, m_page, nullptr, 0);
    m_posCtx._SetColumn(list, m_page, m_division, m_column);
}

bool CPlvCaretPos::_Update(IPlvMarkerCore* marker)
{
    CPlvListPos at;
    m_caretPos._GetVirtualPos(at);
    int32_t page = 0;
    int32_t x = 0;
    int32_t y = 0;
    CPlvList* top = PlvListPosGetTopLevelListPage(at, marker, &page, &x, &y);
    if (top == nullptr)
        return false;
    m_topList = top;
    m_topPage = page;
    // _Calc takes the caret by reference and assigns m_caretPos from it, so a copy is passed to
    // keep source and target apart.
    const CPlvListPos2 caret = m_caretPos;
    _Calc(x, y, caret, _GetViewFlags(marker));
    return true;
}

int32_t CPlvCaretPos::_GetColLineIndex() const
{
    const PLVCOLLO* range = _GetColLo();
    const CKwzPara* target = m_caretPos._GetPara();
    if (range == nullptr || target == nullptr || range->m_start._IsNull())
        return 0;
    CPlvListPos at;
    m_caretPos._GetVirtualPos(at);
    // m_lineNo counts lines in the virtual position's paragraph, so the walk has to look for that
    // paragraph and not for the stored caret's.
    target = at._GetPara();
    const CKwzPara* para = range->m_start._GetPara();
    const CKwzPara* head = para;
    int64_t startLine = para->_GetLineNo(range->m_start._GetPos());
    int64_t lines = 0;
    for (;;) {
        if (para == target)
            return PlvClampLength32(lines + m_lineNo - startLine);
        lines += int64_t{para->_GetLineCount()} - startLine;
        // The range ends before the caret's paragraph; the ring ends the walk at the
        // latest where it began.
        if (para == range->m_end._GetPara() || para->_GetNext() == head)
            return PlvClampLength32(lines);
        para = para->_GetNext();
        // Only the first paragraph can be entered partway; the following ones count from their
        // first line.
        startLine = 0;
    }
}

void CPlvCaretPos::_GetLayoutInfo(tagKWZLAYOUTINFO* info, uint8_t* pending) const
{
    info->m_reserved0 = 0;
    info->m_reserved1 = 0;
    info->m_reserved2 = 0;
    CPlvColDef* def = _GetColDef();
    info->m_colDef = def;
    info->m_page = m_page;
    info->m_division = static_cast<int32_t>(m_division);
    info->m_column = static_cast<int32_t>(m_column);
    info->m_colCount = def != nullptr ? static_cast<int32_t>(def->_GetCount()) : 0;
    info->m_colLineIndex = _GetColLineIndex();
    info->m_originX = PlvClampLength32(m_posCtx.m_origin.x);
    info->m_originY = PlvClampLength32(m_posCtx.m_origin.y);
    info->m_pageWidth = PlvClampLength32(m_posCtx.m_pageSize.cx);
    info->m_pageHeight = PlvClampLength32(m_posCtx.m_pageSize.cy);
    info->m_colX = m_posCtx.m_colX;
    info->m_colEnd = m_posCtx.m_colEnd;
    // The record keeps the caret relative to its column, so the column's position is added here:
    // caret x 1200 in a column at 5000 gives 6200.
    info->m_caretX = PlvClampLength32(int64_t{m_caretX} + m_posCtx.m_colX);
    info->m_caretY = PlvClampLength32(int64_t{m_caretY} + m_posCtx.m_colY);
    info->m_pageLayout = m_pageLayout;
    info->m_topPage = m_topPage;
    if (m_topList != nullptr) {
        info->m_pageCount = static_cast<int32_t>(m_topList->_GetColDesCount());
        if (pending != nullptr)
            *pending = m_topList->_HasInvalidPage() ? 1 : 0;
        info->m_printPageNum = m_topList->_GetPrintPageNum(m_topPage);
    }
    const CPlvColDes* des = _GetColDes();
    // The division is checked against the descriptor because the record may be older than the
    // list's present columns.
    const bool fromRight = des != nullptr && m_division < des->_GetDivCount() && des->_GetDivFlag(m_division);
    info->m_flags = (fromRight ? KWZLAYOUTINFO_COLUMNS_FROM_RIGHT : 0) | (_IsVertText() ? KWZLAYOUTINFO_VERTICAL : 0);
    info->m_caretWidth = KWZLAYOUTINFO_CARET_WIDTH;
    info->m_reserved3 = 0;
    info->m_reserved4 = 0;
}

uint32_t CPlvCaretPos::_GetViewFlags(IPlvMarkerCore* marker)
{
    // A missing controller, a missing view and a view of another kind all end as null here and
    // give no marks.
    const auto* view = dynamic_cast<const IPlvGridView*>(marker != nullptr ? marker->_GetView() : nullptr);
    if (view == nullptr)
        return 0;
    return (view->_IsEnabled(PLVVIEW_FLAG_PARA_MARKS) ? PLVCARETPOS_PARAMARKS : 0) |
           (view->_IsEnabled(PLVVIEW_FLAG_CTRL_MARKS) ? PLVCARETPOS_CTRLMARKS : 0);
}

CPlvList* PlvListPosGetTopLevelListPage(const CPlvListPos& pos, IPlvMarkerCore* marker, int32_t* page, int32_t* x,
                                        int32_t* y)
{
    CPlvList* list = pos._GetList();
    if (list == nullptr || pos._GetPara() == nullptr)
        return nullptr;
    // The page search and the placements below follow the link update, so they see current links.
    if (CPlvRootNerve* root = list->_GetRootNerve())
        root->_UpdateLink();
    int32_t division = 0;
    int32_t column = 0;
    const int32_t found = pos._FindPage(&division, &column);
    if (found == -1)
        return nullptr;
    CPlvCtrl* owner = list->_GetParentCtrl();
    int64_t dx = 0;
    int64_t dy = 0;
    int answeredPage = found;
    if (list->_IsTopLevelList()) {
        // An item's text lies at the item's text origin on its map; a note's text is laid
        // out on a page of its own.
        if (owner != nullptr && owner->_IsSomaComponent() && owner->_GetCtrlID() != PLVCTRLID_NOTE) {
            int level = 0;
            // Only the offset is used from this call; the page stays the one found above, and
            // level is discarded.
            owner->_CalcPlacement(list, 0, marker, &level, &dx, &dy);
            CPlvNerve* nerve = owner->_GetOwnerNerve();
            // An item directly in a top-level container skips this loop. Otherwise each container
            // is placed by its holder, and a container without a holder makes nerve null, which
            // fails the call below.
            while (nerve != nullptr && !nerve->_IsTopLevelNerve()) {
                CPlvCtrl* holder = nerve->_GetParentCtrl();
                int64_t stepX = 0;
                int64_t stepY = 0;
                nerve = holder != nullptr ? holder->_CalcPlacementAt(nerve, marker, &stepX, &stepY) : nullptr;
                dx += stepX;
                dy += stepY;
            }
            if (nerve == nullptr)
                return nullptr;
        }
    } else {
        // For nested text the page found in its own list gives way to the index in the top-level
        // list, and the climb starts from the control owning the nested list.
        list = PlvGetTopListPlacement(owner, pos, marker, &answeredPage, &dx, &dy);
        if (list == nullptr)
            return nullptr;
    }
    if (page != nullptr)
        *page = answeredPage;
    if (x != nullptr)
        *x = PlvClampLength32(dx);
    if (y != nullptr)
        *y = PlvClampLength32(dy);
    return list;
}
