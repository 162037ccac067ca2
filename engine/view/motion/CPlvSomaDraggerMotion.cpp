/*
 * Runs the live part of dragging an item that a topic holds: the start, following the pointer,
 * drawing the preview and cleaning up. PlvBeginSomaDrag passes the item to _BeginDrag, which
 * records the source, the target and the press point and captures the pointer. A press-move past
 * the threshold updates m_currentPoint first and the target second, because the target step draws
 * the boxes from that point. The same step settles m_dragSide and m_wrapSide, which the box
 * drawing then reads. Cancelling, a new press, a right click or a topic that has gone all end in
 * OnFinish, which clears the preview before it resets the state.
 */
#include "engine/view/motion/CPlvSomaDraggerMotion.h"

#include <algorithm>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/PresentCanvasRecords.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/neuron/PlvCatalogShapes.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/styles/grid/CPlvGridInfo.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/motion/PlvDropHitTest.h"
#include "engine/view/platform/CPlvViewiOS.h"

namespace {

// The drop kinds of the scan, which are the drag sides.
constexpr uint32_t kSideNone = 0;
constexpr uint32_t kSideOnto = 1;
constexpr uint32_t kSideBefore = 2;
constexpr uint32_t kSideAfter = 3;
constexpr uint32_t kSideChild = 4;
// Growth families (effective growth direction / 256).
constexpr uint32_t kFamilyMap = 1;
constexpr uint32_t kFamilyTree = 2;
constexpr uint32_t kFamilyClass = 3;
constexpr uint32_t kFamilyOrgChart = 4;
constexpr uint8_t kGrowLeft = 1;
// Every preview overlay of the canvas.
constexpr uint8_t kPreviewAll = 3;
constexpr uint8_t kPreviewLineStyle = 3;
// The moving box of a dragged item.
constexpr uint32_t kEtudeItem = 6;
// The dropping box's band for each wrap zone (none, left, right, above, below), and the
// whole topic for an icon marker.
constexpr uint32_t kDropSideOfWrap[] = {0, 3, 4, 1, 2};
constexpr uint32_t kDropSideWhole = 5;

// The topic's bound rectangle at its offset in the view.
CKwzRect BoxInView(CPlvNeuron* topic, int32_t view)
{
    CKwzRect box;
    topic->_GetNeuronBoundRect(&box, 0);
    box.OffsetRect(topic->_GetOffset(view));
    return box;
}

bool Within(int64_t x, int64_t y, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    // All four edges are inclusive, so neighbouring zones share their border and the order in
    // which callers test them decides who gets it.
    return x >= left && x <= right && y >= top && y <= bottom;
}

bool IsCentral(CPlvNeuron* topic)
{
    return topic->_GetParentNeuron() == nullptr && topic->_GetNeuronID() == 0;
}

}  // namespace

bool PlvBeginSomaDrag(CPlvView* view, const tagPOINT& point, CPlvCtrl* object)
{
    // The cast gives null for a null object as well as for one of another type, and both make the
    // hand-over answer false without touching the dragger's state.
    auto* item = dynamic_cast<CPlvSoma*>(object);
    CPlvSomaDraggerMotion* motion = PlvGetSomaDraggerMotion();
    return item != nullptr && motion != nullptr && motion->_BeginDrag(view, point, item);
}

bool CPlvSomaDraggerMotion::_IsItemParent(CPlvNeuron* topic, CPlvSoma* item)
{
    return topic != nullptr && item != nullptr && item->_GetParentNeuron() == topic;
}

// Resets what an earlier drag may have left and takes the item's own topic as both source and
// first target. The view, item and target must be set before _CalcCursorType runs, since it reads
// all three; with the pointer in the view, the first cursor is therefore the one for the item's
// own topic.
bool CPlvSomaDraggerMotion::_BeginDrag(CPlvView* view, const tagPOINT& point, CPlvSoma* item)
{
    m_previewDuplicateTarget = true;
    m_dragSide = kSideOnto;
    m_wrapSide = PLVPICTUREWRAP_NONE;
    m_previewDiagram = nullptr;
    _SetPresentView(view);
    m_item = item;
    // The ids are stored beside the pointers so that _KeepsItsTopics can later tell the same
    // objects from others that happen to sit at the same addresses.
    m_itemID = item != nullptr ? item->GetInstID() : 0;
    m_source = item != nullptr ? item->_GetParentNeuron() : nullptr;
    m_target = m_source;
    m_sourceID = m_targetID = m_source != nullptr ? m_source->_GetInstUUID() : _GUID{};
    m_pictureDrag = item != nullptr && item->_GetCtrlID() == PLVCTRLID_PICTURE;
    m_firstDraw = true;
    m_cursorType = static_cast<uint32_t>(_CalcCursorType(point, 0));
    _UpdateCursor(static_cast<int32_t>(m_cursorType), view);
    tagPOINT at = point;
    // The press point is kept in page units, like each later pointer position, so their difference
    // is the displacement used for the threshold, the moving box and the preview line.
    m_startPoint = view != nullptr && view->PixelToPagePos(at) ? CKwzPoint(at.x, at.y) : CKwzPoint(0, 0);
    m_currentPoint = m_startPoint;
    if (view != nullptr) {
        view->_GetPlvViewHandle()->_SetAutoScrollMode(true);
        // Paired with the _ReleaseCapture in OnFinish, so a drag that has started has to end
        // there.
        view->_GetPlvViewHandle()->_SetCapture();
    }
    return true;
}

