/*
 * Turns a view's pixel point into a pointer record and asks the drop-target scan which topic lies
 * under it. PlvFillMouseInfo has to succeed first, because both hit tests build their scan
 * straight on the record it fills; they differ in the flags, the zone and the floating cells they
 * pass on.
 */
#include "engine/view/motion/PlvDropHitTest.h"

#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/pointer/CPlvTopicDropTargetScan.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "engine/view/core/CPlvView.h"

bool PlvFillMouseInfo(CPlvView* view, const tagPOINT& point, PLVMOUSEINFO& record)
{
    // The record is reset first, so a failed call leaves no values of an earlier point, just the
    // pixel, the view and what was converted so far.
    record = PLVMOUSEINFO{};
    record.m_pixel = point;
    record.m_view = view;
    int64_t x = point.x;
    int64_t y = point.y;
    if (view == nullptr || !view->_ToLogical(&x, &y))
        return false;
    record.m_logical = tagPOINT{x, y};
    int32_t page = 0;
    // Copies, because the layout search gets them by pointer while x and y are still needed
    // unchanged below.
    int64_t pageX = x;
    int64_t pageY = y;
    // A negative entry has to be refused before the cast, which would turn -1 into a huge unsigned
    // number.
    if (!view->_FindViewLayout(page, &pageX, &pageY) || page < 0)
        return false;
    record.m_pageNo = static_cast<uint32_t>(page);
    // The scans place the page where the window shows it, scrolled: they want the point
    // as the window shows it too, not within the page nor moved by the scroll.
    record.m_x = x;
    record.m_y = y;
    return true;
}

bool PlvHitTestDropTopic(PLVMOUSEINFO& record, CPlvTopicPos2* position)
{
    CPlvTopicDropTargetScan scan(&record);
    const CPlvTopicPos2* found = scan._HitTestTopic(nullptr, nullptr, PLVSCANF_STOP_AT_TOPIC);
    if (found == nullptr)
        return false;
    if (position != nullptr)
        *position = *found;
    return true;
}

bool PlvHitTestDropTopicEx(PLVMOUSEINFO& record, CPlvTopicPos2* position, int32_t* part, uint32_t flags,
                           IPlvFloatingCells* cells)
{
    CPlvTopicDropTargetScan scan(&record);
    scan._SetFloatingCells(cells);
    // The two added flags apply whatever the caller passes, and part goes to the scan directly, so
    // it may be written even when no topic is found.
    const CPlvTopicPos2* found = scan._HitTestTopic(nullptr, part, flags | PLVSCANF_DRAG_SIDE | PLVSCANF_STOP_AT_TOPIC);
    if (found == nullptr)
        return false;
    if (position != nullptr)
        *position = *found;
    return true;
}
