// The previews of a topic drag on the view's canvas: where the dragged topics would land
// (the target's frame and the dropping line to the place), the ghosts of their items and
// of a dragged callout, and the box of a new topic. All points are map points of the view.
#include <algorithm>
#include <cstdlib>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/PresentCanvasRecords.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/neuron/PlvCatalogShapes.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/pointer/CPlvTopicDropTargetScan.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/masters/CPlvTopicMaster.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/motion/PlvDropHitTest.h"

namespace {

constexpr uint32_t kSelTopic = 6;
constexpr uint32_t kFamilyTree = 2;
constexpr uint32_t kFamilyOrgChart = 4;
// The box a new topic is previewed with.
constexpr int64_t kNewWidth = 5500;
constexpr int64_t kNewHeight = 1800;
// The first segment of a line leaving its parent, and the longer one of catalogue 2.
constexpr int64_t kLeaveSegment = 1350;
constexpr int64_t kLongLeaveSegment = 2700;
constexpr uint32_t kLongLeaveCatalog = 2;
// How far past a sibling the line of a place before or after it reaches.
constexpr int64_t kSiblingReach = 900;
constexpr int64_t kOrgSiblingReach = 2750;
// What a place as the last child adds to the parent's spacing.
constexpr int64_t kLastChildGap = 1500;
constexpr int64_t kTreeLastChildDrop = 3000;
constexpr int64_t kTreeLineDrop = 200;
// The style of a dropping line without points.
constexpr uint8_t kHiddenLineStyle = 3;
// How far from every other topic a new topic placed at the pointer keeps.
constexpr int64_t kNewTopicClearance = 200;
// The first child that is neither a leading callout nor a leading floating topic.
constexpr int kFirstPlainChild = 4 | 8;
// The canvas's preview state, reset when a drag ends.
constexpr uint8_t kPreviewReset = 3;
// Ghost kinds: an item travelling with a topic, and anything drawn at a new place.
constexpr uint32_t kGhostWithTopic = 4;
constexpr uint32_t kGhostAtNewPlace = 6;

int32_t ViewIndex(CPlvView* view)
{
    return std::max(view->_GetViewIndex(), 0);
}

CKwzRect BoxAt(CPlvNeuron* topic, int32_t view)
{
    return topic->_GetNeuronBoundRect_Lock(0) + topic->_GetOffset(view);
}

CKwzPoint Middle(const CKwzRect& box)
{
    return CKwzPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

bool IsVertical(uint32_t side)
{
    return side >= 3 && side <= 5;
}

bool IsPlain(const CPlvNeuron* topic)
{
    return topic != nullptr && topic->_GetKindNeuron() == PLVNEURON_KIND_TOPIC;
}

bool IsCentral(const CPlvNeuron* topic)
{
    return topic != nullptr && topic->_GetParentNeuron() == nullptr && topic->_GetNeuronID() == 0;
}

uint32_t Family(const CPlvNeuron* topic)
{
    return topic->_GetEffectiveGrowthDir(true) >> 8;
}

// A split side resolved by the point against the topic's centre.
uint32_t SideAtPoint(CPlvNeuron* topic, uint32_t side, const CKwzPoint& point, int32_t view)
{
    const CKwzPoint centre = Middle(BoxAt(topic, view));
    if (side == 0)
        return point.x < centre.x ? 1 : 2;
    if (side == 3)
        return point.y < centre.y ? 4 : 5;
    return side;
}

CPlvNeuron* FirstChild(CPlvNeuron* topic)
{
    CPlvNerve* nerve = topic->_GetParentNerve();
    return nerve != nullptr ? nerve->_GetChildNeuron(topic, 0, 0) : nullptr;
}

CPlvNeuron* LastChild(CPlvNeuron* topic)
{
    CPlvNerve* nerve = topic->_GetParentNerve();
    CPlvNeuron* last = nullptr;
    for (CPlvNeuron* child = FirstChild(topic); child != nullptr; child = nerve->_GetSiblingNextNeuron(child))
        last = child;
    return last;
}

// The dropping line's style for the side: with a figure the line ends in the arrow of
// its side, a topic without one takes the plain styles.
uint8_t LineStyle(uint32_t side, bool figure)
{
    if (IsVertical(side))
        return figure ? (side == 4 ? 7 : 1) : 6;
    if (figure)
        return side == 1 ? 5 : 3;
    return side == 1 ? 8 : 6;
}

// How many topics a topic selection of more than one holds; 0 otherwise.
int32_t SelectedTopicCount(CPlvRange* range)
{
    if (range == nullptr || (range->_GetSelectionMode() & 0xF) != kSelTopic || range->_GetSelCount() < 2)
        return 0;
    return range->_GetSelCount();
}

tagPOINT ToPoint(const CKwzPoint& point)
{
    return tagPOINT{point.x, point.y};
}

// How a topic looks: its figure's catalogue and its shape id.
struct TopicLook {
    uint32_t catalog = 1;
    uint32_t shapeID = 0;
};

// The look of the master a new plain child of the topic takes, the look the topic drawn
// out of it has once it is made: the rectangle of shape 0 when the sheet has no master
// for it.
TopicLook NewChildLook(CPlvView* view, const CPlvNeuron* parent)
{
    CPlvSheet* sheet = view->_GetSheet();
    auto* masters = sheet != nullptr ? dynamic_cast<CPlvMapMasterManager*>(sheet->_GetMapMasterManager()) : nullptr;
    if (masters == nullptr)
        return {};
    const PLVMASTERCHOICE choice = masters->_GetMasterTypeAndLevel(parent, PLVNEURON_KIND_TOPIC, 0, 0);
    const CPlvTopicMaster* master = masters->_GetMapMaster()._GetTopicMaster(choice.type, choice.level, false);
    if (master == nullptr)
        return {};
    return {master->_GetNeuronForm()._GetNeuronCatalog(), master->_GetNeuronShape()._GetNeuronShapeID()};
}

}  // namespace

void CPlvTopicDraggerMotion::_DragTopics(const tagPOINT& point, int32_t scanKind, bool detach)
{
    CPlvView* view = _GetView();
    tagPOINT at = point;
    if (view == nullptr || !view->PixelToPagePos(at))
        return;
    IPresentCanvas* canvas = view->_GetPresentCanvas();
    const CKwzPoint q(at.x, at.y);
    const int32_t index = ViewIndex(view);
    CPlvNeuron* pressed = m_startTarget;
    CPlvNeuron* target = m_target;
    CPlvNeuron* parent = target != nullptr ? target->_GetParentNeuron() : nullptr;
    int32_t kind = m_dragSide;
    if (!detach && m_invalidTarget == 0 && target != nullptr) {
        const bool floating = target->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
        const bool sibling = scanKind == PLVDRAGSIDE_BEFORE || scanKind == PLVDRAGSIDE_AFTER;
        if (floating) {
            parent = target;
            kind = PLVDRAGSIDE_CHILD;
        } else if (!sibling || !IsCentral(target)) {
            kind = scanKind == PLVDRAGSIDE_SELF ? _ClassifyDropZone(q, target, parent, index, false) : scanKind;
        } else if (pressed != nullptr && pressed->_GetKindNeuron() != PLVNEURON_KIND_TOPIC) {
            kind = PLVDRAGSIDE_SELF;
        } else if (CPlvNeuron* first = scanKind == PLVDRAGSIDE_BEFORE ? FirstChild(target) : nullptr) {
            // Before the central topic means before its first child.
            target = first;
            kind = PLVDRAGSIDE_BEFORE;
        } else {
            parent = target;
            kind = PLVDRAGSIDE_CHILD;
        }
    }
    if (kind == PLVDRAGSIDE_SELF) {
        target = pressed;
        parent = target != nullptr ? target->_GetParentNeuron() : nullptr;
    }
    CKwzPoint shift(0, 0);
    const bool floatingSibling = (kind == PLVDRAGSIDE_BEFORE || kind == PLVDRAGSIDE_AFTER) && target != nullptr &&
                                 target->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
    CPlvRange* range = _GetRange(view);
    if (kind == PLVDRAGSIDE_FREE || floatingSibling) {
        if (canvas != nullptr)
            canvas->SetMovingPath(&at, 0, kHiddenLineStyle);
        m_dragSide = kind;
    } else if (target != nullptr &&
               (target->_GetKindNeuron() != PLVNEURON_KIND_CALLOUT ||
                (kind == PLVDRAGSIDE_CHILD && target != pressed) || SelectedTopicCount(range) > 0)) {
        if (kind == PLVDRAGSIDE_CHILD || !IsPlain(target) || parent == nullptr)
            parent = target;
        IPresentObject* frame = parent->_GetDiagrams()->_GetDiagram(0);
        if (frame != m_previewDiagram && canvas != nullptr) {
            const CKwzPoint offset = parent->_GetOffset(index);
            const CKwzRect own = pressed != nullptr ? pressed->_GetNeuronBoundRect_Lock(0) : CKwzRect(0, 0, 0, 0);
            PresentMovingDesc desc;
            desc.m_diagram = frame;
            desc.m_x = static_cast<int32_t>(offset.x);
            desc.m_y = static_cast<int32_t>(offset.y);
            desc.m_width = static_cast<int32_t>(own.Width());
            desc.m_height = static_cast<int32_t>(own.Height());
            desc.m_catalog = PlvGetFiberCatalogShapeType(parent->_GetFiberCatalog());
            desc.m_highlight = 1;
            desc.m_itemCount = SelectedTopicCount(range);
            canvas->SetMovingBox(&desc);
            _AddItemGhosts(parent, offset, kGhostWithTopic);
            m_previewDiagram = frame;
        }
        // A floating or callout topic put back by itself is placed freely under its parent.
        const bool loose = kind == PLVDRAGSIDE_SELF && !IsPlain(pressed);
        const int32_t lineKind = loose ? PLVDRAGSIDE_CHILD_AT : kind;
        uint32_t side = target->_GetMappingGrowthSide();
        if (kind == PLVDRAGSIDE_SELF) {
            const uint32_t parentSide = parent != target ? parent->_GetEffectiveGrowthSide() : side;
            if (IsVertical(side) != IsVertical(parentSide))
                side = parentSide;
            side = _ChooseSplitSide(index, parent, target, side, q, &shift);
        } else if (kind == PLVDRAGSIDE_CHILD || kind == PLVDRAGSIDE_CHILD_AT) {
            side = target->_GetEffectiveGrowthSide();
            CPlvNeuron* last = side == 0 || side == 3 ? LastChild(target) : nullptr;
            side = last != nullptr ? last->_GetMappingGrowthSide() : SideAtPoint(target, side, q, index);
        }
        tagPOINT line[4];
        if (canvas != nullptr && _BuildDropLine(lineKind, target, parent, index, line, q)) {
            // Middle points left on the wrong side of the start are mirrored about it.
            const bool vertical = IsVertical(side);
            int64_t tagPOINT::*axis = vertical ? &tagPOINT::y : &tagPOINT::x;
            const bool forward = side == 2 || side == 5;
            const int64_t start = line[0].*axis;
            if (line[1].*axis == line[2].*axis && (forward ? line[1].*axis < start : line[1].*axis > start)) {
                line[1].*axis = 2 * start - line[1].*axis;
                line[2].*axis = 2 * start - line[2].*axis;
            }
            if (loose)
                for (int i = 0; i < 3; ++i)
                    line[i] = tagPOINT{line[3].x - (3 - i), line[3].y};
            canvas->SetMovingPath(line, 4, LineStyle(side, target->_GetNeuronCatalog() != 0));
        }
        m_dragSide = kind;
        // A place next to or under another topic than the scan's: the drop goes there.
        if (kind >= PLVDRAGSIDE_BEFORE)
            m_target = target;
    }
    const bool oneTopic =
        range != nullptr && (range->_GetSelectionMode() == 0 ||
                             ((range->_GetSelectionMode() & 0xF) == kSelTopic && range->_GetSelCount() == 1));
    if (pressed != nullptr && pressed->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT && range->_GetEditMode() == 1 &&
        oneTopic)
        _ShowCalloutGhost(pressed, kind, shift);
    _UpdateView(view);
}

void CPlvTopicDraggerMotion::_DragNewTopic(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    tagPOINT at = point;
    if (view == nullptr || m_startTarget == nullptr || !view->PixelToPagePos(at))
        return;
    IPresentCanvas* canvas = view->_GetPresentCanvas();
    const CKwzPoint q(at.x, at.y);
    const int32_t index = ViewIndex(view);
    m_newTopicPoint = q;
    _ChooseNewTopicPlace(point, q, index);
    const int32_t kind = m_dragSide;
    CPlvNeuron* target = m_target;
    const bool sibling = kind == PLVDRAGSIDE_BEFORE || kind == PLVDRAGSIDE_AFTER;
    if (kind < PLVDRAGSIDE_BEFORE || target == nullptr || (sibling && target->_GetParentNeuron() == nullptr)) {
        // No place: neither a line nor a box.
        if (canvas != nullptr)
            canvas->SetMovingPath(&at, 0, kHiddenLineStyle);
        _ResetPreview(view, kPreviewReset, false);
        m_previewDiagram = nullptr;
        _UpdateView(view);
        return;
    }
    // The topic the new one goes under, whose frame the drag shows.
    CPlvNeuron* parent = sibling ? target->_GetParentNeuron() : target;
    IPresentObject* frame = parent->_GetDiagrams()->_GetDiagram(0);
    const CKwzPoint offset = parent->_GetOffset(index);
    if (frame != m_previewDiagram && canvas != nullptr) {
        PresentMovingDesc desc;
        desc.m_diagram = frame;
        desc.m_x = static_cast<int32_t>(offset.x);
        desc.m_y = static_cast<int32_t>(offset.y);
        desc.m_width = static_cast<int32_t>(kNewWidth);
        desc.m_height = static_cast<int32_t>(kNewHeight);
        desc.m_catalog = PlvGetFiberCatalogShapeType(parent->_GetFiberCatalog());
        canvas->SetMovingBox(&desc);
        m_previewDiagram = frame;
    }
    // The side the new topic grows to, and the topic its box is styled after: the sibling
    // it goes beside, the child it follows, else the topic it goes under, whose own look
    // is not the new child's: the box then takes the master the child will get.
    uint32_t side = 0;
    CPlvNeuron* neighbour = target;
    if (sibling) {
        side = target->_GetMappingGrowthSide();
    } else if (kind == PLVDRAGSIDE_CHILD) {
        CPlvNeuron* last = LastChild(target);
        if (IsPlain(last))
            neighbour = last;
        side = neighbour != target ? last->_GetMappingGrowthSide() : target->_GetEffectiveGrowthSide();
    } else {
        if (CPlvNeuron* after = _FindChildAt(target, q, nullptr, false, nullptr, nullptr))
            neighbour = after;
        side = target->_GetEffectiveGrowthSide();
    }
    side = SideAtPoint(sibling ? parent : target, side, q, index);
    const uint8_t style = LineStyle(side, true);
    tagPOINT line[4];
    const bool built = kind == PLVDRAGSIDE_CHILD_AT ? _BuildChildDropLine(kind, nullptr, target, index, line, q)
                                                    : _BuildDropLine(kind, target, parent, index, line, q);
    // A new topic placed at the pointer stands there: its line reaches the box.
    if (built && kind == PLVDRAGSIDE_CHILD_AT)
        line[3] = ToPoint(q);
    if (canvas != nullptr && built)
        canvas->SetMovingPath(line, 4, style);
    // The box stands where the new topic will: at the pointer when it is placed there,
    // else where the line to its place ends.
    if (canvas != nullptr && (kind == PLVDRAGSIDE_CHILD_AT || built)) {
        const bool childMaster = !sibling && neighbour == target;
        if (neighbour != m_previewTopic || childMaster != m_previewOfChildMaster ||
            m_newTopicPreview._GetDiagram(0) == nullptr) {
            const TopicLook look = childMaster
                                       ? NewChildLook(view, target)
                                       : TopicLook{neighbour->_GetNeuronCatalog(),
                                                   neighbour->_GetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_TOPIC)};
            PlvCreateNeuronPreviewDiagram(canvas, &m_newTopicPreview, PLVNEURON_KIND_TOPIC, look.catalog, look.shapeID,
                                          CKwzRect(0, 0, kNewWidth, kNewHeight));
            m_previewTopic = neighbour;
            m_previewOfChildMaster = childMaster;
        }
        const CKwzPoint end = kind == PLVDRAGSIDE_CHILD_AT ? q : CKwzPoint(line[3].x, line[3].y);
        const CKwzRect box = _NewTopicBoxAt(end, style);
        _PlaceNewTopicPreview(CKwzPoint(box.left, box.top));
    }
    _AddItemGhosts(parent, offset, kGhostWithTopic);
    _UpdateView(view);
}