int32_t CPlvSomaDraggerMotion::_CalcCursorType(const tagPOINT& point, int32_t hint)
{
    int32_t cursor = hint != 0 ? hint : PLVCURSOR_DRAG_VALID;
    CPlvView* view = _GetView();
    if (view == nullptr || !view->_GetPlvViewHandle()->_IsPointInClient(point))
        return PLVCURSOR_OUTSIDE_VIEW;
    // Only the drag's own cursor refreshes m_previewDuplicateTarget; a caller passing a hint, or a
    // point outside the view, leaves the flag as it was.
    if (hint == 0) {
        m_previewDuplicateTarget = _IsItemParent(m_target, m_item);
        if (m_previewDuplicateTarget)
            cursor = PLVCURSOR_DRAG_SELF;
    }
    // Command matters only over something other than the item's own topic, so over that topic the
    // cursor stays the same with the key held.
    if (_IsCommandKey() && (cursor == PLVCURSOR_DRAG_VALID || cursor == PLVCURSOR_DRAG_SELF) &&
        !_IsItemParent(m_target, m_item))
        cursor = PLVCURSOR_ARROW;
    return cursor;
}

// The tests run from the outside in, and their order is the protection: the source is looked up in
// the map before it is dereferenced, the item is searched for by address in the source's list
// before its id is read, and only then is the target checked. A null item counts as kept, as there
// is nothing to verify.
bool CPlvSomaDraggerMotion::_KeepsItsTopics()
{
    // Only an item its topic holds is read: the item itself may have been freed.
    const bool kept = m_item == nullptr ||
                      (_IsInMap(m_source, m_sourceID) &&
                       m_source->_FindSomaComponentPos(static_cast<const CPlvSomaComponent*>(m_item)) != -1 &&
                       m_item->GetInstID() == m_itemID && (m_target == nullptr || _IsInMap(m_target, m_targetID)));
    if (kept)
        return true;
    // The pointers are dropped ahead of OnFinish so that nothing run during the cleanup can follow
    // them to a topic or item that no longer exists.
    m_item = nullptr;
    m_source = nullptr;
    m_target = nullptr;
    OnFinish();
    _SetHandled(true);
    return false;
}

void CPlvSomaDraggerMotion::OnCancel()
{
    OnFinish();
    _SetHandled(true);
}

// Only the cursor follows a plain move; the target and the preview change in OnAfterPressMove.
void CPlvSomaDraggerMotion::OnAfterMouseMove(const tagPOINT& point)
{
    if (!_KeepsItsTopics())
        return;
    m_cursorType = static_cast<uint32_t>(_CalcCursorType(point, 0));
    _UpdateCursor(static_cast<int32_t>(m_cursorType), nullptr);
    _SetHandled(true);
}

void CPlvSomaDraggerMotion::OnAfterPressDown(const tagPOINT&)
{
    OnFinish();
    _SetHandled(true);
}

void CPlvSomaDraggerMotion::OnAfterRightClick(const tagPOINT&)
{
    _SetHandled(true);
    OnFinish();
    if (CPlvDefaultMotion* fallback = PlvGetDefaultMotion())
        fallback->_Reset(false);
}

void CPlvSomaDraggerMotion::OnAfterRightDoubleClick(const tagPOINT& point)
{
    OnAfterRightClick(point);
}

// Checks that the topics still exist before anything else, because the steps below dereference the
// item and the target.
void CPlvSomaDraggerMotion::OnAfterPressMove(const tagPOINT& point)
{
    if (!_KeepsItsTopics())
        return;
    CPlvView* view = _GetView();
    tagPOINT at = point;
    if (view == nullptr || !view->PixelToPagePos(at))
        return;
    const int64_t dx = at.x - m_startPoint.x;
    const int64_t dy = at.y - m_startPoint.y;
    // Squares are compared, which avoids a root: the limit is 109 * 109 = 11881. A move of (80,
    // 70) gives 11300 and is ignored, while (80, 80) gives 12800 and goes on. The distance is
    // measured from the press each time, so coming back near it leaves the last preview standing.
    if (dx * dx + dy * dy < PLVSOMADRAG_THRESHOLD * PLVSOMADRAG_THRESHOLD)
        return;
    if (m_firstDraw) {
        m_cursorType = static_cast<uint32_t>(_CalcCursorType(point, 0));
        _UpdateCursor(static_cast<int32_t>(m_cursorType), nullptr);
        m_firstDraw = false;
    }
    _UpdateCurrentPoint(point);
    _UpdateTarget(point);
}

