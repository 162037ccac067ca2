/*
 * Keeps a z-ordered singly linked list of placements it does not own and answers bottom and right
 * extents and draw scans from it. Each listed placement names its holder in m_holder, so
 * insertion, removal, reset and move must update the head, the tail, the links and that back
 * pointer together. A scan first copies its matching placements into an array and registers it as
 * a frame in m_scans. Removal and reset null the entries in the registered frames, which lets a
 * callback change the list while a scan runs.
 */
#include "engine/model/shape/CPlvShapeHolder.h"

#include <algorithm>
#include <new>

#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/shape/CPlvShapePlacement.h"

CPlvShapeHolder::CPlvShapeHolder(CPlvShapeHolder&& other) noexcept
{
    _Take(other);
}

CPlvShapeHolder& CPlvShapeHolder::operator=(CPlvShapeHolder&& other) noexcept
{
    if (this != &other) {
        // The placements listed so far are let go first; _Take overwrites the head and would leave
        // them naming this holder. The self check matters because this step would empty the very
        // list about to be taken.
        _Reset();
        _Take(other);
    }
    return *this;
}

CPlvShapeHolder::~CPlvShapeHolder()
{
    _Reset();
}

void CPlvShapeHolder::_Take(CPlvShapeHolder& other) noexcept
{
    m_head = other.m_head;
    m_tail = other.m_tail;
    other.m_head = nullptr;
    other.m_tail = nullptr;
    // _Remove ignores a placement whose m_holder is another holder, so every taken one must name
    // this object before it can be unlisted here.
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->m_next)
        p->m_holder = this;
    // The buffer and its capacity move as a pair; a capacity left behind without its buffer would
    // make the old holder's next scan use a null array.
    m_scanBuffer = std::move(other.m_scanBuffer);
    m_scanCapacity = other.m_scanCapacity;
    other.m_scanCapacity = 0;
}

CPlvShapePlacement* CPlvShapeHolder::_NextObject(CPlvShapePlacement*& cursor)
{
    CPlvShapePlacement* placement = cursor;
    // The cursor moves on before the placement is answered, so a caller may unlist that placement,
    // which clears its link, and still continue. A null cursor stays null and ends the walk.
    if (placement != nullptr)
        cursor = placement->_GetNext();
    return placement;
}

void CPlvShapeHolder::_Reset()
{
    // Every collected placement was listed here, so none of them is handed over any more.
    for (ScanFrame* frame = m_scans; frame != nullptr; frame = frame->outer)
        std::fill(frame->items, frame->items + frame->count, nullptr);
    for (CPlvShapePlacement* p = m_head; p != nullptr;) {
        // The next link is read before it is cleared, otherwise the walk would end at the first
        // placement.
        CPlvShapePlacement* next = p->m_next;
        p->m_next = nullptr;
        p->m_holder = nullptr;
        p = next;
    }
    m_head = nullptr;
    m_tail = nullptr;
}

CPlvShapePlacement* CPlvShapeHolder::_Find(const CPlvShapePlacement* placement) const
{
    // Links run forward only, so the predecessor is found by walking from the head, at a cost that
    // grows with the list.
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext()) {
        if (p->_GetNext() == placement)
            return p;
    }
    return nullptr;
}

void CPlvShapeHolder::_Remove(CPlvShapePlacement* placement)
{
    if (placement == nullptr || placement->m_holder != this)
        return;
    // Stays null when the head is removed. If the head was also the tail, the tail below then
    // becomes null too and the list is properly empty.
    CPlvShapePlacement* before = nullptr;
    if (m_head == placement) {
        m_head = placement->m_next;
    } else if ((before = _Find(placement)) != nullptr) {
        before->m_next = placement->m_next;
    } else {
        return;
    }
    if (m_tail == placement)
        m_tail = before;
    placement->m_next = nullptr;
    placement->m_holder = nullptr;
    // A running scan may still have this placement in its array; its entry is nulled there so that
    // the scan passes over it.
    _ForgetInScans(placement);
}

void CPlvShapeHolder::_ForgetInScans(const CPlvShapePlacement* placement)
{
    for (ScanFrame* frame = m_scans; frame != nullptr; frame = frame->outer)
        std::replace(frame->items, frame->items + frame->count, const_cast<CPlvShapePlacement*>(placement),
                     static_cast<CPlvShapePlacement*>(nullptr));
}

void CPlvShapeHolder::_Invalidate(uint16_t page)
{
    // The objects forget their pages while the list is still linked; after _Reset there would be
    // nothing left to walk.
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext())
        p->_GetShapeObject()->_ResetPageShown(p, page);
    _Reset();
}

