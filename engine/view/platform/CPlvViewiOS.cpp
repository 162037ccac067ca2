/*
 * Connects a map view to its host window: converts between pixels and logical units, scrolls,
 * snaps points to the grid, switches pointer modes and paints. Conversions borrow a present
 * context and hand it back straight away. Host calls use the window id that _BindMarker stores
 * together with the view's marker, and OnModeCommand does nothing while the view has no marker.
 * OnPaint gives the canvas its page layout, draws the map, and then serves what had to wait for
 * it: showing the caret's topic, opening its text edit, updating the caret and showing the
 * selection.
 */
#include "engine/view/platform/CPlvViewiOS.h"

#include <algorithm>
#include <cmath>

#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentContext.h"
#include "drawing/IPresentGesture.h"
#include "drawing/PresentCanvasRecords.h"
#include "engine/book/CPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/view/container/CPlvViewContainer.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/PlvModeMotions.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The item under which GetGridProperties creates the nested set that receives the grid's values.
constexpr uint32_t kGridItem = 545;

// A pixel length n as logical units (n × 7200 / 132, rounded).
int64_t PixelUnits(int64_t pixels)
{
    // Rounds to the nearest unit: 2 pixels give 109, 10 give 545 and 20 give 1091. The zoom plays
    // no part here.
    return std::llround(static_cast<double>(pixels) * PLV_ENGINE_UNITS_PER_INCH / PLV_CONTENT_PIXELS_PER_INCH);
}

}  // namespace

// The methods use m_view without a null check, and the caret and the grid get the same pointer, so
// the view must exist for as long as this object works.
CPlvViewiOS::CPlvViewiOS(CPlvView* view) : m_view(view), m_caret(view), m_grid(view) {}

// ---- Drawing contexts and conversions ------------------------------------------------------

IPresentContext* CPlvViewiOS::_CreatePresentContext(CGraphicsContext* native)
{
    // The caller owns the returned context and gives it back through _ReleasePresentContext. Null
    // comes back when there is no designer or it creates no context.
    IPresentDesigner* designer = PlvGetPresentDesigner();
    IPresentContext* context = designer != nullptr ? designer->CreateContext() : nullptr;
    if (context == nullptr)
        return nullptr;
    context->SetNativeContext(native);
    // The host works at 132 pixels per inch; a host that does not answer keeps that.
    const int32_t dpi = FrameApiGetDPI();
    context->SetResolution(static_cast<uint32_t>(dpi > 0 ? dpi : PLV_CONTENT_PIXELS_PER_INCH));
    // The scale is a percentage: a zoom ratio of 1 becomes 100, a ratio of 0.5 becomes 50.
    context->SetScale(m_view->_GetZoomRatio() * 100);
    return context;
}

void CPlvViewiOS::_ReleasePresentContext(IPresentContext* context)
{
    if (context == nullptr)
        return;
    // The native context belongs to the host, so it is detached before the designer takes the
    // context back.
    context->SetNativeContext(nullptr);
    if (IPresentDesigner* designer = PlvGetPresentDesigner())
        designer->FreeContext(context);
}

// Runs convert on a borrowed context and releases it afterwards, so convert must not keep the
// pointer. False means convert did not run, and the callers' values are then unchanged.
template <class F>
bool CPlvViewiOS::WithContext(F&& convert)
{
    IPresentContext* context = _GetPresentContext();
    if (context == nullptr)
        return false;
    convert(context);
    _ReleasePresentContext(context);
    return true;
}

// Either pointer may be null to convert one coordinate alone; 0 stands in for the missing one.
bool CPlvViewiOS::_ToPixel(int64_t* x, int64_t* y)
{
    return WithContext([&](IPresentContext* context) {
        tagPOINT point{x != nullptr ? *x : 0, y != nullptr ? *y : 0};
        context->LogicalToDevicePoints(&point, 1);
        if (x != nullptr)
            *x = point.x;
        if (y != nullptr)
            *y = point.y;
    });
}

bool CPlvViewiOS::_ToPixel(tagRECT& rect)
{
    return WithContext([&](IPresentContext* context) {
        // Two opposite corners are enough to carry the rectangle over; it is written back only
        // after both are converted.
        tagPOINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        context->LogicalToDevicePoints(corners, 2);
        rect = tagRECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    });
}

bool CPlvViewiOS::_ToLogical(int64_t* x, int64_t* y)
{
    return WithContext([&](IPresentContext* context) {
        tagPOINT point{x != nullptr ? *x : 0, y != nullptr ? *y : 0};
        context->DeviceToLogicalPoints(&point, 1);
        if (x != nullptr)
            *x = point.x;
        if (y != nullptr)
            *y = point.y;
    });
}