void CPlvTopicDraggerMotion::_ChooseNewTopicPlace(const tagPOINT& point, const CKwzPoint& q, int32_t view)
{
    CPlvNeuron* pressed = m_startTarget;
    // Any topic may be the target, the pressed topic's own children among them: no drag
    // test. A topic the scan answers without a zone lies away from the pointer.
    PLVMOUSEINFO info;
    CPlvTopicPos2 position;
    int32_t zone = PLVDROP_NONE;
    CPlvNeuron* near = nullptr;
    if (PlvFillMouseInfo(_GetView(), point, info) &&
        PlvHitTestDropTopicEx(info, &position, &zone, PLVSCANF_MOTION, nullptr) && zone != PLVDROP_NONE)
        near = position._GetNervePos()._GetNeuron();
    m_target = pressed;
    if (near != nullptr && near != pressed) {
        m_target = near;
        m_dragSide = _NewTopicSideAt(q, near, zone, view);
        return;
    }
    if (_HitPressedTopic(q, pressed, view) == PLVDRAGSIDE_SELF) {
        m_dragSide = PLVDRAGSIDE_SELF;
        return;
    }
    if (near == pressed && IsPlain(pressed) && pressed->_GetParentNeuron() != nullptr &&
        (zone == PLVDROP_BEFORE || zone == PLVDROP_AFTER)) {
        m_dragSide = zone == PLVDROP_BEFORE ? PLVDRAGSIDE_BEFORE : PLVDRAGSIDE_AFTER;
        return;
    }
    m_dragSide = PLVDRAGSIDE_CHILD_AT;
    const uint32_t side = SideAtPoint(pressed, pressed->_GetEffectiveGrowthSide(), q, view);
    if (!_OverlapsTopic(pressed->_GetParentNerve(), nullptr, _NewTopicBoxAt(q, LineStyle(side, true)), view))
        return;
    // Placed at the pointer the new topic would lie over another: it takes its place
    // among the pressed topic's children instead, laid out as they are.
    if (CPlvNeuron* after = _FindChildAt(pressed, q, nullptr, false, nullptr, nullptr)) {
        m_target = after;
        m_dragSide = PLVDRAGSIDE_AFTER;
    } else if (CPlvNeuron* first = pressed->_GetParentNerve()->_GetChildNeuron(pressed, kFirstPlainChild, 0)) {
        m_target = first;
        m_dragSide = PLVDRAGSIDE_BEFORE;
    } else {
        m_dragSide = PLVDRAGSIDE_CHILD;
    }
}