void CPlvSomaDraggerMotion::_UpdateCurrentPoint(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    tagPOINT at = point;
    if (view == nullptr || !view->PixelToPagePos(at))
        return;
    // The plain pointer position is stored first, so the early return below leaves an unsnapped
    // but valid point.
    m_currentPoint = CKwzPoint(at.x, at.y);
    CPlvGridInfo* grid = view->_GetPlvViewHandle()->GetGridInfo();
    CKwzRect box;
    if (!m_pictureDrag || !_IsShiftKey() || grid == nullptr || grid->_GetShow() == 0 || grid->_GetMethod() == 0 ||
        !_GetSomaBox(m_item, std::max(view->_GetViewIndex(), 0), box))
        return;
    // The picture's top-left corner, moved with the pointer, lands on the grid.
    const CKwzPoint reference(box.left + at.x - m_startPoint.x, box.top + at.y - m_startPoint.y);
    CKwzPoint snapped = reference;
    // The grid works on absolute view offsets, so the corner is converted, snapped and converted
    // back. Only the correction is added to the pointer. With the box's left at 1000, the press at
    // 1200 and the pointer at 1530, the corner is at 1330; if it snaps to 1400, the current x
    // becomes 1600, and _ShowItemBoxes draws the box at 1000 + 1600 - 1200 = 1400.
    view->_ViewOffsetToAbsViewOffset(&snapped.x, &snapped.y);
    grid->_SnapToGrid(view, snapped);
    view->_AbsViewOffsetToViewOffset(&snapped.x, &snapped.y);
    m_currentPoint = CKwzPoint(at.x + snapped.x - reference.x, at.y + snapped.y - reference.y);
}

bool CPlvSomaDraggerMotion::_HitTestDropTarget(const tagPOINT& point, CPlvNeuron** topic, int32_t* kind)
{
    *topic = nullptr;
    *kind = 0;
    PLVMOUSEINFO info;
    CPlvTopicPos2 position;
    // Shift adds the valid-scope flag to the scan, so the same point can give a different result
    // with the key held.
    const uint32_t flags = PLVSCANF_MOTION | (_IsShiftKey() ? PLVSCANF_VALID_SCOPE : 0);
    if (!PlvFillMouseInfo(_GetView(), point, info) || !PlvHitTestDropTopicEx(info, &position, kind, flags, nullptr))
        return false;
    *topic = position._GetNervePos()._GetNeuron();
    return *topic != nullptr;
}

// Scans for the topic first, then draws the preview, and computes the cursor last, since that
// depends on the target just found. The cursor is sent to the view only when it differs from the
// one showing.
void CPlvSomaDraggerMotion::_UpdateTarget(const tagPOINT& point)
{
    CPlvNeuron* hit = nullptr;
    int32_t kind = 0;
    if (_HitTestDropTarget(point, &hit, &kind)) {
        m_target = hit;
        m_targetID = hit->_GetInstUUID();
        m_previewDuplicateTarget = _IsItemParent(m_target, m_item);
        if (m_previewDuplicateTarget) {
            m_dragSide = kSideOnto;
            m_wrapSide = PLVPICTUREWRAP_NONE;
        }
    } else {
        // The scan may have written a kind before it failed, so it is set back to zero for the
        // preview.
        kind = 0;
        m_previewDuplicateTarget = false;
        m_dragSide = kSideOnto;
        m_wrapSide = PLVPICTUREWRAP_NONE;
    }
    if (m_item != nullptr)
        _UpdatePreview(point, kind);
    const auto cursor = static_cast<uint32_t>(_CalcCursorType(point, 0));
    if (cursor != m_cursorType) {
        m_cursorType = cursor;
        _UpdateCursor(static_cast<int32_t>(cursor), nullptr);
    }
}