// Goes to device pixels and back, so the result is a logical position that belongs to a pixel.
// _ScrollTo needs this to tell a real move from one that stays within the same pixel.
bool CPlvViewiOS::_FitToPixel(int64_t* x, int64_t* y)
{
    return WithContext([&](IPresentContext* context) {
        tagPOINT point{x != nullptr ? *x : 0, y != nullptr ? *y : 0};
        context->LogicalToDevicePoints(&point, 1);
        context->DeviceToLogicalPoints(&point, 1);
        if (x != nullptr)
            *x = point.x;
        if (y != nullptr)
            *y = point.y;
    });
}

bool CPlvViewiOS::GetClientRect(tagRECT& rect)
{
    tagRECT client{0, 0, 0, 0};
    const bool answered = FrameApiGetClientRect(m_windowID, client);
    int64_t sx = 0;
    int64_t sy = 0;
    FrameApiGetScrollPoint(m_windowID, &sx, &sy);
    // Shifting both edges by the scroll point moves the rectangle over the content but keeps its
    // size. The rectangle is written even when the host gave no answer, so callers that care must
    // test the result.
    rect = tagRECT{client.left + sx, client.top + sy, client.right + sx, client.bottom + sy};
    return answered;
}

bool CPlvViewiOS::_IsPointInClient(const tagPOINT& pixel)
{
    // The pointer's points are not scrolled, so neither is the rectangle they are held
    // against.
    tagRECT client{0, 0, 0, 0};
    // All four edges count as inside: in a client from 0 to 100, a pointer at x = 100 still
    // belongs to it.
    return FrameApiGetClientRect(m_windowID, client) && pixel.x >= client.left && pixel.x <= client.right &&
           pixel.y >= client.top && pixel.y <= client.bottom;
}

bool CPlvViewiOS::_GetClientLogicalRect(tagRECT& rect)
{
    tagRECT client{};
    GetClientRect(client);
    return _ToLogicalRect(client, rect);
}

bool CPlvViewiOS::_ToLogicalRect(const tagRECT& pixels, tagRECT& rect)
{
    int64_t left = pixels.left;
    int64_t top = pixels.top;
    // Width and height are converted as if they were a point, which relies on the mapping being a
    // pure scale without an offset. The far edges are then rebuilt from the converted corner and
    // size.
    int64_t width = pixels.right - pixels.left;
    int64_t height = pixels.bottom - pixels.top;
    // The output is assigned only after both conversions, so a failure leaves the caller's
    // rectangle as it was.
    if (!_ToLogical(&left, &top) || !_ToLogical(&width, &height))
        return false;
    rect = tagRECT{left, top, left + width, top + height};
    return true;
}

// ---- Host requests ---------------------------------------------------------------------------

bool CPlvViewiOS::_InvalidateWindow(const tagRECT* rect)
{
    return m_windowID != PLVVIEW_NO_WINDOW && FrameApiInvalidateRect(m_windowID, rect, false);
}

bool CPlvViewiOS::GetMousePoint(tagPOINT& point)
{
    return FrameApiGetMousePoint(m_windowID, &point.x, &point.y);
}

bool CPlvViewiOS::_SetCapture()
{
    // Without the timer nothing would ever scroll: the mode stays off then.
    const bool granted = FrameApiCreateTimer_(m_windowID, PLVVIEW_CAPTURE_TIMER, PLVVIEW_CAPTURE_INTERVAL);
    _SetAutoScrollMode(granted);
    return granted;
}

void CPlvViewiOS::_ReleaseCapture()
{
    // The mode goes off before the timer is released, so a tick that still arrives finds
    // AutoScrollStep returning at once.
    _SetAutoScrollMode(false);
    FrameApiReleaseTimer_(PLVVIEW_CAPTURE_TIMER);
}

// Needs a view container with an engine. The marker and the window id are set together after the
// marker was made, so a failed call leaves the earlier binding in place.
bool CPlvViewiOS::_BindMarker(int32_t windowID, void*)
{
    CPlvViewContainer* container = m_view->_GetViewContainer();
    IPlvEngine* engine = container != nullptr ? container->_GetEngine() : nullptr;
    IPlvMarker* marker =
        engine != nullptr ? engine->_NewMarker(container->_GetSheet(), m_view, PLV_MARKER_VIEW, nullptr) : nullptr;
    if (marker == nullptr)
        return false;
    m_view->_SetMarker(marker);
    m_windowID = windowID;
    return true;
}