int32_t CPlvTopicDraggerMotion::_NewTopicSideAt(const CKwzPoint& point, CPlvNeuron* topic, int32_t zone, int32_t view)
{
    if (!IsPlain(topic))
        return PLVDRAGSIDE_FREE;
    // The middle third of the box across the siblings' axis: siblings of an org chart's
    // topic stand side by side, others one below another.
    const CKwzRect r = BoxAt(topic, view);
    const bool across = Family(topic) == kFamilyOrgChart;
    const int64_t low = across ? r.left : r.top;
    const int64_t third = (across ? r.Width() : r.Height()) / 3;
    const int64_t at = across ? point.x : point.y;
    if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom && at >= low + third &&
        at <= low + 2 * third)
        return PLVDRAGSIDE_CHILD;
    // The halves of the box and the bands along them, the central topic taking it as a
    // child; beyond them the scan's zone.
    const int32_t side = _ClassifyDropZone(point, topic, topic->_GetParentNeuron(), view, true);
    if (side != PLVDRAGSIDE_FREE)
        return side;
    return zone == PLVDROP_BEFORE ? PLVDRAGSIDE_BEFORE : zone == PLVDROP_AFTER ? PLVDRAGSIDE_AFTER : PLVDRAGSIDE_CHILD;
}

CKwzRect CPlvTopicDraggerMotion::_NewTopicBoxAt(const CKwzPoint& point, uint8_t style)
{
    CKwzPoint corner(point.x - kNewWidth / 2, point.y);
    if (style == 3)
        corner = CKwzPoint(point.x, point.y - kNewHeight / 2);
    else if (style == 5)
        corner = CKwzPoint(point.x - kNewWidth, point.y - kNewHeight / 2);
    else if (style == 7)
        corner = CKwzPoint(point.x - kNewWidth / 2, point.y - kNewHeight);
    return CKwzRect(corner.x, corner.y, corner.x + kNewWidth, corner.y + kNewHeight);
}

