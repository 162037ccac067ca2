// A view as its caret sees it, with a fixed page-band table: each entry one page, its
// content at (contentX, contentY) of the absolute view, no view offset. The scroll origin
// moves by what the caret asks, kept inside the extent; the client area is the window
// from the origin. Scrolls, invalidations and resets are recorded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/edit/IPlvMarker.h"
#include "engine/view/IPlvCaretView.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvMapView.h"
#include "foundation/CKwzRect.h"

class IPlvRange;

// One object answers for the caret, map and grid interfaces, so they all work on the same origin
// and bands. Tests set the public fields directly and read the records back afterwards.
class CaretView : public IPlvCaretView, public IPlvMapView, public IPlvGridView {
public:
    // One band per page, stacked from y 0, each height high; the first and last marked.
    void Bands(int count, int32_t height)
    {
        // Refilling the vector invalidates entry pointers handed out earlier by _GetViewLayout and
        // _GetLastViewLayout.
        bands.clear();
        for (int i = 0; i < count; ++i) {
            PLVVIEWLAYOUT entry;
            // Band top and content top coincide, so page y 0 is the top of the band. With height
            // 1000, page 2 starts at absolute y 2000.
            entry.bandTop = entry.y = entry.contentY = i * height;
            entry.bandHeight = entry.height = height;
            entry.width = 100000;
            // Every entry is a band of its own, hence both page flags. With a count of 1 the
            // single entry also carries both the first and the last band flag.
            entry.flags = PLVVIEWLAYOUT_BAND_FIRST_PAGE | PLVVIEWLAYOUT_BAND_LAST_PAGE |
                          (i == 0 ? PLVVIEWLAYOUT_FIRST_BAND : 0) | (i == count - 1 ? PLVVIEWLAYOUT_LAST_BAND : 0);
            bands.push_back(entry);
        }
    }

    // ---- IPlvCaretView ---------------------------------------------------------------------
    IPlvMarker* _GetMarker() override { return marker; }
    IPlvRange* _GetRange() const override { return range; }
    IPlvGridView* _GetGridView() override { return this; }
    IPlvMapView* _GetMapView() override { return this; }
    bool _IsNoteEditView() override { return noteEditor; }
    bool _IsDistantView() const override { return distant; }
    void _UpdateViewLayout() override { ++relayouts; }
    uint16_t _GetCurPosUpdate() const override { return pending; }
    void _SetCurPosUpdate(uint16_t word) override { pending = word; }
    // Only the starting value is noted; the bands stay as they are.
    bool _InvalidateLayout(int32_t from, bool) override
    {
        layoutCuts.push_back(from);
        return true;
    }
    // Unlike _ScrollTo, this takes an absolute position, does not clamp it and leaves no entry in
    // the scroll record.
    void _SetViewPos(int64_t x, int64_t y) override { origin = CKwzPoint(x, y); }
    void _UpdateScrollSize() override { ++extentUpdates; }
    void _InvalidateSketch() override { ++sketches; }
    bool _InvalidateRect(const tagRECT* rect, bool erase) override
    {
        // A null rectangle stands for the whole view and is recorded as true.
        redraws.push_back({rect == nullptr, erase});
        return true;
    }
    PLVVIEWLAYOUT* _GetViewLayout(int32_t page) override
    {
        // The range test comes before the cast, so a negative page gives null instead of a huge
        // index.
        return page >= 0 && page < static_cast<int32_t>(bands.size()) ? &bands[static_cast<size_t>(page)] : nullptr;
    }
    PLVVIEWLAYOUT* _GetLastViewLayout() override { return bands.empty() ? nullptr : &bands.back(); }
    CKwzPoint _GetViewPos() const override { return origin; }
    CKwzSize _GetViewSize() const override { return client; }
    bool _GetAbsClientRect(tagRECT& rect) override
    {
        rect = tagRECT{origin.x, origin.y, origin.x + client.cx, origin.y + client.cy};
        return true;
    }
    void _ViewPosToAbsViewPos(int64_t* x, int64_t* y, bool) const override
    {
        // Either pointer may be null, which lets a caller convert a single coordinate.
        if (x != nullptr)
            *x += origin.x;
        if (y != nullptr)
            *y += origin.y;
    }
    void _AbsViewPosToViewPos(int64_t* x, int64_t* y, bool) const override
    {
        if (x != nullptr)
            *x -= origin.x;
        if (y != nullptr)
            *y -= origin.y;
    }
    void _ViewOffsetToAbsViewOffset(int64_t*, int64_t*) const override {}
    bool _ScrollTo(int64_t x, int64_t y) override
    {
        // The arguments are distances from the origin, recorded before clamping so that a request
        // that moves nothing still shows. From y 100, a request of -500 is recorded as -500 and
        // ends at 0.
        scrolls.emplace_back(x, y);
        // The extent bounds the origin itself; the client size is not subtracted from it.
        const CKwzPoint to(std::clamp<int64_t>(origin.x + x, 0, extent.cx),
                           std::clamp<int64_t>(origin.y + y, 0, extent.cy));
        if (to == origin)
            return false;
        origin = to;
        return true;
    }