// Cuts the topic's box, shrunk by 600 at the sides and 100 at top and bottom, into three columns
// and halves the middle one. A box of (0, 0, 4200, 1200) shrinks to (600, 100, 3600, 1100): left
// is x 600 to 1600, right is 2600 to 3600, and between them above and below meet at y 600. Left is
// tested first and takes x = 1600. A topic narrower than 1200 or lower than 200 has no zones.
// _ShowItemBoxes marks the same shrunken area, so the insets must stay equal in both places.
uint32_t CPlvSomaDraggerMotion::_GetPictureWrapZone(int64_t x, int64_t y, CPlvNeuron* topic, int32_t view)
{
    if (topic == nullptr)
        return PLVPICTUREWRAP_NONE;
    CKwzRect r = BoxInView(topic, view);
    r = CKwzRect(r.left + 600, r.top + 100, r.right - 600, r.bottom - 100);
    if (!Within(x, y, r.left, r.top, r.right, r.bottom))
        return PLVPICTUREWRAP_NONE;
    const int64_t w = r.Width() / 3;
    const int64_t h = r.Height() / 2;
    if (Within(x, y, r.left, r.top, r.left + w, r.bottom))
        return PLVPICTUREWRAP_LEFT;
    if (Within(x, y, r.left + w, r.top, r.left + 2 * w, r.top + h))
        return PLVPICTUREWRAP_ABOVE;
    if (Within(x, y, r.left + w, r.top + h, r.left + 2 * w, r.bottom))
        return PLVPICTUREWRAP_BELOW;
    if (Within(x, y, r.left + 2 * w, r.top, r.right, r.bottom))
        return PLVPICTUREWRAP_RIGHT;
    return PLVPICTUREWRAP_NONE;
}

// Splits the topic into a middle and margins. For a box of (0, 0, 4000, 1000) the outer limit r1
// is (-100, -100, 4100, 1100) and the middle s is (500, 0, 3500, 1000). The wrap zones lie inside
// s, so a point in one of them stays an onto drop here. Where the topic's growth family is none of
// those handled, a margin also counts as onto.
int32_t CPlvSomaDraggerMotion::_RefineDropSide(int64_t x, int64_t y, CPlvNeuron* topic, CPlvNeuron* parent,
                                               int32_t view)
{
    const CKwzRect b = BoxInView(topic, view);
    const CKwzRect r1(b.left - 100, b.top - 100, b.right + 100, b.bottom + 100);
    const CKwzRect s(r1.left + 600, r1.top + 100, r1.right - 600, r1.bottom - 100);
    if (Within(x, y, s.left, s.top, s.right, s.bottom))
        return kSideOnto;
    if (!Within(x, y, r1.left, r1.top, r1.right, r1.bottom))
        return topic->_GetKindNeuron() != PLVNEURON_KIND_TOPIC || parent == nullptr ? kSideChild : kSideOnto;
    // The margin strips reach 200 beyond the box, but points more than 100 outside it have already
    // returned, so the extra width never widens the hit area.
    const CKwzRect r2(b.left - 200, b.top - 200, b.right + 200, b.bottom + 200);
    const int64_t half = r2.Height() / 2;
    const bool inTop = Within(x, y, s.left, r2.top, s.right, s.top);
    const bool inBottom = Within(x, y, s.left, s.bottom, s.right, r2.bottom);
    const bool inLeft = Within(x, y, r2.left, r2.top, s.left, r2.bottom);
    const bool inRight = Within(x, y, s.right, r2.top, r2.right, r2.bottom);
    const uint32_t family = topic->_GetEffectiveGrowthDir(true) >> 8;
    if (family >= kFamilyMap && family <= kFamilyClass) {
        // The margin facing the parent takes the before and after drops, the far one
        // the child drops.
        const bool growsLeft = topic->_GetMappingGrowthSide() == kGrowLeft;
        const bool inNear = growsLeft ? inRight : inLeft;
        const bool inFar = growsLeft ? inLeft : inRight;
        // In the example box, with growth to the right, the near margin is on the left and its
        // midline is y = -200 + 700 = 500. The point (100, 300) means before and (100, 800) after,
        // while (3900, 300) in the far margin means child. On the midline itself before wins,
        // being tested first.
        if ((inNear && y <= r2.top + half) || inTop)
            return kSideBefore;
        if ((inNear && y >= r2.top + half) || inBottom)
            return kSideAfter;
        return inFar ? kSideChild : kSideOnto;
    }
    if (family == kFamilyOrgChart) {
        if (inLeft)
            return kSideBefore;
        if (inRight)
            return kSideAfter;
        return inTop || inBottom ? kSideChild : kSideOnto;
    }
    return kSideOnto;
}

