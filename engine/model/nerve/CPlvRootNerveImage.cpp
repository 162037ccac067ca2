// The whole map off the window paint: written as an image or PDF file through the host,
// painted into a print context, or measured. The engine never writes files itself: the
// host makes the drawing contexts, writes and releases them.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "foundation/KwzPlatform.h"
#include "platform/graphics/CGraphicsContext.h"
#include "platform/graphics/CGraphicsImage.h"

namespace {

// Pixels per inch of a map picture, and engine units per inch.
constexpr int32_t kPixelsPerInch = 132;
constexpr int32_t kUnitsPerInch = 7200;
// A map is never drawn smaller than this, in percent; a larger one is cropped instead.
constexpr int32_t kMinScale = 10;
// The largest side _SaveMapImage asks for.
constexpr int32_t kSaveImageLimit = 1024;
// The window id of a view made only for an export.
constexpr int32_t kExportWindowID = -1;
// Disposes of a topic's pictures on their canvas, its items' pictures with them.
constexpr uint32_t kReleaseWithItems = 1 | 2;

// The picture of a laid-out map: pixel size and scale in percent, and its pixel size at
// 100 %, from which another scale is worked out.
struct MapPicture {
    CKwzSize full;
    CKwzSize pixels;
    int32_t scale = 100;
};

// A side below a pixel is drawn as one pixel: a map that small still has a picture.
CKwzSize AtScale(const CKwzSize& full, int32_t scale)
{
    return CKwzSize(std::max<int64_t>(full.cx * scale / 100, 1), std::max<int64_t>(full.cy * scale / 100, 1));
}

// The map with a quarter of its longer side as margin, at 132 pixels per inch; scaled
// by the longer pixel side when either side passes its limit.
MapPicture FitMapPicture(int64_t width, int64_t height, int32_t widthLimit, int32_t heightLimit)
{
    const int64_t margin = std::max(width, height) / 4;
    const auto toPixels = [](int64_t units) {
        return int64_t{
            _IntMulDiv(static_cast<int32_t>(std::min<int64_t>(units, INT32_MAX)), kPixelsPerInch, kUnitsPerInch)};
    };
    const CKwzSize full = AtScale(CKwzSize(toPixels(width + margin), toPixels(height + margin)), 100);
    MapPicture picture{full, full, 100};
    const int64_t w = full.cx;
    const int64_t h = full.cy;
    if (w > widthLimit || h > heightLimit) {
        const int64_t scale = h >= w ? int64_t{heightLimit} * 100 / std::max<int64_t>(h, 1)
                                     : int64_t{widthLimit} * 100 / std::max<int64_t>(w, 1);
        picture.scale = static_cast<int32_t>(std::max<int64_t>(scale, kMinScale));
        picture.pixels = AtScale(full, picture.scale);
    }
    return picture;
}

// The part of a picture that is kept, in its pixels at its scale.
using KeptPart = std::function<CKwzRect(const CKwzSize& pixels, int32_t scale)>;

// The kept part within the picture; empty when none of it lies there.
CKwzRect KeptOf(const MapPicture& picture, const KeptPart& kept)
{
    CKwzRect part;
    if (!part.IntersectRect(kept(picture.pixels, picture.scale), CKwzRect(0, 0, picture.pixels.cx, picture.pixels.cy)))
        return CKwzRect(0, 0, 0, 0);
    return part;
}

// The picture at the largest scale, no larger than its own and no smaller than 1 %,
// whose kept part any host can make as a bitmap: a map whose kept part would pass what a
// bitmap holds is drawn smaller instead. False when not even 1 % fits or nothing is kept.
bool FitBitmapLimits(MapPicture& picture, const KeptPart& kept)
{
    for (;;) {
        const CKwzRect part = KeptOf(picture, kept);
        if (IsGraphicsSizeAllowed(part.Width(), part.Height()))
            return true;
        if (picture.scale <= 1 || part.IsRectEmpty())
            return false;
        const double width = double(part.Width()), height = double(part.Height());
        const double bySide = double(kMaxGraphicsSide) / std::max(width, height);
        const double byArea = std::sqrt(double(kMaxGraphicsPixels) / (width * height));
        const auto fitting = static_cast<int32_t>(picture.scale * std::min(bySide, byArea));
        picture.scale = std::clamp(fitting, 1, picture.scale - 1);
        picture.pixels = AtScale(picture.full, picture.scale);
    }
}

// The bitmap of the kept part, from a host with smaller limits of its own asked again at
// half the scale, down to 1 %; part is where the bitmap lies in the picture. Null when
// the host makes none at any.
CGraphicsContext* OpenWithinHostLimits(MapPicture& picture, const KeptPart& kept, CKwzRect& part,
                                       const std::function<CGraphicsContext*(const CKwzSize&, int32_t)>& open)
{
    for (;;) {
        part = KeptOf(picture, kept);
        if (IsGraphicsSizeAllowed(part.Width(), part.Height()))
            if (CGraphicsContext* context = open(CKwzSize(part.Width(), part.Height()), picture.scale))
                return context;
        if (picture.scale <= 1)
            return nullptr;
        picture.scale /= 2;
        picture.pixels = AtScale(picture.full, picture.scale);
    }
}

// What is drawn from now on lands part's top-left corner on the bitmap's.
void ShiftToPart(CGraphicsContext& context, const CKwzRect& part)
{
    GTransform device = context.DeviceTransform();
    device.x0 -= double(part.left);
    device.y0 -= double(part.top);
    context.SetDeviceTransform(device);
}

// The limits' rectangle, centred on the bitmap along a side that passes its limit.
CKwzRect CropRect(const CKwzSize& pixels, int32_t widthLimit, int32_t heightLimit)
{
    const int64_t left = pixels.cx > widthLimit ? (pixels.cx - widthLimit) / 2 : 0;
    const int64_t top = pixels.cy > heightLimit ? (pixels.cy - heightLimit) / 2 : 0;
    return CKwzRect(left, top, left + widthLimit, top + heightLimit);
}

// Writes the whole bitmap as the image file and lets the host have it back.
bool WriteWholeBitmap(CGraphicsContext* context, const wchar_t* path, const CKwzSize& size)
{
    const bool written = FrameApiWriteImageContext(context, path, CKwzRect(0, 0, size.cx, size.cy));
    FrameApiReleaseContext(context);
    return written;
}

IPlvViewContainer* ViewsOf(IPlvSheetMap* sheet)
{
    return sheet != nullptr ? sheet->GetViewContainer() : nullptr;
}

IPlvMapView* WorkingView(IPlvSheetMap* sheet)
{
    IPlvViewContainer* views = ViewsOf(sheet);
    return views != nullptr ? views->_GetViewAt(0) : nullptr;
}

void SketchWholeMap(CPlvRootNerve& root, IPlvMapView* view)
{
    // The layout is kept as it stands: a paint shows the map the user sees, and laying
    // it out again could move it. Only the sketch is made anew, without culling to the
    // window, which the save preview mode turns off.
    view->_SetSavePreviewMode(true);
    view->_InvalidateSketch();
    PlvMappingTo(&root, nullptr, nullptr, false);
}

}  // namespace