// ---- Scrolling -------------------------------------------------------------------------------

bool CPlvViewiOS::ScrollBy(int64_t dx, int64_t dy, bool notify)
{
    // The distances are pixels here; _ScrollTo takes them in logical units, relative to the
    // current view position.
    if (!_ToLogical(&dx, &dy))
        return false;
    return _ScrollTo(dx, dy, notify);
}

// Moves the view to a position given relative to the present one, held within the content. False
// means the view did not move, which callers can read as having reached the end.
bool CPlvViewiOS::_ScrollTo(int64_t x, int64_t y, bool notify)
{
    // From here on x and y are absolute, so they can be held against the scroll size.
    m_view->_ViewPosToAbsViewPos(&x, &y, false);
    tagRECT client{};
    _GetClientLogicalRect(client);
    const int64_t cw = client.right - client.left;
    const int64_t ch = client.bottom - client.top;
    // Keeps the window's far edge on the content. With a scroll height of 10000 and a window 4000
    // high, a target of 7000 becomes 6000; with a window 12000 high it becomes -2000, which the
    // lower bound below turns into 0.
    if (x + cw > int64_t{m_scrollWidth})
        x = int64_t{m_scrollWidth} - cw;
    if (y + ch > m_scrollHeight)
        y = m_scrollHeight - ch;
    // Content smaller than the window stays at the origin instead of above or left of it.
    x = std::max<int64_t>(x, 0);
    y = std::max<int64_t>(y, 0);
    _FitToPixel(&x, &y);
    // Compared after the fit to pixels, so a shift too small to reach another pixel ends here
    // without a repaint.
    if (CKwzPoint(x, y) == m_view->_GetViewPos())
        return false;
    // Without notify the new position is only stored in the view and the sketch invalidated;
    // _ScrollViewTo is left out.
    if (notify)
        m_view->_ScrollViewTo(x, y, true);
    m_view->_SetViewPos(x, y);
    m_view->_InvalidateSketch();
    return true;
}

// Takes the scroll height from the last layout entry, its band top plus its band height: 20000 and
// 5000 give 25000. Without a usable layout the earlier height is kept, and the view's own height
// serves when there was none yet. The scroll width is not touched here.
void CPlvViewiOS::_UpdateScrollSize()
{
    const CKwzSize size = m_view->_GetViewSize();
    int32_t page = 0;
    int64_t y = size.cy;
    const PLVVIEWLAYOUT* last = nullptr;
    if (m_view->_FindViewLayout(page, nullptr, &y) && m_view->_GetViewLayout(page) != nullptr &&
        (last = m_view->_GetLastViewLayout()) != nullptr) {
        m_scrollHeight = last->bandTop + last->bandHeight;
        // A view without a size cannot tell whether its position is still valid, so the position
        // is left alone.
        if (size.cx == 0 || size.cy == 0)
            return;
        // When the content has shrunk above the current position, the view returns to the top and
        // keeps its horizontal place. With a view height of 5000 and a scroll height of 12000, a
        // position of 12000 goes back to 0 while 11999 stays.
        const CKwzPoint origin = m_view->_GetViewPos();
        if (m_view->_IsEnabled(PLVVIEW_FLAG_WHOLE_ROOT) && !m_view->_IsEnabled(PLVVIEW_FLAG_FULL_GEOMETRY) &&
            origin.y >= std::max<int64_t>(size.cy, m_scrollHeight))
            m_view->_SetViewPos(origin.x, 0);
    } else if (m_scrollHeight == 0) {
        m_scrollHeight = static_cast<int32_t>(size.cy);
    }
}

void CPlvViewiOS::_NotifyGestureScroll(int64_t dx, int64_t dy)
{
    // The distances arrive in logical units, but the gesture is told in pixels.
    if (!_ToPixel(&dx, &dy))
        return;
    if (IPresentGesture* gesture = PlvGetPresentGesture())
        gesture->NotifyScroll(m_view->_GetPresentCanvas(), dx, dy);
}