void CPlvShapeHolder::_InsertByZOrder(CPlvShapePlacement* placement)
{
    if (placement->m_holder == this)
        return;
    // Leaving the other holder clears the placement's next link and also drops it from that
    // holder's running scans.
    if (placement->m_holder != nullptr)
        placement->m_holder->_Remove(placement);
    placement->m_holder = this;
    if (m_tail != nullptr && placement->_CompareZOrder(*m_tail) >= 0) {
        // The placement's own next link is not set here: _Remove and _Reset leave it null on an
        // unlisted placement, and the tail must end the list.
        m_tail->m_next = placement;
        m_tail = placement;
        return;
    }
    CPlvShapePlacement* before = nullptr;
    // The walk stops at the first strictly greater placement. With orders 1, 3, 3, 7 listed, a new
    // 3 fails the tail test against 7, passes both 3s and is linked between the second one and the
    // 7.
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->m_next) {
        if (placement->_CompareZOrder(*p) < 0)
            break;
        before = p;
    }
    CPlvShapePlacement* after = before != nullptr ? before->m_next : m_head;
    placement->m_next = after;
    if (before == nullptr)
        m_head = placement;
    else
        before->m_next = placement;
    if (after == nullptr)
        m_tail = placement;
}

int64_t CPlvShapeHolder::_GetMaxVertEnd(bool vertical, int64_t begin, int64_t end) const
{
    // Starting from 0 also means that a placement ending at a negative position never lowers the
    // answer below 0.
    int64_t maxEnd = 0;
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext()) {
        const CPlvShapeObject* object = p->_GetShapeObject();
        if (object->_IsFlowWithPara() && object->_GetTextWrap() == PLVSO_WRAP_TOP_BOTTOM &&
            p->_IsCollidedHorz(vertical, begin, end))
            maxEnd = std::max(maxEnd, p->_GetVertEnd(vertical));
    }
    return maxEnd;
}

int64_t CPlvShapeHolder::_GetMaxFlowVertEnd(bool vertical) const
{
    // Unlike _GetMaxVertEnd, this looks at neither the text wrap nor the horizontal range.
    int64_t maxEnd = 0;
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext()) {
        if (p->_GetShapeObject()->_IsFlowWithPara())
            maxEnd = std::max(maxEnd, p->_GetVertEnd(vertical));
    }
    return maxEnd;
}

int64_t CPlvShapeHolder::_GetMaxFloatVertEnd(bool vertical) const
{
    int64_t maxEnd = 0;
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext()) {
        // Objects that flow with their paragraph count as floating here too; only inline ones are
        // left out.
        if (!p->_GetShapeObject()->_GetTreatAsChar())
            maxEnd = std::max(maxEnd, p->_GetVertEnd(vertical));
    }
    return maxEnd;
}

int64_t CPlvShapeHolder::_GetMaxFloatHorzEnd(bool vertical) const
{
    int64_t maxEnd = 0;
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext()) {
        if (!p->_GetShapeObject()->_GetTreatAsChar())
            maxEnd = std::max(maxEnd, p->_GetHorzEnd(vertical));
    }
    return maxEnd;
}

bool CPlvShapeHolder::_ScanZOrderType(CPlvDrawScanCtx* ctx, PLVPOSCTX& position, int type) const
{
    size_t count = 0;
    // Relies on the list being grouped by ascending type. For types -1, 0, 0, 1 and a scan of 0,
    // the first is passed over, two are counted and the 1 ends the walk.
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext()) {
        const int own = p->_GetShapeObject()->_GetZOrderType();
        if (own > type)
            break;
        if (own == type)
            ++count;
    }
    if (count == 0)
        return true;
    std::unique_ptr<CPlvShapePlacement*[]> nested;
    CPlvShapePlacement** items = nullptr;
    // A scan is already running and still reads m_scanBuffer, so this one must not refill or
    // replace it.
    if (m_scans != nullptr) {
        nested.reset(new (std::nothrow) CPlvShapePlacement*[count]);
        items = nested.get();
    } else {
        if (count > m_scanCapacity) {
            std::unique_ptr<CPlvShapePlacement*[]> grown(new (std::nothrow) CPlvShapePlacement*[count]);
            if (grown) {
                m_scanBuffer = std::move(grown);
                m_scanCapacity = count;
            }
        }
        // If growing failed, the old buffer is kept for smaller scans, but it is too short for
        // this one. The scan then answers false without handing anything over.
        items = count <= m_scanCapacity ? m_scanBuffer.get() : nullptr;
    }
    if (items == nullptr)
        return false;
    size_t n = 0;
    for (CPlvShapePlacement* p = m_head; p != nullptr && n < count; p = p->_GetNext()) {
        if (p->_GetShapeObject()->_GetZOrderType() == type)
            items[n++] = p;
    }
    // The frame is known to the holder exactly while the placements are handed over,
    // however the handing over ends.
    struct Running {
        ScanFrame*& scans;
        ScanFrame frame;
        ~Running() { scans = frame.outer; }
    } running{m_scans, ScanFrame{items, n, m_scans}};
    // From here on removals reach this array. Frames chain through outer, so a removal inside a
    // nested scan clears the entry in the outer scans as well; the destructor of running unlinks
    // the frame even when a callback throws.
    m_scans = &running.frame;
    bool answer = true;
    for (size_t i = 0; i < n && answer; ++i) {
        // Tested anew in each round, since an earlier callback may have nulled the entry.
        if (items[i] != nullptr)
            answer = ctx->_ScanPlacement(position, items[i]);
    }
    return answer;
}