// An icon marker takes the scanned kind unchanged. For a picture the kind is combined with Shift,
// the kind of topic and the wrap zone to settle the side. The target and parent changed here are
// local copies used for the preview; m_target stays the topic that was hit.
void CPlvSomaDraggerMotion::_UpdatePreview(const tagPOINT& point, int32_t kind)
{
    CPlvView* view = _GetView();
    const int32_t viewIndex = view != nullptr ? std::max(view->_GetViewIndex(), 0) : 0;
    if (!m_pictureDrag) {
        m_dragSide = static_cast<uint32_t>(kind);
        _ShowItemBoxes(m_item, viewIndex);
        _UpdateView(view);
        return;
    }
    tagPOINT at = point;
    if (view == nullptr || !view->PixelToPagePos(at))
        return;
    CPlvNeuron* target = m_target;
    CPlvNeuron* parent = target != nullptr ? target->_GetParentNeuron() : nullptr;
    const bool shift = _IsShiftKey();
    const uint32_t wrap = target != nullptr ? _GetPictureWrapZone(at.x, at.y, target, viewIndex) : PLVPICTUREWRAP_NONE;
    uint32_t side = kSideNone;
    const bool floating = target != nullptr && target->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
    if ((kind == 2 || kind == 3) && target != nullptr && (IsCentral(target) || floating)) {
        // Before or after the central topic or a floating topic: the new topic becomes
        // a child (before the central topic's first ordinary child for "before").
        CPlvNeuron* first = kind == 2 && !floating ? target->_GetChildNeuron(12) : nullptr;
        if (shift) {
            side = kSideNone;
        } else if (first != nullptr) {
            // The new topic is shown in front of the first child: before the central topic with
            // first child A turns into before A, with the central topic as parent. With no such
            // child, or for an after drop, it becomes a child drop instead.
            parent = target;
            target = first;
            side = kSideBefore;
        } else {
            parent = target;
            side = kSideChild;
        }
    } else if (shift && kind != 1) {
        side = kSideNone;
    } else if (kind == 1 && floating && !_IsItemParent(target, m_item)) {
        // Dropping onto a floating topic that is not the item's own previews a new child of it,
        // not a place on the topic itself.
        parent = target;
        side = kSideChild;
    } else {
        side = static_cast<uint32_t>(kind);
        if (kind == 1 && target != nullptr)
            side = static_cast<uint32_t>(_RefineDropSide(at.x, at.y, target, target->_GetParentNeuron(), viewIndex));
    }
    if (side == kSideOnto && target != nullptr)
        parent = target->_GetParentNeuron();
    // Without Shift an onto drop needs a wrap zone, because the zone is what gives the picture its
    // place on the topic. With Shift, the next test keeps an onto drop without a zone only for the
    // item's own topic.
    if (!shift && side == kSideOnto && wrap == PLVPICTUREWRAP_NONE)
        side = kSideNone;
    if (shift && side <= kSideOnto && wrap == PLVPICTUREWRAP_NONE && !_IsItemParent(target, m_item))
        side = kSideNone;
    IPresentCanvas* canvas = view->_GetPresentCanvas();
    if (canvas != nullptr) {
        const bool ordinary = target != nullptr && target->_GetKindNeuron() == PLVNEURON_KIND_TOPIC;
        // A wrap zone means the picture lands on the topic itself, so no branch line is drawn
        // then. The branch is left for a real side of a target, and for onto only when that target
        // is an ordinary topic.
        if ((target != nullptr && wrap != PLVPICTUREWRAP_NONE) || side == kSideNone || target == nullptr ||
            (side == kSideOnto && !ordinary))
            canvas->SetMovingPath(nullptr, 0, 0);
        else
            _ShowPreviewBranch(canvas, side, target, parent, viewIndex);
    }
    // Both fields must be stored before _ShowItemBoxes, which reads them to decide whether and how
    // to show the dropping box.
    m_dragSide = side;
    m_wrapSide = wrap;
    _ShowItemBoxes(m_item, viewIndex);
    _UpdateView(view);
}

