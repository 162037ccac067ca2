// The shape placements of one page or column, as pagination collects them: a singly
// linked list through the placements' next links, kept in z-order. The holder owns no
// placement; listing and unlisting allocate nothing. A placement is listed by one holder
// at a time: listing it in another takes it out of the first, and a destroyed placement
// takes itself out, so a holder kept between layout runs never points at a dead one.
#pragma once

#include <cstdint>
#include <memory>

class CPlvDrawScanCtx;
class CPlvShapePlacement;
struct PLVPOSCTX;

class CPlvShapeHolder {
public:
    CPlvShapeHolder() = default;
    CPlvShapeHolder(const CPlvShapeHolder&) = delete;
    CPlvShapeHolder& operator=(const CPlvShapeHolder&) = delete;
    // The list moves with its placements, which then name the new holder; the old one is
    // left empty. (Page descriptions live in growing arrays.)
    CPlvShapeHolder(CPlvShapeHolder&& other) noexcept;
    CPlvShapeHolder& operator=(CPlvShapeHolder&& other) noexcept;
    // Unlists every placement.
    ~CPlvShapeHolder();

    // The cursor of a walk: start at the head, then _NextObject answers the placement at
    // the cursor and moves it on.
    CPlvShapePlacement* _EnumObject() const { return m_head; }
    static CPlvShapePlacement* _NextObject(CPlvShapePlacement*& cursor);
    // The placement before the given one; null for the head and for one not listed.
    CPlvShapePlacement* _Find(const CPlvShapePlacement* placement) const;
    // Unlinks a listed placement; one this holder does not list is left alone.
    void _Remove(CPlvShapePlacement* placement);
    // Empties the list; the placements' links are cleared so that they can be listed
    // afresh.
    void _Reset();
    bool _IsEmpty() const { return m_head == nullptr; }
    // Pages from page on are laid out again: every listed object forgets them, and the
    // list is emptied.
    void _Invalidate(uint16_t page);
    // Lists the placement before the first one it precedes in z-order; equal z-orders go
    // after the ones listed. A placement that goes last (as pagination mostly lists them)
    // is appended without a walk; one listed by another holder leaves that one first.
    void _InsertByZOrder(CPlvShapePlacement* placement);
    // The lowest bottom of the listed objects that flow with their paragraph, wrap top
    // and bottom and collide with begin..end across the line; 0 for none.
    int64_t _GetMaxVertEnd(bool vertical, int64_t begin, int64_t end) const;
    // The lowest bottom of the listed objects that flow with their paragraph; 0 for none.
    int64_t _GetMaxFlowVertEnd(bool vertical) const;
    // The lowest bottom and the furthest right end of the listed objects that float
    // (are not treated as characters); 0 for none.
    int64_t _GetMaxFloatVertEnd(bool vertical) const;
    int64_t _GetMaxFloatHorzEnd(bool vertical) const;
    // Hands the placements of one z-order type, in list order, to the scan context's
    // placement callback with the page's position record; the first false answer stops
    // the scan and is the answer. The placements are collected before the first is
    // handed over, so a callback may change the holder: a placement that leaves it
    // meanwhile (unlisted, or destroyed with its object) is not handed over.
    bool _ScanZOrderType(CPlvDrawScanCtx* ctx, PLVPOSCTX& position, int type) const;

private:
    // The placements one running scan has collected and not yet handed over.
    struct ScanFrame {
        CPlvShapePlacement** items;
        size_t count;
        ScanFrame* outer;
    };

    void _Take(CPlvShapeHolder& other) noexcept;
    // Keeps the running scans from handing over a placement that left the holder.
    void _ForgetInScans(const CPlvShapePlacement* placement);

    CPlvShapePlacement* m_head = nullptr;
    CPlvShapePlacement* m_tail = nullptr;
    // The placements a scan collects; kept between scans so that a steady scan allocates
    // nothing. A scan started from a callback of a running one collects into a buffer of
    // its own.
    mutable std::unique_ptr<CPlvShapePlacement*[]> m_scanBuffer;
    mutable size_t m_scanCapacity = 0;
    mutable ScanFrame* m_scans = nullptr;
};
