/*
 * Keeps shape placements in a singly linked list threaded through the placements themselves, in
 * z-order. Insertion maintains that order, and the scan by z-order type relies on it to stop
 * early. Taking a placement out only unlinks it; nothing here deletes one.
 */
#include "engine/model/CPlvShapeHolder.h"

#include <algorithm>
#include <new>

#include "engine/model/CPlvShapeObject.h"
#include "engine/model/CPlvShapePlacement.h"
#include "engine/select/CPlvDrawScanCtx.h"

CPlvShapeHolder::~CPlvShapeHolder() = default;

CPlvShapePlacement* CPlvShapeHolder::_NextObject(CPlvShapePlacement*& cursor)
{
    CPlvShapePlacement* placement = cursor;
    // The cursor moves on before the placement is handed out, so the caller may remove that
    // placement, which clears its next link, and still continue.
    if (placement != nullptr)
        cursor = placement->_GetNext();
    return placement;
}

// Finds the predecessor, not the placement itself. Null means either the head or a placement not
// in the list, so _Remove tests the head first.
CPlvShapePlacement* CPlvShapeHolder::_Find(const CPlvShapePlacement* placement) const
{
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext()) {
        if (p->_GetNext() == placement)
            return p;
    }
    return nullptr;
}

void CPlvShapeHolder::_Remove(CPlvShapePlacement* placement)
{
    if (m_head == placement) {
        m_head = placement->_GetNext();
    } else if (CPlvShapePlacement* before = _Find(placement)) {
        before->_SetNext(placement->_GetNext());
    } else {
        return;
    }
    placement->_SetNext(nullptr);
}

void CPlvShapeHolder::_Invalidate(uint16_t page)
{
    // Each shape object is told while the chain is still intact. The placements keep their old
    // next links, which _InsertByZOrder overwrites on insertion.
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext())
        p->_GetShapeObject()->_ResetPageShown(p, page);
    m_head = nullptr;
}

void CPlvShapeHolder::_InsertByZOrder(CPlvShapePlacement* placement)
{
    CPlvShapePlacement* before = nullptr;
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext()) {
        if (p == placement)
            return;
        // Strictly less, so a placement goes behind those that compare equal: with orders 1, 3, 5,
        // a new 3 lands between the old 3 and the 5.
        if (placement->_CompareZOrder(*p) < 0)
            break;
        before = p;
    }
    if (before == nullptr) {
        placement->_SetNext(m_head);
        m_head = placement;
        return;
    }
    placement->_SetNext(before->_GetNext());
    before->_SetNext(placement);
}

int64_t CPlvShapeHolder::_GetMaxVertEnd(bool vertical, int64_t begin, int64_t end) const
{
    // Starting from 0 means the result is 0 when nothing matches and is never negative.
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
    int64_t maxEnd = 0;
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext()) {
        if (p->_GetShapeObject()->_IsFlowWithPara())
            maxEnd = std::max(maxEnd, p->_GetVertEnd(vertical));
    }
    return maxEnd;
}

bool CPlvShapeHolder::_ScanZOrderType(CPlvDrawScanCtx* ctx, void* argument, int type)
{
    // The callback may change the holder, so the placements are collected first.
    size_t count = 0;
    for (CPlvShapePlacement* p = m_head; p != nullptr; p = p->_GetNext()) {
        const int own = p->_GetShapeObject()->_GetZOrderType();
        // Types ascend along the list, so the first higher one ends the count: for types 0, 1, 1,
        // 2 and type 1, it stops at the 2 with count 2.
        if (own > type)
            break;
        if (own == type)
            ++count;
    }
    // The buffer is kept between scans and replaced only when too small.
    if (count > m_scanCapacity) {
        std::unique_ptr<CPlvShapePlacement*[]> grown(new (std::nothrow) CPlvShapePlacement*[count]);
        if (!grown)
            return false;
        m_scanBuffer = std::move(grown);
        m_scanCapacity = count;
    }
    size_t n = 0;
    for (CPlvShapePlacement* p = m_head; p != nullptr && n < count; p = p->_GetNext()) {
        if (p->_GetShapeObject()->_GetZOrderType() == type)
            m_scanBuffer[n++] = p;
    }
    for (size_t i = 0; i < n; ++i) {
        // The first refusal ends the scan; false therefore means either a refusal or a failed
        // allocation, while a type without placements gives true.
        if (!ctx->_ScanPlacement(argument, m_scanBuffer[i]))
            return false;
    }
    return true;
}
