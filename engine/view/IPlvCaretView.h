// What the caret of a view asks of the view that embeds it: the range and controller it
// shows the caret of, the pending current-position update word, the page bands and the
// conversions between page, view and absolute view coordinates, invalidation, and
// scrolling. Coordinates are logical units (1/7200 inch); absolute view coordinates span
// the scrollable area, view coordinates are absolute ones minus the scroll origin.
#pragma once

#include <cstdint>

#include "engine/view/PLVVIEWLAYOUT.h"
#include "foundation/CKwzRect.h"

class IPlvGridView;
class IPlvMapView;
class IPlvMarker;
class IPlvRange;

class IPlvCaretView {
public:
    virtual IPlvMarker* _GetMarker() = 0;
    virtual IPlvRange* _GetRange() const = 0;
    // The same view as its page geometry sees it (page to view conversion, the band
    // under a view position), and as the map's scans see it.
    virtual IPlvGridView* _GetGridView() = 0;
    virtual IPlvMapView* _GetMapView() = 0;
    virtual bool _IsNoteEditView() = 0;
    // A view that draws at a distance: its caret is never placed, only its layout made
    // again when asked.
    virtual bool _IsDistantView() const = 0;
    virtual void _UpdateViewLayout() = 0;

    // The pending word: low byte the reason code, high byte the flags.
    virtual uint16_t _GetCurPosUpdate() const = 0;
    virtual void _SetCurPosUpdate(uint16_t word) = 0;

    // Drops the page bands from the band on and asks for a new layout.
    virtual bool _InvalidateLayout(int32_t from, bool forced) = 0;
    virtual void _SetViewPos(int64_t x, int64_t y) = 0;
    // Recomputes the scrollable extent from the bands.
    virtual void _UpdateScrollSize() = 0;
    virtual void _InvalidateSketch() = 0;
    virtual bool _InvalidateRect(const tagRECT* rect, bool erase) = 0;

    // The page's band entry, laying the map out as needed; null when there is none.
    virtual PLVVIEWLAYOUT* _GetViewLayout(int32_t page) = 0;
    virtual PLVVIEWLAYOUT* _GetLastViewLayout() = 0;

    // The scroll origin (absolute) and the view's size.
    virtual CKwzPoint _GetViewPos() const = 0;
    virtual CKwzSize _GetViewSize() const = 0;
    // The client area in absolute view coordinates; false when the view has none.
    virtual bool _GetAbsClientRect(tagRECT& rect) = 0;
    // Each coordinate may be absent (null) and is then skipped.
    virtual void _ViewPosToAbsViewPos(int64_t* x, int64_t* y, bool withOffset) const = 0;
    virtual void _AbsViewPosToViewPos(int64_t* x, int64_t* y, bool withOffset) const = 0;
    virtual void _ViewOffsetToAbsViewOffset(int64_t* x, int64_t* y) const = 0;

    // Scrolls so that the view position (x, y) becomes the origin (a scroll by (x, y)),
    // clamped to the extent and fitted to pixels, and repaints; false when the origin
    // stays.
    virtual bool _ScrollTo(int64_t x, int64_t y) = 0;

protected:
    virtual ~IPlvCaretView() = default;
};