bool CPlvTopicDraggerMotion::_OverlapsTopic(CPlvNerve* nerve, const CPlvNeuron* apart, const CKwzRect& box,
                                            int32_t view)
{
    if (nerve == nullptr)
        return false;
    CKwzRect reach = box;
    reach.InflateRect(kNewTopicClearance, kNewTopicClearance);
    for (CPlvNeuron* topic : nerve->_Neurons()) {
        if (topic == apart || !topic->_IsValidateMappingData(view) || !topic->_GetMappingData(view)->IsShow())
            continue;
        const CKwzRect other = BoxAt(topic, view);
        if (other.left < reach.right && reach.left < other.right && other.top < reach.bottom &&
            reach.top < other.bottom)
            return true;
    }
    return false;
}

bool CPlvTopicDraggerMotion::_BuildDropLine(int32_t kind, CPlvNeuron* topic, CPlvNeuron* parent, int32_t view,
                                            tagPOINT points[4], const CKwzPoint& pointer)
{
    if (topic == nullptr)
        return false;
    if (kind == PLVDRAGSIDE_CHILD) {
        CPlvNeuron* last = LastChild(topic);
        if (IsPlain(last) && last->_IsValidateMappingData(view))
            return _BuildDropLine(PLVDRAGSIDE_AFTER, last, topic, view, points, pointer);
        return _BuildChildDropLine(PLVDRAGSIDE_CHILD, nullptr, topic, view, points, pointer);
    }
    if (kind == PLVDRAGSIDE_CHILD_AT)
        return _BuildChildDropLine(kind, topic, parent, view, points, pointer);
    if (!topic->_IsValidateMappingData(view))
        return false;
    const PLVMAPPINGDATANEURON* layout = topic->_GetMappingData(view);
    for (int i = 0; i < 4; ++i)
        points[i] = ToPoint(layout->GetFiberPt(i));
    const CKwzRect own = topic->_GetNeuronBoundRect_Lock(0);
    if (kind == PLVDRAGSIDE_SELF) {
        const CKwzPoint moved = _GetDragOffset(topic);
        points[3].x += moved.x;
        points[3].y += moved.y;
        // A branch anchored to the figure ends at the moved box's centre.
        if (parent != nullptr && parent->_GetFiberAnchor() != 0)
            points[3] = ToPoint(Middle(BoxAt(topic, view) + moved));
    } else if (kind == PLVDRAGSIDE_BEFORE || kind == PLVDRAGSIDE_AFTER) {
        const int64_t sign = kind == PLVDRAGSIDE_BEFORE ? -1 : 1;
        const int64_t spacing = topic->_GetSpacingBetweenSiblings();
        if (Family(topic) == kFamilyOrgChart) {
            const int64_t reach = sign * (own.Width() / 2 + spacing + kOrgSiblingReach);
            points[2].x += reach;
            points[3].x += reach;
        } else {
            const int64_t reach = sign * (own.Height() / 2 + spacing + kSiblingReach);
            points[2].y += reach;
            points[3].y += reach;
        }
    }
    return true;
}