    // ---- IPlvMapView -----------------------------------------------------------------------
    int32_t _GetViewID() override { return 0; }
    void _SetSavePreviewMode(bool) override {}
    void _SetPrintPaintMode(bool) override {}
    bool _PaintWholeMap(CGraphicsContext*) override { return false; }
    // Both pointers are written without a test, so neither may be null.
    void _GetWholeMapPixelSize(int32_t* width, int32_t* height) override { *width = *height = 0; }

    // ---- IPlvGridView ----------------------------------------------------------------------
    void _AbsViewOffsetToViewOffset(int64_t&, int64_t&) override {}
    void _ViewPosToAbsViewPos(int64_t& x, int64_t& y, bool withOffset) override
    {
        // Passing addresses selects the pointer overload above, so this call does not recurse.
        _ViewPosToAbsViewPos(&x, &y, withOffset);
    }
    // The band under the view position, as the view finds it: above the first band the
    // first, below the last the last.
    bool _FindViewLayout(int32_t& page, int64_t& x, int64_t& y) override
    {
        // Counted before the search, so lookups that find nothing count as well.
        ++bandLookups;
        // The band is chosen by y alone; x is merely converted once a band is found.
        const int64_t at = origin.y + y;
        for (size_t i = 0; i < bands.size(); ++i) {
            const PLVVIEWLAYOUT& entry = bands[i];
            const bool first = (entry.flags & PLVVIEWLAYOUT_FIRST_BAND) != 0;
            const bool last = (entry.flags & PLVVIEWLAYOUT_LAST_BAND) != 0;
            // The last band matches whatever reaches it, without checking its own top. This relies
            // on the entries being in ascending order without gaps, as Bands builds them. The
            // 64-bit sum keeps a band's bottom from overflowing.
            if ((at < entry.bandTop && first) || last ||
                (entry.bandTop <= at && at < int64_t{entry.bandTop} + entry.bandHeight)) {
                page = static_cast<int32_t>(i);
                // The view position becomes a position on the page. With bands 1000 high and the
                // origin at y 1500, view y 700 is absolute 2200, giving page 2 and y 200.
                x = origin.x + x - entry.contentX;
                y = at - entry.contentY;
                return true;
            }
        }
        // With the entries from Bands this is reached when there are none; page, x and y then keep
        // their values.
        return false;
    }
    bool _PagePosToViewPos(int32_t page, CKwzPoint& point) override
    {
        const PLVVIEWLAYOUT* entry = _GetViewLayout(page);
        if (entry == nullptr)
            return false;
        // The inverse of _FindViewLayout: page 2, y 200 with the origin at 1500 gives 200 + 2000 -
        // 1500 = 700 again.
        point = CKwzPoint(point.x + entry->contentX - origin.x, point.y + entry->contentY - origin.y);
        return true;
    }
    void InvalidateRect(const CKwzRect*, bool) override {}
    // In view coordinates, so it starts at 0, whereas _GetAbsClientRect starts at the origin.
    CKwzRect GetClientRect() override { return CKwzRect(0, 0, client.cx, client.cy); }
    void _GetMapPageSize(int32_t& width, int32_t& height) override { width = height = 0; }
    IPlvAlignNeuronSite* _GetAlignNeuronSite() override { return nullptr; }
    // One shared bit is enough for a mask of several, and a mask of 0 is never enabled.
    bool _IsEnabled(uint32_t mask) const override { return (flags & mask) != 0; }

    // Plain pointers that this class never deletes; they stay null until a test sets them.
    IPlvMarker* marker = nullptr;
    IPlvRange* range = nullptr;
    bool noteEditor = false;
    bool distant = false;
    uint32_t flags = 0;
    uint16_t pending = 0;
    std::vector<PLVVIEWLAYOUT> bands;
    CKwzPoint origin{0, 0};
    CKwzSize client{10000, 10000};
    // The largest origin _ScrollTo can reach, not the size of the bands; Bands does not adjust it.
    CKwzSize extent{1000000, 1000000};
    std::vector<std::pair<int64_t, int64_t>> scrolls;
    // (whole view, erase) per redraw asked.
    std::vector<std::pair<bool, bool>> redraws;
    std::vector<int32_t> layoutCuts;
    int relayouts = 0;
    int extentUpdates = 0;
    int sketches = 0;
    int bandLookups = 0;
};
