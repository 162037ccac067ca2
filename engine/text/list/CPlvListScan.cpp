#include <cstdint>

#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/PLVPOSCTX.h"

bool CPlvList::_ScanDraw(CPlvDrawScanCtx& scan, int64_t x, int64_t y, int32_t page)
{
    // The scan's current list, page, column and object level belong to this walk only; a
    // list nested in a walked one (a drawing object's caption) gives them back when it is
    // done.
    struct ScanScope {
        CPlvDrawScanCtx& scan;
        CPlvList* savedList;
        int32_t savedPage;
        int32_t savedColumn;
        int savedLevel;
        ~ScanScope()
        {
            if (savedList != nullptr)
                scan.m_curList = savedList;
            scan.m_curPageNo = savedPage;
            scan.m_curColumn = savedColumn;
            scan._SetLevel(savedLevel);
        }
    } scope{scan, scan.m_curList, scan.m_curPageNo, scan.m_curColumn, scan._GetLevel()};
    scan.m_curList = this;
    scan.m_curPageNo = page;

    const CPlvColDes* des = _GetColDesCount() > 0 ? _GetColDes(static_cast<uint32_t>(page)) : nullptr;
    if (des == nullptr)
        return true;
    PLVPOSCTX position;
    position._SetList(CKwzPoint(x, y), this, page, nullptr, 0);
    return des->_ScanColDes(scan, position, this);
}

bool CPlvList::_DrawColumn(IPresentCalligraphy* canvas, int64_t x, int64_t y, int32_t n, IPlvDrawView* view,
                           uint32_t flags)
{
    const CPlvColDes* des = _GetColDesCount() > 0 ? _GetColDes(static_cast<uint32_t>(n)) : nullptr;
    if (des == nullptr)
        return false;
    PLVPOSCTX position;
    position._SetList(CKwzPoint(x, y), this, n, view, flags);
    return des->_DrawColDes(canvas, position, this, n);
}