bool CPlvTopicDraggerMotion::_BuildChildDropLine(int32_t kind, CPlvNeuron* topic, CPlvNeuron* parent, int32_t view,
                                                 tagPOINT points[4], const CKwzPoint& pointer)
{
    if (parent == nullptr)
        return false;
    const CKwzRect r = BoxAt(parent, view);
    const CKwzPoint centre = Middle(r);
    const uint32_t side = SideAtPoint(parent, parent->_GetEffectiveGrowthSide(), pointer, view);
    const bool last = kind == PLVDRAGSIDE_CHILD;
    const int64_t gap = last ? parent->_GetSpacingToParent() + kLastChildGap : 0;
    const int64_t leave = parent->_GetFiberCatalog() == kLongLeaveCatalog ? kLongLeaveSegment : kLeaveSegment;
    CKwzPoint p0;
    CKwzPoint p1;
    CKwzPoint p2;
    CKwzPoint p3;
    if (IsVertical(side)) {
        // Children above or below: the line leaves the middle of the growth-side edge.
        const int64_t dir = side == 4 ? -1 : 1;
        const int64_t edge = dir < 0 ? r.top : r.bottom;
        // The box keeps room for the line's first segment.
        const int64_t near = edge + dir * std::max(gap, 2 * leave);
        const int64_t x = last ? centre.x : pointer.x;
        p0 = CKwzPoint(centre.x, edge);
        p1 = CKwzPoint(centre.x, edge + dir * leave);
        p2 = CKwzPoint(x, p1.y);
        p3 = CKwzPoint(x, near);
    } else if (Family(parent) == kFamilyTree) {
        // The children hang below, indented from the edge they grow away from.
        const bool right = side != 1;
        const int64_t indent = r.Width() / 4 + (last ? kLastChildGap : 0);
        const int64_t startX = right ? r.left + indent / 2 : r.right - indent / 2;
        const int64_t top = r.bottom + (IsCentral(parent) ? 0 : kTreeLineDrop);
        p0 = CKwzPoint(startX, top);
        p1 = CKwzPoint(startX, top + leave);
        const int64_t y = last ? p1.y + kNewHeight + kTreeLastChildDrop : std::max(pointer.y, p1.y);
        p2 = CKwzPoint(startX, y);
        p3 = CKwzPoint(right ? r.left + indent : r.right - indent, y);
    } else {
        // Children to the left or right: a horizontal first segment off the edge's middle.
        const int64_t dir = side == 1 ? -1 : 1;
        const int64_t edge = dir < 0 ? r.left : r.right;
        const int64_t near = edge + dir * std::max(gap, 2 * leave);
        const int64_t y = last ? centre.y : pointer.y;
        p0 = CKwzPoint(edge, centre.y);
        p1 = CKwzPoint(edge + dir * leave, centre.y);
        p2 = CKwzPoint(p1.x, y);
        p3 = CKwzPoint(near, y);
    }
    if (parent->_GetFiberAnchor() != 0)
        p0 = centre;
    // An existing topic put there carries its drag offset along.
    const CKwzPoint moved = topic != nullptr ? _GetDragOffset(topic) : CKwzPoint(0, 0);
    p2 = CKwzPoint(p2.x + moved.x, p2.y + moved.y);
    p3 = CKwzPoint(p3.x + moved.x, p3.y + moved.y);
    points[0] = ToPoint(p0);
    points[1] = ToPoint(p1);
    points[2] = ToPoint(p2);
    points[3] = ToPoint(p3);
    return true;
}

