// What grid settings ask of the view they belong to: its conversions between absolute
// view offsets, view positions and the coordinates of its page bands, a repaint, the
// client area of its platform view, the page on which its map lies, and its topics as
// the alignment of a dragged topic reads them.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class IPlvAlignNeuronSite;

// View flag bits.
inline constexpr uint32_t PLVVIEW_FLAG_PAGELESS = 0x1;
inline constexpr uint32_t PLVVIEW_FLAG_CTRL_MARKS = 0x2;
inline constexpr uint32_t PLVVIEW_FLAG_PARA_MARKS = 0x4;
inline constexpr uint32_t PLVVIEW_FLAG_WHOLE_ROOT = 0x200;
inline constexpr uint32_t PLVVIEW_FLAG_FULL_GEOMETRY = 0x400;

class IPlvGridView {
public:
    // An absolute view offset to a view offset, in place.
    virtual void _AbsViewOffsetToViewOffset(int64_t& x, int64_t& y) = 0;
    // Adds the scroll origin and, when asked, the view offset, in place.
    virtual void _ViewPosToAbsViewPos(int64_t& x, int64_t& y, bool withOffset) = 0;
    // Finds the page band that holds the position and converts the position into that
    // band's page coordinates; false when there is none.
    virtual bool _FindViewLayout(int32_t& band, int64_t& x, int64_t& y) = 0;
    // From a band's page coordinates to a view position; false when the band does not
    // exist.
    virtual bool _PagePosToViewPos(int32_t band, CKwzPoint& point) = 0;
    // Schedules a repaint of the rectangle, or of the whole view for null.
    virtual void InvalidateRect(const CKwzRect* rect, bool erase) = 0;
    // The client rectangle of the platform view, in scrolled coordinates.
    virtual CKwzRect GetClientRect() = 0;
    // The content size of the first page of the sheet with the room the layout added:
    // the page size of the map's root branch container.
    virtual void _GetMapPageSize(int32_t& width, int32_t& height) = 0;
    // The topics of the map laid out in this view.
    virtual IPlvAlignNeuronSite* _GetAlignNeuronSite() = 0;
    // Whether a flag of the mask (PLVVIEW_FLAG_*) is on; none of a view that keeps none.
    virtual bool _IsEnabled(uint32_t) const { return false; }
    // View coordinates to pixels, in place; false without a drawing context.
    virtual bool _ToPixel(int64_t*, int64_t*) { return false; }
    virtual bool _ToPixel(tagRECT&) { return false; }

protected:
    virtual ~IPlvGridView() = default;
};