bool CPlvViewiOS::AutoScrollStep(bool)
{
    // Scrolls one step when the pointer rests near an edge of the window while the capture mode is
    // on. False means nothing moved: the mode is off, the pointer is away from the edges, or the
    // content has reached its end.
    if (!_IsAutoScrollMode())
        return false;
    tagPOINT pointer{0, 0};
    GetMousePoint(pointer);
    int64_t x = pointer.x;
    int64_t y = pointer.y;
    // The pointer's points are not scrolled, so the edges it is held against are the
    // window's own: held against the scrolled rectangle, the pointer left the edge's band
    // after the first step and the scroll stopped there.
    tagRECT window{};
    tagRECT client{};
    if (!_ToLogical(&x, &y) || !FrameApiGetClientRect(m_windowID, window) || !_ToLogicalRect(window, client))
        return false;
    const int64_t width = client.right - client.left;
    const int64_t height = client.bottom - client.top;
    // One step is a fifteenth of the window, but at least two pixels' worth so that a tiny window
    // still moves. A window 72000 units wide scrolls by 4800.
    const int64_t sx = std::max(PixelUnits(2), width / 15);
    const int64_t sy = std::max(PixelUnits(2), height / 15);
    const int64_t near = PixelUnits(10);
    const int64_t far = PixelUnits(20);
    // The band is 545 units deep at the left and top edges and 1091 at the right and bottom. In a
    // window from 0 to 72000, 500 scrolls back, 600 does nothing and 71000 scrolls forward. The
    // low edge is tested first, so it wins where the bands overlap.
    const auto step = [&](int64_t v, int64_t low, int64_t high, int64_t size) -> int64_t {
        if (low <= v && v <= low + near)
            return -size;
        if (high - far <= v && v <= high)
            return size;
        return 0;
    };
    int64_t dx = 0;
    int64_t dy = 0;
    // Outside the client area nothing scrolls.
    if (client.left <= x && x <= client.right && client.top <= y && y <= client.bottom) {
        // The axes are judged separately, so a pointer in a corner scrolls both ways at once.
        dx = step(x, client.left, client.right, sx);
        dy = step(y, client.top, client.bottom, sy);
    }
    if (dx == 0 && dy == 0)
        return false;
    // The steps were worked out in logical units while ScrollBy expects pixels and converts them
    // again itself.
    if (!_ToPixel(&dx, &dy))
        return false;
    return ScrollBy(dx, dy, true);
}

void CPlvViewiOS::_OnTimer(uint32_t uid)
{
    // The flag tells the gesture whether this tick comes from the timer that _SetCapture started.
    if (IPresentGesture* gesture = PlvGetPresentGesture())
        gesture->Rehover(m_view->_GetPresentCanvas(), uid == PLVVIEW_CAPTURE_TIMER);
}

void CPlvViewiOS::_OnIdle(int32_t kind)
{
    if (kind == 0)
        m_caret._UpdateCaret();
}

// ---- Grid ------------------------------------------------------------------------------------

CPlvGridInfo* CPlvViewiOS::GetGridInfo()
{
    // The defaults are filled in on first request. Code that reads m_grid directly, as _PaintGrid
    // does, depends on this having run before; _PaintBackground sees to that by asking for the
    // grid here first.
    if (m_grid._GetInitialized() == 0)
        m_grid._SetDefault();
    return &m_grid;
}

bool CPlvViewiOS::GetGridProperties(IKwzParameterSet* set)
{
    // The values go into a nested set inside the caller's set, so an empty set or a failed
    // creation ends the request before anything is read from the grid.
    CKwzParameterSet out(set, true);
    CKwzParameterSet nested;
    if (out.IsEmpty() || !out.CreateItemSet(kGridItem, kGridItem, nested))
        return false;
    return GetGridInfo()->_GetParameterSet(nested);
}

void CPlvViewiOS::SnapToGrid(tagPOINT& point)
{
    CPlvGridInfo* grid = GetGridInfo();
    if (grid->_GetShow() == 0 || grid->_GetMethod() == 0)
        return;
    // The snap is done in page coordinates on a copy. The caller's pixel point changes only when
    // the conversions both ways succeed, and stays as it is with a hidden grid or a method of 0.
    tagPOINT p = point;
    if (!m_view->PixelToPagePos(p))
        return;
    CKwzPoint snapped(p.x, p.y);
    grid->_SnapToGrid(m_view, snapped);
    p = snapped;
    if (m_view->PagePosToPixel(p))
        point = p;
}

// ---- Pointer modes ---------------------------------------------------------------------------