bool CPlvNerve::_ExportImage(const wchar_t*, int32_t, int32_t)
{
    return false;
}

void CPlvNerve::_GetPreviewSize(int32_t*, int32_t*) {}

IPlvMapView* CPlvRootNerve::_GetExportView(bool* made)
{
    *made = false;
    if (IPlvMapView* view = WorkingView(_GetSheet()))
        return view;
    IPlvViewContainer* views = ViewsOf(_GetSheet());
    // The whole-map paint sizes the view itself.
    IPlvMapView* view = views != nullptr ? views->CreateView(kExportWindowID, nullptr) : nullptr;
    *made = view != nullptr;
    return view;
}

void CPlvRootNerve::_ReleaseExportView(IPlvMapView* view, bool made)
{
    if (!made)
        return;
    // The paint put the topics' figures and their items' pictures on the lent view's
    // canvas, which goes with the view: the topics let them go first, or the next paint
    // would draw through pictures already freed.
    for (CPlvNeuron* topic : _Neurons())
        topic->_ReleaseDiagrams(kReleaseWithItems);
    ViewsOf(_GetSheet())->ReleaseViews(view->_GetViewID());
}

void CPlvRootNerve::_PaintForExport(IPlvMapView* view, CGraphicsContext* context)
{
    SketchWholeMap(*this, view);
    view->_PaintWholeMap(context);
    view->_SetSavePreviewMode(false);
}

bool CPlvRootNerve::_ExportMap(const wchar_t* path, int32_t widthLimit, int32_t heightLimit, const KeptPart& kept,
                               const std::function<CGraphicsContext*(const CKwzSize&, int32_t)>& open,
                               const std::function<bool(CGraphicsContext*, const CKwzSize&)>& close)
{
    if (path == nullptr || widthLimit < 1 || heightLimit < 1)
        return false;
    PlvMappingTo(this, nullptr, nullptr, false);
    MapPicture picture = FitMapPicture(_GetNerveWidth(), _GetNerveHeight(), widthLimit, heightLimit);
    if (kept && !FitBitmapLimits(picture, kept))
        return false;
    bool made = false;
    IPlvMapView* view = _GetExportView(&made);
    if (view == nullptr)
        return false;
    bool written = false;
    CKwzRect part(0, 0, picture.pixels.cx, picture.pixels.cy);
    CGraphicsContext* context =
        kept ? OpenWithinHostLimits(picture, kept, part, open) : open(picture.pixels, picture.scale);
    if (context != nullptr) {
        ShiftToPart(*context, part);
        _PaintForExport(view, context);
        written = close(context, CKwzSize(part.Width(), part.Height()));
        view->_InvalidateSketch();
    }
    _ReleaseExportView(view, made);
    return written;
}