CKwzPoint CPlvTopicDraggerMotion::_GetDragOffset(const CPlvNeuron* topic) const
{
    const auto at = std::find(m_dragTopics.begin(), m_dragTopics.end(), topic);
    const auto i = static_cast<size_t>(at - m_dragTopics.begin());
    if (i >= m_topicPoints.size())
        return CKwzPoint(0, 0);
    return CKwzPoint(m_topicPoints[i].x - m_pressPoint.x, m_topicPoints[i].y - m_pressPoint.y);
}

void CPlvTopicDraggerMotion::_AddItemGhosts(CPlvNeuron* topic, const CKwzPoint& offset, uint32_t kind)
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (canvas == nullptr || topic == nullptr)
        return;
    const int32_t index = ViewIndex(view);
    CPlvSheet* sheet = view->_GetSheet();
    const bool icons = sheet == nullptr || !sheet->_IsShowHideFlag(PLVSHEET_HIDE_ICONMARKERS);
    const bool pictures = sheet == nullptr || !sheet->_IsShowHideFlag(PLVSHEET_HIDE_PICTURES);
    for (int32_t i = 1; i < topic->_GetSomaCount(0); ++i) {
        CPlvSomaComponent* item = topic->_GetSomaAt(i);
        const uint32_t id = item != nullptr ? item->_GetCtrlID() : 0;
        if (!((id == PLVCTRLID_ICONMARKER && icons) || (id == PLVCTRLID_PICTURE && pictures)))
            continue;
        CPlvSoma* soma = item->_GetSoma();
        IPresentObject* diagram = item->_GetDiagrams()->_GetDiagram(0);
        if (soma == nullptr || diagram == nullptr || !soma->_IsValidateMappingData(index))
            continue;
        const PLVMAPPINGDATA* layout = soma->_GetMappingData(index);
        EtudeInfo etude;
        etude.m_diagram = diagram;
        etude.m_x = static_cast<int32_t>(layout->m_horzOffset + offset.x);
        etude.m_y = static_cast<int32_t>(layout->m_vertOffset + offset.y);
        etude.m_option = kind;
        canvas->AddEtude(&etude);
    }
}