namespace {

// The pointer mode as the engine's settings keep it.
constexpr uint32_t kModeItem = 0x4000;
constexpr uint32_t kSubModeItem = 0x4001;
constexpr uint32_t kKindItem = 0x4002;
// Read from the command as the relationship motion's set-up value. Unlike the other three items,
// OnModeCommand does not write it to the settings.
constexpr uint32_t kRelationshipItem = 0x4004;

// An item missing from the set gives the absent value, so a command may leave out what it does not
// use.
int32_t Item(const CKwzParameterSet& set, uint32_t id, int32_t absent)
{
    CKwzParam value;
    return set.GetItemValue(id, value) ? static_cast<int>(value) : absent;
}

void PutMode(IKwzParameterSet* settings, uint32_t id, int32_t value)
{
    CKwzParameterSet out(settings, true);
    if (out.IsEmpty())
        return;
    CKwzParam item(uint16_t{6}, value);
    out.SetItemValue(id, item);
}

// The entry of a mode kind; null for a kind that chooses no motion.
const PLVMODEMOTION* ModeMotion(int32_t kind)
{
    const PLVMODEMOTIONS& modes = PlvModeMotions::Get();
    switch (kind) {
        case PLVMODEKIND_FORMAT_PAINTER: return &modes.formatPainter;
        case PLVMODEKIND_RELATIONSHIP: return &modes.relationship;
        // Both floating kinds share one motion; the value given to its set-up, 1 for a picture and
        // 0 for a topic, tells them apart.
        case PLVMODEKIND_FLOATING_TOPIC:
        case PLVMODEKIND_FLOATING_PICTURE: return &modes.floatingTopic;
        default: return nullptr;
    }
}

}  // namespace

// A null set cancels the current mode, a set with mode 0 returns to the ordinary motion, and a set
// with the pointer mode switches to the motion its kind chooses. The settings are kept in step in
// all three cases.
void CPlvViewiOS::OnModeCommand(IKwzParameterSet* set)
{
    if (m_view->_GetMarker() == nullptr)
        return;
    IPlvEngine* engine = m_view->_GetEngine();
    IKwzParameterSet* settings = engine != nullptr ? engine->GetSettings() : nullptr;
    CPlvMotionHelper& helper = CPlvMotionHelper::_Get();
    if (set == nullptr) {
        helper._CancelMode();
        FrameApiShowNextRelationshipMessage(false);
        IPlvRange* range = m_view->_GetRange();
        const uint32_t mode = range != nullptr ? range->_GetEditMode() : PLV_EDITMODE_NONE;
        // With nothing being edited the cancel also ends the view's floating insert mode; other
        // edit modes leave that as it is.
        if (mode == PLV_EDITMODE_NONE) {
            m_view->_SetFloatingInsertMode(false);
        } else if (mode == PLV_EDITMODE_TOPIC) {
            // The caret is placed again on its topic when that is still in its branch.
            CPlvTopicPos2* pos = range->_GetTopicPos();
            const CPlvNervePos* at = pos != nullptr ? &pos->_GetNervePos() : nullptr;
            if (at != nullptr && !at->_IsNull() && at->_GetNerve()->_GetTree()._FindNode(at->_GetNeuron()) != nullptr)
                range->_SetTopicPos(pos, 1);
        }
        PutMode(settings, kModeItem, 0);
        PutMode(settings, kSubModeItem, 0);
        PutMode(settings, kKindItem, 0);
        return;
    }
    const CKwzParameterSet in(set, true);
    const int32_t mode = Item(in, kModeItem, 0);
    const int32_t subMode = Item(in, kSubModeItem, 0);
    const int32_t kind = Item(in, kKindItem, 0);
    // The settings are written before a motion is looked up, so they hold the requested mode even
    // when its kind has no installed motion and the gesture stays on the restored one.
    PutMode(settings, kModeItem, mode);
    PutMode(settings, kSubModeItem, subMode);
    PutMode(settings, kKindItem, kind);
    // The previous mode's motion is put away first, so a new mode starts from the restored motion
    // and a command of mode 0 needs no further change of motion.
    helper.Restore();
    if (mode == 0) {
        // The mode itself was already stored as 0 above; a sub-mode or kind sent along with it is
        // wiped here.
        PutMode(settings, kSubModeItem, 0);
        PutMode(settings, kKindItem, 0);
        return;
    }
    const PLVMODEMOTION* entry = mode == PLVMODE_POINTER ? ModeMotion(kind) : nullptr;
    CPlvMotion* motion = entry != nullptr && entry->motion != nullptr ? entry->motion() : nullptr;
    if (motion == nullptr)
        return;
    int64_t value = 0;
    // What the value means depends on the kind: for the format painter it is 1 when the sub-mode
    // is 2 (many topics) and 0 otherwise, so an absent sub-mode paints once.
    if (kind == PLVMODEKIND_FORMAT_PAINTER)
        value = subMode == PLVMODESUB_PAINT_MANY ? 1 : 0;
    else if (kind == PLVMODEKIND_RELATIONSHIP)
        value = Item(in, kRelationshipItem, 0);
    else
        value = kind == PLVMODEKIND_FLOATING_PICTURE ? 1 : 0;
    // The motion is bound to this view and its value before it becomes current, so the first
    // pointer event finds it prepared.
    if (entry->setUp != nullptr)
        entry->setUp(m_view, value);
    helper.SetGestureMotion(motion, false);
}