bool CPlvRootNerve::_WriteMapImage(const wchar_t* path, int32_t widthLimit, int32_t heightLimit)
{
    // Only the part the limits keep is drawn, at the top-left of a bitmap of its size.
    return _ExportMap(
        path, widthLimit, heightLimit,
        [&](const CKwzSize& pixels, int32_t) { return CropRect(pixels, widthLimit, heightLimit); },
        FrameApiCreateContext,
        [path](CGraphicsContext* context, const CKwzSize& size) { return WriteWholeBitmap(context, path, size); });
}

bool CPlvRootNerve::_SaveMapImage(const wchar_t* path, int32_t widthLimit, int32_t heightLimit)
{
    const bool written =
        _WriteMapImage(path, std::min(widthLimit, kSaveImageLimit), std::min(heightLimit, kSaveImageLimit));
    if (IPlvMapView* view = WorkingView(_GetSheet()))
        view->_InvalidateSketch();
    return written;
}

bool CPlvRootNerve::_SaveMapImageCrop(const wchar_t* path, const CKwzRect& crop)
{
    // Limits no picture reaches: the map keeps its own size and scale unless no bitmap
    // holds the crop, and the crop follows the scale it is drawn at.
    const bool written = _ExportMap(
        path, INT32_MAX, INT32_MAX,
        [&](const CKwzSize&, int32_t scale) {
            return CKwzRect(crop.left * scale / 100, crop.top * scale / 100, crop.right * scale / 100,
                            crop.bottom * scale / 100);
        },
        FrameApiCreateContext,
        [path](CGraphicsContext* context, const CKwzSize& size) { return WriteWholeBitmap(context, path, size); });
    if (IPlvMapView* view = WorkingView(_GetSheet()))
        view->_InvalidateSketch();
    return written;
}

bool CPlvRootNerve::_ExportImage(const wchar_t* path, int32_t widthLimit, int32_t heightLimit)
{
    return _SaveMapImage(path, widthLimit, heightLimit);
}

bool CPlvRootNerve::_WriteMapPDF(const wchar_t* path, int32_t widthLimit, int32_t heightLimit)
{
    // A PDF is written once a context was obtained: what the host's release reports is
    // not an answer of the export.
    return _ExportMap(
        path, widthLimit, heightLimit, {},
        [path](const CKwzSize&, int32_t scale) { return FrameApiCreatePDFContext(scale, path); },
        [](CGraphicsContext* context, const CKwzSize&) {
            FrameApiReleasePDFContext(context);
            return true;
        });
}

bool CPlvRootNerve::_PaintMapToContext(IPlvMapView* view, CGraphicsContext* context)
{
    if (view == nullptr || context == nullptr)
        return false;
    PlvMappingTo(this, nullptr, nullptr, false);
    view->_SetPrintPaintMode(true);
    const PrintSketch& kept = m_printSketch;
    if (kept.held && kept.viewID == view->_GetViewID() && kept.stamp == _GetSketchStamp() && !_UpdateRequired()) {
        view->_SetSavePreviewMode(true);
    } else {
        SketchWholeMap(*this, view);
        m_printSketch = PrintSketch{true, view->_GetViewID(), _GetSketchStamp()};
    }
    view->_PaintWholeMap(context);
    view->_SetPrintPaintMode(false);
    view->_SetSavePreviewMode(false);
    // A window sketches its own part again at its next paint; a view no window shows (a
    // print's own) keeps the whole map's sketch for the next band.
    tagRECT client;
    if (FrameApiGetClientRect(view->_GetWndID(), client)) {
        view->_InvalidateSketch();
        m_printSketch = PrintSketch{};
    }
    return true;
}

void CPlvRootNerve::_GetMapImageSize(int32_t* width, int32_t* height)
{
    *width = 0;
    *height = 0;
    IPlvMapView* view = WorkingView(_GetSheet());
    if (view == nullptr)
        return;
    view->_SetSavePreviewMode(true);
    view->_InvalidateSketch();
    view->_PaintWholeMap(nullptr);
    view->_SetSavePreviewMode(false);
    view->_GetWholeMapPixelSize(width, height);
    view->_InvalidateSketch();
}

void CPlvRootNerve::_GetPreviewSize(int32_t* width, int32_t* height)
{
    _GetMapImageSize(width, height);
}