// Shows the new topic's box and the line leading to it. The caller guarantees a target, which
// takes the parent's place for a child drop, for a target that is no ordinary topic, or when no
// parent was given.
void CPlvSomaDraggerMotion::_ShowPreviewBranch(IPresentCanvas* canvas, uint32_t side, CPlvNeuron* target,
                                               CPlvNeuron* parent, int32_t view)
{
    if (side == kSideChild || target->_GetKindNeuron() != PLVNEURON_KIND_TOPIC || parent == nullptr)
        parent = target;
    uint32_t dir = target->_GetGrowthDir() & 0xFF;
    if (dir == 0)
        dir = target->_GetMappingGrowthSide();
    // The new topic's box beside the parent.
    IPresentObject* diagram = parent->_GetDiagrams()->_GetDiagram(0);
    // The box is sent again only when the parent's diagram changes; m_previewDiagram remembers the
    // last one and is cleared at the start and end of a drag.
    if (diagram != m_previewDiagram) {
        const CKwzPoint at = parent->_GetOffset(view);
        PresentMovingDesc box;
        box.m_diagram = diagram;
        box.m_x = static_cast<int32_t>(at.x);
        box.m_y = static_cast<int32_t>(at.y);
        box.m_width = 5500;
        box.m_height = 1800;
        box.m_catalog = PlvGetFiberCatalogShapeType(parent->_GetFiberCatalog());
        box.m_highlight = 1;
        canvas->SetMovingBox(&box);
        m_previewDiagram = diagram;
    }
    // An onto preview shows the item's own topic being moved, so the line is taken from the source
    // and not from the topic under the pointer.
    CPlvNeuron* end = side == kSideOnto ? m_source : target;
    CKwzPoint points[4];
    _CalcPreviewBranch(side, end, parent, view, points);
    // These two directions do not say which way the child goes, so it is read from the computed
    // line end. With the end topic's centre at x 5000 and the line ending at x 2000 the child lies
    // to the left, and dir becomes 1; vertically, a line end above the centre gives 4.
    if (side == kSideChild && (dir == 0 || dir == 3)) {
        const CKwzPoint centre = end->_GetCenterPoint(view);
        if (dir == 0)
            dir = centre.x > points[3].x ? 1 : 2;
        else
            dir = centre.y > points[3].y ? 4 : 5;
    }
    // The line's style, and its bend folded back where it would cross the topic.
    const bool shaped = end->_GetNeuronCatalog() != 0;
    uint8_t style = 0;
    if (dir <= 2) {
        style = shaped ? (dir == 1 ? 5 : 3) : (dir == 1 ? 8 : 6);
        // Mirrors the bend about the start of the line when it lies on the wrong side. Growing
        // left from x 1000 with the bend at 1300, the bend moves to 2 * 1000 - 1300 = 700. The
        // vertical case below does the same with y.
        if (points[1].x == points[2].x && (dir == 1 ? points[1].x > points[0].x : points[1].x < points[0].x))
            points[1].x = points[2].x = 2 * points[0].x - points[1].x;
    } else {
        style = shaped ? (dir == 4 ? 7 : 1) : 6;
        if (points[1].y == points[2].y && (dir == 4 ? points[1].y > points[0].y : points[1].y < points[0].y))
            points[1].y = points[2].y = 2 * points[0].y - points[1].y;
    }
    tagPOINT line[4];
    for (int index = 0; index < 4; ++index)
        line[index] = points[index];
    canvas->SetMovingPath(line, 4, style);
}

void CPlvSomaDraggerMotion::_ShowItemBoxes(CPlvSoma* item, int32_t view)
{
    CPlvView* owner = _GetView();
    IPresentCanvas* canvas = owner != nullptr ? owner->_GetPresentCanvas() : nullptr;
    CKwzRect box;
    if (canvas == nullptr || item == nullptr || !_GetSomaBox(item, view, box))
        return;
    EtudeInfo etude;
    etude.m_diagram = item->_GetDiagrams()->_GetDiagram(0);
    // The box is moved by the pointer's displacement since the press, so the item keeps its place
    // under the pointer where it was grabbed.
    etude.m_x = static_cast<int32_t>(box.left + m_currentPoint.x - m_startPoint.x);
    etude.m_y = static_cast<int32_t>(box.top + m_currentPoint.y - m_startPoint.y);
    etude.m_option = kEtudeItem;
    canvas->AddEtude(&etude);
    const bool noDrop =
        m_target == nullptr || (m_pictureDrag && m_dragSide == kSideOnto && m_wrapSide == PLVPICTUREWRAP_NONE);
    if (noDrop) {
        canvas->SetDroppingBox(nullptr);
        return;
    }
    PresentDroppingDesc drop;
    drop.m_diagram = m_target->_GetDiagrams()->_GetDiagram(0);
    const CKwzPoint at = m_target->_GetOffset(view);
    drop.m_x = static_cast<int32_t>(at.x);
    drop.m_y = static_cast<int32_t>(at.y);
    if (m_pictureDrag) {
        CKwzRect bound;
        m_target->_GetNeuronBoundRect(&bound, 0);
        // The mark is given without the view offset, which m_x and m_y carry separately. The 1200
        // and 200 taken off the size are the 600 and 100 insets counted on both sides.
        drop.m_markX = static_cast<int32_t>(bound.left + 600);
        drop.m_markY = static_cast<int32_t>(bound.top + 100);
        drop.m_markWidth = static_cast<int32_t>(bound.Width() - 1200);
        drop.m_markHeight = static_cast<int32_t>(bound.Height() - 200);
        // The wrap side is the index into the table, so it must stay within 0 to 4; a right zone,
        // 2, gives band 4.
        drop.m_side = kDropSideOfWrap[m_wrapSide];
    } else {
        drop.m_side = kDropSideWhole;
    }
    canvas->SetDroppingBox(&drop);
}