// Compares motions, not the stored settings. A floating topic and a floating picture give the same
// answer, since they share a motion, and the view the motion works for is not considered.
bool CPlvViewiOS::IsModeActive(int32_t type, int32_t kind)
{
    const PLVMODEMOTION* entry = type == PLVMODE_POINTER ? ModeMotion(kind) : nullptr;
    CPlvMotion* motion = entry != nullptr && entry->motion != nullptr ? entry->motion() : nullptr;
    return motion != nullptr && CPlvMotionHelper::_Get().GetGestureMotion() == motion;
}

// Answers the kind whose motion is current for this view, or 0. Unlike IsModeActive it also checks
// the motion's view, because the motions are shared by the whole process. A floating picture is
// reported as the floating topic kind, 2.
int32_t CPlvViewiOS::_GetWaitingModeKind() const
{
    const CPlvMotion* current = CPlvMotionHelper::_Get().GetGestureMotion();
    for (const int32_t kind : {PLVMODEKIND_FORMAT_PAINTER, PLVMODEKIND_FLOATING_TOPIC, PLVMODEKIND_RELATIONSHIP}) {
        // ModeMotion has an entry for each of the three kinds listed, so the entry itself needs no
        // null check; its accessor does until the motion is installed.
        const PLVMODEMOTION* entry = ModeMotion(kind);
        const CPlvMotion* motion = entry->motion != nullptr ? entry->motion() : nullptr;
        if (motion != nullptr && motion == current && motion->_GetView() == m_view)
            return kind;
    }
    return 0;
}

CPlvView* CPlvViewiOS::GetGestureView()
{
    IPresentGesture* gesture = PlvGetPresentGesture();
    IPresentMotion* motion = gesture != nullptr ? gesture->GetCurrentMotion() : nullptr;
    // The gesture may be working on a view of another class; the cast then gives null, as it does
    // when no motion is current.
    return motion != nullptr ? dynamic_cast<CPlvView*>(motion->GetView()) : nullptr;
}

// ---- Painting --------------------------------------------------------------------------------

void* CPlvViewiOS::OnPaint(CGraphicsContext* native, void*)
{
    CPlvViewContainer* container = m_view->_GetViewContainer();
    // A busy state of 1 skips the whole paint, including the pending caret and selection work,
    // which stays pending for a later one.
    if (container != nullptr && container->_GetBusyState() == 1)
        return nullptr;
    IPresentContext* context = _BeginPaint(native);
    if (context == nullptr)
        return nullptr;
    int32_t page = 0;
    int64_t y = 0;
    // The layout must reach the canvas before _PaintMap draws with it, and the grid goes straight
    // onto the context beneath the map.
    if (m_view->_FindViewLayout(page, nullptr, &y))
        _PaintBackground(context, 0, true);
    // This releases the context, so nothing after this line may draw on it.
    _PaintMap(context);

    _ShowCaretTopic();
    if (!m_view->_IsSavePreviewMode()) {
        // Taken once before the flags are changed: the caret test below still sees the value the
        // paint began with, even after the low byte has been cleared.
        const uint16_t update = m_view->_GetCurPosUpdate();
        if ((update & 0xFF) == PLVVIEW_CURPOS_RESET || m_view->_IsMapShowPending()) {
            m_view->_ShowMap();
            m_view->_InvalidateSketch();
            // Clears the low byte alone, which holds the reset request; 0x0203 would leave 0x0200.
            m_view->_SetCurPosUpdate(update & 0xFF00);
        }
        CPlvRootNerve* root = m_view->_GetRootNerve();
        // A map that still has invalid parts has no dependable positions, so the caret and the
        // selection wait for a paint that finds it laid out. Without a root there is nothing to
        // wait for.
        const bool laidOut = root == nullptr || !root->_HasInvalidMap();
        if (update != 0 && laidOut)
            m_caret._UpdateCaret();
        if (m_view->_IsSelectionShowPending() && laidOut)
            m_view->_ShowSelection();
    }
    return nullptr;
}

IPresentContext* CPlvViewiOS::_BeginPaint(CGraphicsContext* native)
{
    // Paired with _PaintMap, which releases the context returned here. A non-null result also
    // promises that the view has a canvas, which _PaintMap uses without a check.
    IPresentContext* context = _CreatePresentContext(native);
    if (context == nullptr)
        return nullptr;
    // A context the canvas cannot draw on is handed back at once.
    if (m_view->_GetPresentCanvas() == nullptr || !context->IsValid()) {
        _ReleasePresentContext(context);
        return nullptr;
    }
    return context;
}