void CPlvTopicDraggerMotion::_ShowCalloutGhost(CPlvNeuron* callout, int32_t kind, const CKwzPoint& shift)
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    IPresentObject* diagram = callout != nullptr ? callout->_GetDiagrams()->_GetDiagram(0) : nullptr;
    if (canvas == nullptr || diagram == nullptr)
        return;
    // Before, after or under a topic the dropping line shows the place: a ghost from an
    // earlier move goes.
    if (kind == PLVDRAGSIDE_BEFORE || kind == PLVDRAGSIDE_AFTER || kind == PLVDRAGSIDE_CHILD) {
        canvas->SetMovingCallout(nullptr);
        return;
    }
    const int32_t index = ViewIndex(view);
    const CKwzPoint moved = _GetDragOffset(callout);
    const CKwzPoint offset = callout->_GetOffset(index);
    const CKwzPoint place(offset.x + shift.x + moved.x, offset.y + shift.y + moved.y);
    const PLVMAPPINGDATANEURON* layout =
        callout->_IsValidateMappingData(index) ? callout->_GetMappingData(index) : nullptr;
    CPlvNeuron* parent = callout->_GetParentNeuron();
    CKwzPoint tail = parent != nullptr ? parent->_GetOffset(index) : offset;
    if (layout != nullptr)
        tail = _FindCalloutLink(callout->_GetParentNerve(), callout) != nullptr ? layout->GetCalloutTailPt()
                                                                                : layout->GetFiberPt(0);
    PresentCalloutDesc desc;
    desc.m_diagram = diagram;
    desc.m_tail = PresentPoint32{static_cast<int32_t>(tail.x), static_cast<int32_t>(tail.y)};
    desc.m_offset = PresentPoint32{static_cast<int32_t>(place.x), static_cast<int32_t>(place.y)};
    canvas->SetMovingCallout(&desc);
    _AddItemGhosts(callout, place, kGhostAtNewPlace);
}

void CPlvTopicDraggerMotion::_PlaceNewTopicPreview(const CKwzPoint& point)
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    IPresentObject* diagram = m_newTopicPreview._GetDiagram(0);
    if (canvas == nullptr || diagram == nullptr)
        return;
    EtudeInfo etude;
    etude.m_diagram = diagram;
    etude.m_x = static_cast<int32_t>(point.x);
    etude.m_y = static_cast<int32_t>(point.y);
    etude.m_option = kGhostAtNewPlace;
    canvas->AddEtude(&etude);
}

void CPlvTopicDraggerMotion::_HideDropPreview()
{
    CPlvView* view = _GetView();
    IPresentCanvas* canvas = view != nullptr ? view->_GetPresentCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    const tagPOINT none{0, 0};
    canvas->SetMovingPath(&none, 0, kHiddenLineStyle);
    _ResetPreview(view, kPreviewReset, true);
}