// Starts from the laid-out line of the end topic and shifts its last two points to where the new
// topic would be. Points 0 and 1 stay as laid out except in the child case. Without a layout the
// array is left untouched.
void CPlvSomaDraggerMotion::_CalcPreviewBranch(uint32_t side, CPlvNeuron* end, CPlvNeuron* parent, int32_t view,
                                               CKwzPoint points[4])
{
    const PLVMAPPINGDATANEURON* layout = end != nullptr && parent != nullptr ? end->_GetMappingData(view) : nullptr;
    if (layout == nullptr)
        return;
    layout->GetFiberPt(points);
    const uint32_t family = parent->_GetEffectiveGrowthDir(true) >> 8;
    const bool mapLike = family >= kFamilyMap && family <= kFamilyClass;
    const bool anchored = parent->_GetFiberAnchor() == 1 || parent->_GetFiberAnchor() == 2;
    const CKwzRect b = BoxInView(end, view);
    const int64_t spacing = end->_GetSpacingBetweenSiblings();
    const bool shaped = end->_GetNeuronCatalog() != 0;
    if (side == kSideOnto) {
        const int64_t dx = m_currentPoint.x - m_startPoint.x;
        const int64_t dy = m_currentPoint.y - m_startPoint.y;
        if (dx == 0 && dy == 0)
            return;
        if (mapLike) {
            // The bend follows the drag on one axis only, so the segment into the topic stays
            // level. For a drag of (300, 500) the bend moves by (0, 500) and the line end by (300,
            // 500).
            points[2].y += dy;
            if (anchored && shaped)
                points[3].x = b.left;
        } else if (family == kFamilyOrgChart) {
            points[2].x += dx;
            if (anchored && shaped)
                points[3].y = b.top;
        }
        points[3].Offset(dx, dy);
        return;
    }
    if (side == kSideBefore || side == kSideAfter) {
        const int64_t sign = side == kSideBefore ? -1 : 1;
        const uint32_t own = end->_GetGrowthDir() & 0xFF;
        const uint32_t dir = side == kSideBefore && own != 0 ? own : end->_GetMappingGrowthSide();
        if (mapLike) {
            // The distance between the two centres: half the end topic, the sibling spacing and
            // half the new topic's height of 1800. With a height of 1000 and a spacing of 400 this
            // is 500 + 400 + 900 = 1800, negative for a before drop. The org chart case uses 2750,
            // half of the 5500 width.
            const int64_t shift = sign * (b.Height() / 2 + spacing + 900);
            points[2].y += shift;
            points[3].y += shift;
            if (anchored)
                points[3].x = dir == 1 ? b.right : b.left;
        } else if (family == kFamilyOrgChart) {
            const int64_t shift = sign * (b.Width() / 2 + spacing + 2750);
            points[2].x += shift;
            points[3].x += shift;
            if (anchored)
                points[3].y = dir == 4 ? b.bottom : b.top;
        }
        return;
    }
    if (side != kSideChild)
        return;
    CPlvNerve* nerve = end->_GetParentNerve();
    CPlvNeuron* last = nullptr;
    for (CPlvNeuron* child = nerve != nullptr ? nerve->_GetChildNeuron(end, 0, 0) : nullptr; child != nullptr;
         child = nerve->_GetSiblingNextNeuron(child))
        last = child;
    if (last != nullptr && last->_GetKindNeuron() == PLVNEURON_KIND_TOPIC) {
        // A new child goes after the last existing one, so the line is that child's own, shifted
        // as for an after drop. The call goes one level deep, since the after case returns without
        // recursing.
        _CalcPreviewBranch(kSideAfter, last, end, view, points);
        return;
    }
    _CalcChildBranch(end, parent, view, points);
}