void CPlvViewiOS::_PaintMap(IPresentContext* context)
{
    IPresentCanvas* canvas = m_view->_GetPresentCanvas();
    canvas->Draw(context);
    // The canvas lets go of the context before it is released, so it keeps no pointer to something
    // already handed back.
    canvas->DetachContext();
    _ReleasePresentContext(context);
}

void CPlvViewiOS::_PaintGrid(IPresentContext* context, int32_t x, int32_t y)
{
    m_grid._DrawGridLines(context, m_view, x, y);
}

void CPlvViewiOS::_ShowCaretTopic()
{
    CPlvRange* range = m_view->_GetPlvRange();
    CPlvNeuron* topic = range != nullptr ? range->_GetNeuron() : nullptr;
    if (range != nullptr && topic != nullptr && _IsFocusedTopic()) {
        // The topic has no usable position until it is laid out. Leaving here keeps both the focus
        // request and the text edit request for a later paint.
        if (!topic->_IsValidateMappingData(0))
            return;
        if (!range->_IsComponentShown(m_view, topic))
            range->_UpdateCaretFocus(m_view);
        // Asked again because the scroll may not have brought the topic into view. The focus flag
        // is cleared only once the topic is really shown.
        if (!range->_IsComponentShown(m_view, topic))
            return;
        _SetFocusedTopic(false);
    }
    if (!_IsTopicTextEditMode())
        return;
    // A topic just inserted is shown first; its edit, asked for meanwhile by the keys typed
    // for it, opens in the same paint, since no later paint may come. With the caret on a
    // relationship the edit is its title's. The request waits while its topic is not laid
    // out; where the caret has no topic to edit (its topic gone, a found text selected in
    // text mode) or has moved to another topic since (a command chosen by the pointer
    // meanwhile), it is given up: the host drops the keys it held for it, and no editor
    // opens over a topic they were not typed for.
    CPlvDefaultMotion* motion = PlvGetDefaultMotion();
    if (range == nullptr || topic == nullptr || topic != m_editTopic || motion == nullptr ||
        range->_GetEditMode() != PLV_EDITMODE_TOPIC) {
        _SetTopicTextEditMode(false);
        return;
    }
    // The request stays on when the text box could not be opened, so the next paint tries again.
    if (motion->_ShowCaretTextBox(m_view))
        _SetTopicTextEditMode(false);
}

void CPlvViewiOS::_SetTopicTextEditMode(bool on)
{
    // Turning the mode on remembers the caret's topic, and _ShowCaretTopic gives the request up
    // when the caret has moved elsewhere by then. Turning it off forgets the topic.
    SetBit(kTopicTextEdit, on);
    CPlvRange* range = on ? m_view->_GetPlvRange() : nullptr;
    m_editTopic = range != nullptr ? range->_GetNeuron() : nullptr;
}

// Hands the canvas the page, view and map measures it draws with. Without a layout entry or a
// canvas the earlier layout stays in force.
void CPlvViewiOS::_PaintBackground(IPresentContext* context, int32_t page, bool withGrid)
{
    PLVVIEWLAYOUT* entry = m_view->_GetViewLayout(page);
    IPresentCanvas* canvas = m_view->_GetPresentCanvas();
    if (entry == nullptr || canvas == nullptr)
        return;
    CPlvRootNerve* root = m_view->_GetRootNerve();
    CPlvSheet* sheet = m_view->_GetSheet();
    int64_t contentX = entry->contentX;
    int64_t contentY = entry->contentY;
    // The entry keeps the content's position absolute; the canvas and the grid need it relative to
    // the scrolled view.
    m_view->_AbsViewPosToViewPos(&contentX, &contentY, true);
    int64_t scrollX = 0;
    int64_t scrollY = 0;
    // Converting the view's own zero point gives its current scroll position in absolute terms.
    m_view->_ViewPosToAbsViewPos(&scrollX, &scrollY, true);
    const CKwzSize size = m_view->_GetViewSize();
    PresentCanvasLayout record;
    record.m_width = static_cast<int32_t>(contentX);
    record.m_height = static_cast<int32_t>(contentY);
    record.m_viewX = static_cast<int32_t>(scrollX);
    record.m_viewY = static_cast<int32_t>(scrollY);
    record.m_viewWidth = static_cast<int32_t>(size.cx);
    record.m_viewHeight = static_cast<int32_t>(size.cy);
    if (root != nullptr) {
        // Half the map's size and its offset, both negated: a width of 8000 and an offset of 500
        // give -4500.
        record.m_paperA = -root->_GetNerveWidth() / 2 - root->_GetNerveHorzOffset();
        record.m_paperB = -root->_GetNerveHeight() / 2 - root->_GetNerveVertOffset();
        record.m_mapX = root->_GetNerveHorzOffset();
        record.m_mapY = root->_GetNerveVertOffset();
        record.m_mapWidth = root->_GetNerveWidth();
        record.m_mapHeight = root->_GetNerveHeight();
    }
    record.m_paperWidth = entry->width;
    record.m_paperHeight = entry->height;
    // A print paint or a view without a sheet uses 0 in place of the sheet's background shape.
    record.m_shapeID = !m_view->_IsPrintPaintMode() && sheet != nullptr ? sheet->_GetBackgroundPresentShapeID() : 0;
    canvas->SetLayout(&record);
    if (withGrid && GetGridInfo()->_GetShow() != 0)
        _PaintGrid(context, static_cast<int32_t>(contentX), static_cast<int32_t>(contentY));
}