// Places the new topic's box with no sibling to copy from, then builds an elbow from the end topic
// to it. The last two points come from that box. If the growth family is none of those handled,
// the caller's line stays as it is.
void CPlvSomaDraggerMotion::_CalcChildBranch(CPlvNeuron* end, CPlvNeuron* parent, int32_t view, CKwzPoint points[4])
{
    const CKwzRect b = BoxInView(end, view);
    const uint32_t growth = end->_GetEffectiveGrowthDir(true) >> 8;
    const uint8_t s = end->_GetMappingGrowthSide();
    const bool shaped = end->_GetNeuronCatalog() != 0;
    const int position = shaped ? 4 : 3;
    const int64_t spacing = end->_GetSpacingBetweenSiblings();
    const int64_t toParent = end->_GetSpacingToParent();
    const uint32_t anchor = end->_GetFiberAnchor();
    const int64_t reach = end->_GetFiberCatalog() == 2 ? 2700 : 1;
    // The new topic's box, 5500 × 1800, on the end topic's box.
    CKwzRect n = b;
    // The new box first shares the edge it will move away from, so the offsets below leave the
    // same gap in either direction.
    if (s > 2) {
        n.right = b.left + 5500;
        if (s == 4)
            n.top = b.bottom - 1800;
        else
            n.bottom = b.top + 1800;
    } else {
        if (s == 1)
            n.left = b.right - 5500;
        else
            n.right = b.left + 5500;
        n.bottom = n.top + 1800;
    }
    // Turns the positive offsets below into leftward ones, or upward ones for the org chart.
    const int64_t sign = (growth == kFamilyOrgChart ? s == 4 : s == kGrowLeft) ? -1 : 1;
    const CKwzPoint centre((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    if (growth == kFamilyTree) {
        // Tree children sit below the topic and indented. For a box of (0, 0, 4000, 1000) growing
        // right, with a spacing of 400 and 300 to the parent, the new box moves by (1800, 1900) to
        // (1800, 1900, 7300, 3700).
        n.OffsetRect(sign * (toParent + 1500), b.Height() + spacing + 500);
        points[0] = CKwzPoint(0, 0);
        if (_HasNonRectShape(parent))
            AlignToRectSide(points[0], b, s == kGrowLeft ? 1 : 0, 4);
        else
            AlignToRectSide(points[0], b, 3, s == kGrowLeft ? 1 : 0);
        points[0].x += sign * 500;
        points[1] = CKwzPoint(points[0].x, points[0].y + 1350);
        // Done after points[1] is set, so the start is lowered by 200 while the bend stays where
        // it was.
        if (end->_GetLevel() != 0)
            points[0].y += 200;
    } else if (growth == kFamilyMap || growth == kFamilyClass) {
        // With the same figures as in the tree case the move is 4000 + 300 + 1500 = 5800, which
        // leaves a gap of 1800 beside the topic.
        n.OffsetRect(sign * (b.Width() + toParent + 1500), 0);
        if (anchor == 0) {
            points[0] = CKwzPoint(0, 0);
            AlignToRectSide(points[0], b, s != kGrowLeft ? 1 : 0, position);
            points[1] = CKwzPoint(points[0].x + sign * 1350, points[0].y);
        } else if (anchor == 1 || anchor == 2) {
            if (shaped) {
                points[0] = centre;
                points[1] = CKwzPoint(centre.x + sign * reach, centre.y);
            } else {
                // A topic without a shape has its line run along the whole bottom edge, from the
                // corner nearer its parent to the far one.
                points[0] = CKwzPoint(s == kGrowLeft ? b.right : b.left, b.bottom);
                points[1] = CKwzPoint(points[0].x + sign * b.Width(), points[0].y);
                if (growth == kFamilyMap && parent->_GetGrowthDir() == 0x100) {
                    points[0].x = b.left;
                    points[1].x = b.right;
                }
            }
        }
    } else if (growth == kFamilyOrgChart) {
        n.OffsetRect(0, sign * (b.Height() + toParent + 1500));
        if (anchor == 0) {
            points[0] = CKwzPoint(0, 0);
            AlignToRectSide(points[0], b, 2 + (s != 4 ? 1 : 0), 4);
            points[1] = CKwzPoint(points[0].x, points[0].y + sign * 1350);
        } else if (anchor == 1 || anchor == 2) {
            points[0] = shaped ? centre : CKwzPoint(b.left, b.bottom);
            points[1] = CKwzPoint(points[0].x, points[0].y + sign * (shaped ? reach : 1));
        }
        points[3] = CKwzPoint(0, 0);
        AlignToRectSide(points[3], n, 2 + (s == 4 ? 1 : 0), 4);
        // The org chart bends on a horizontal segment level with points[1], whereas the other
        // families below bend on a vertical one in line with it.
        points[2] = CKwzPoint(points[3].x, points[1].y);
        return;
    } else {
        return;
    }
    points[3] = CKwzPoint(0, 0);
    AlignToRectSide(points[3], n, s == kGrowLeft ? 1 : 0, 4);
    points[2] = CKwzPoint(points[1].x, points[3].y);
}

void CPlvSomaDraggerMotion::_ClearPreview()
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    // Reads m_pictureDrag and m_wrapSide as the drag left them, which is why OnFinish resets the
    // wrap side only after this call.
    if (m_pictureDrag && m_wrapSide != PLVPICTUREWRAP_NONE)
        canvas->SetDroppingBox(nullptr);
    canvas->SetMovingPath(nullptr, 0, kPreviewLineStyle);
    _ResetPreview(view, kPreviewAll, true);
}

// Gives the capture back, clears the preview while its state is still valid, then forgets the item
// and its topics before the view mode and the default motion are restored.
void CPlvSomaDraggerMotion::OnFinish()
{
    CPlvView* view = _GetView();
    if (view != nullptr)
        view->_GetPlvViewHandle()->_ReleaseCapture();
    _ClearPreview();
    m_target = nullptr;
    m_source = nullptr;
    m_item = nullptr;
    m_dragSide = kSideNone;
    m_wrapSide = PLVPICTUREWRAP_NONE;
    m_previewDiagram = nullptr;
    m_previewDuplicateTarget = true;
    m_cursorType = 0;
    _ResetViewMode(view);
    CPlvMotionHelper::_Get().Restore();
}