// Paints the complete map in one pass by making page and view as large as the map, running OnPaint
// and putting everything back. With a null native context it only records the pixel size and
// returns false, so it can also be used for measuring.
bool CPlvViewiOS::_PaintWholeMap(CGraphicsContext* native)
{
    CPlvRootNerve* root = m_view->_GetRootNerve();
    CPlvSheet* sheet = m_view->_GetSheet();
    if (root == nullptr || sheet == nullptr)
        return false;
    int64_t width = root->_GetNerveWidth();
    int64_t height = root->_GetNerveHeight();
    // A quarter of the longer side is added to both dimensions: a map of 8000 × 4000 gets a margin
    // of 2000 and becomes 10000 × 6000. Printing takes the real size with no margin.
    int64_t margin = std::max(width, height) / 4;
    if (m_view->_IsPrintPaintMode()) {
        width = root->_GetNerveRealWidth();
        height = root->_GetNerveRealHeight();
        margin = 0;
    }
    width += margin;
    height += margin;
    int64_t pixelWidth = width;
    int64_t pixelHeight = height;
    if (_ToPixel(&pixelWidth, &pixelHeight))
        m_view->_SetWholeMapPixelSize(pixelWidth, pixelHeight);
    if (native == nullptr)
        return false;

    CPlvPageDef& page = sheet->_GetPageDef();
    // Everything changed below is saved here. The code from here to the end must keep running
    // through to the restoring part, since an early return would leave the sheet with the map's
    // size as its paper.
    const int32_t paperWidth = page._GetPaperWidth();
    const int32_t paperHeight = page._GetPaperHeight();
    const CKwzPoint origin = m_view->_GetViewPos();
    const CKwzPoint offset = m_view->_GetViewOffset();
    const CKwzSize size = m_view->_GetViewSize();

    page._SetPaperWidth(static_cast<int32_t>(width));
    page._SetPaperHeight(static_cast<int32_t>(height));
    m_view->_ScrollViewTo(0, 0, false);
    m_view->_SetViewPos(0, 0);
    CKwzRect head(0, 0, 0, 0);
    if (CPlvNeuron* central = root->_GetHeadNeuron())
        central->_GetNeuronBoundRect(&head, 0);
    // The offset is the middle of the enlarged view plus half the central topic: a width of 10000
    // and a topic 1200 wide give 5600. Without a central topic the rectangle is empty and the
    // plain middle is used.
    m_view->_SetViewOffset(width / 2 + head.Width() / 2, height / 2 + head.Height() / 2);
    m_view->_SetViewSize(width, height);
    // The layout must be invalidated after the paper and view sizes are set and before OnPaint, or
    // the paint would use pages laid out for the old sizes.
    m_view->_InvalidateLayout(0, false);
    m_view->_RefreshSelection();
    OnPaint(native, nullptr);

    page._SetPaperWidth(paperWidth);
    page._SetPaperHeight(paperHeight);
    // Put back without notification, as it was changed, so the temporary move is undone in the
    // same way.
    m_view->_ScrollViewTo(origin.x, origin.y, false);
    m_view->_SetViewPos(origin.x, origin.y);
    m_view->_SetViewOffset(offset.x, offset.y);
    m_view->_SetViewSize(size.cx, size.cy);
    // The pages go with the paper they were laid out on; the map itself was laid out
    // above and needs no second run.
    m_view->_InvalidateLayout(0, false);
    return true;
}
