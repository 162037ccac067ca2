/*
 * Finds the topic a drag would drop on and the zone of it that is meant: over, before, after or
 * beside. _HitTestTopic resets the target and walks the page; _ScanTopic refuses topics that may
 * not receive the drag, measures the pointer against the topic's box, derives a zone and weighs
 * the topic against the one recorded. The m_ref members hold the distances and box used for that
 * comparison, and the m_target members hold the answer. The dragged topics are gathered from the
 * view's range at the first candidate tested and kept for later ones.
 */
#include "engine/select/pointer/CPlvTopicDropTargetScan.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/neuron/PlvCatalogShapes.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/range/CPlvSelMan.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/PLVMOUSEINFO.h"

namespace {

// How far beside a box a point still counts with a valid scope, and the band around a
// box that a touch drag treats as over it.
constexpr int64_t kScopeReach = 5000;
constexpr int64_t kTouchBand = 200;
// The reach of the before, after and beside zones, for boxes at least that large.
constexpr int64_t kZoneReach = 1000;
// Half the side of the move zone's square on the canvas, 13 pixels at 96 per inch, in map
// units at a zoom of 100 %: the square stands that far beside the move-zone point.
constexpr int64_t kMoveZoneHalfSide = 975;

bool Within(int64_t value, int64_t low, int64_t high)
{
    return low <= value && value <= high;
}

bool Contains(const tagRECT& outer, const tagRECT& inner)
{
    // Edges count as inside, so two equal boxes contain each other.
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The touch drag's band over a box: along the box and a little beyond it across, for a
// horizontal family; the other way round for the org chart.
bool InTouchBand(bool horizontal, int64_t along, int64_t across, int64_t w, int64_t h)
{
    // For a box 3000 by 800 the horizontal band runs from 0 to 3000 along and from -200 to 1000
    // across.
    if (horizontal)
        return Within(along, 0, w) && Within(across, -kTouchBand, h + kTouchBand);
    return Within(across, 0, h) && Within(along, -kTouchBand, w + kTouchBand);
}

CPlvRange* RangeOf(const PLVMOUSEINFO* info)
{
    IPlvMapView* view = info != nullptr ? info->m_view : nullptr;
    IPlvMarker* marker = PlvAsMarker(view != nullptr ? view->_GetMarker() : nullptr);
    return marker != nullptr ? dynamic_cast<CPlvRange*>(marker->_GetRange()) : nullptr;
}

}  // namespace

bool PlvIsInMoveZone(CPlvNeuron* topic, int64_t along, int64_t across, int32_t view, uint32_t zoom)
{
    if (topic == nullptr || topic->_GetNeuronID() == 0)
        return false;
    const PLVMAPPINGDATANEURON* data = topic->_GetMappingData(view);
    if (data == nullptr)
        return false;
    if (!data->IsShow())
        return true;
    CKwzPoint middle = data->GetMoveZonePt();
    // The shift follows the zoom: 487 units at 200 % and 1950 at 50 %. A zoom of 0 is raised to 1
    // to avoid dividing by zero. The reach tested below does not scale.
    const int64_t shift = kMoveZoneHalfSide * 100 / std::max<uint32_t>(zoom, 1);
    switch (PlvGetMoveZoneSide(static_cast<int>(topic->_GetEffectiveGrowthSide()))) {
        case 1: middle.y -= shift; break;
        case 2: middle.y += shift; break;
        case 3: middle.x -= shift; break;
        case 4: middle.x += shift; break;
        default: break;
    }
    // The pointer is compared directly with the shifted point, so along and across must be in the
    // same coordinates as the mapping data's point.
    return std::llabs(along - middle.x) <= PLVDROP_MOVEZONE_REACH &&
           std::llabs(across - middle.y) <= PLVDROP_MOVEZONE_REACH;
}

int32_t PlvGetDropZone(bool horizontal, uint8_t side, int64_t& along, int64_t& across, int64_t w, int64_t h,
                       CPlvNeuron* topic, bool& inMoveZone, uint32_t zoom)
{
    if (PlvIsInMoveZone(topic, along, across, 0, zoom)) {
        // The flag is set here but not cleared on the other paths, so the caller must start it at
        // false. Zeroed distances make the topic rank as nearest in the caller's comparison.
        inMoveZone = true;
        along = 0;
        across = 0;
        return PLVDROP_OVER;
    }
    if (horizontal) {
        // The reach comes from the width in both directions. With w = 600 and h = 300 it is 600:
        // across -600 is still before, -601 is nothing.
        const int64_t f = std::min(w, kZoneReach);
        if (along < 0 || along > w) {
            const bool level = Within(across, 0, h);
            const bool before = -f < along && along < 0;
            const bool after = w < along && along < w + f;
            // Side 0 accepts both ends, 1 the near end, 2 the far end, and other values neither.
            // The bounds are strict here, so a pointer exactly f away is not beside, unlike the
            // before and after zones.
            const bool beside = side == 0 ? (before || after) : side == 1 ? before : side == 2 ? after : false;
            return level && beside ? PLVDROP_BESIDE : PLVDROP_NONE;
        }
        // Along is known to lie within the box from here on, so across alone selects the zone.
        if (Within(across, 0, h))
            return PLVDROP_OVER;
        if (-f <= across && across < 0)
            return PLVDROP_BEFORE;
        if (h < across && across <= h + f)
            return PLVDROP_AFTER;
        return PLVDROP_NONE;
    }
    // The same test with the axes exchanged: the reach comes from the height, beside lies above or
    // below, and before and after lie to the left and right.
    const int64_t f = std::min(h, kZoneReach);
    if (across < 0 || across > h) {
        const bool level = Within(along, 0, w);
        const bool above = -f < across && across < 0;
        const bool below = h < across && across < h + f;
        // Sides 3 and 5 must be tested ahead of the range: 3 accepts both ends and 5 the lower
        // one, the remaining values up to 4 the upper one, and larger values neither.
        const bool beside = side == 3 ? (above || below) : side == 5 ? below : side <= 4 ? above : false;
        return level && beside ? PLVDROP_BESIDE : PLVDROP_NONE;
    }
    if (Within(along, 0, w))
        return PLVDROP_OVER;
    if (-f <= along && along < 0)
        return PLVDROP_BEFORE;
    if (w < along && along <= w + f)
        return PLVDROP_AFTER;
    return PLVDROP_NONE;
}

CPlvTopicDropTargetScan::CPlvTopicDropTargetScan(PLVMOUSEINFO* info) : CPlvMouseScanCtx(info)
{
    m_target._Clear();
}

bool CPlvTopicDropTargetScan::_StartScan(uint32_t flags)
{
    IPlvMapView* view = m_mouseInfo != nullptr ? m_mouseInfo->m_view : nullptr;
    if (view != nullptr && view->_IsNoteEditView())
        return false;
    if (!CPlvMouseScanCtx::_StartScan(flags, true))
        return false;
    // Reset after the base has started, so a refused scan keeps the earlier target. The m_ref
    // distances and box may stay as they are, because they are compared only while a target topic
    // is recorded.
    m_target._Clear();
    m_targetTopic = nullptr;
    m_refItem = nullptr;
    m_targetZone = PLVDROP_NONE;
    return true;
}

CPlvTopicPos2* CPlvTopicDropTargetScan::_HitTestTopic(CPlvNeuron** topic, int32_t* zone, uint32_t flags)
{
    if (!_StartScan(flags | PLVSCANF_OBJECTS_ALL))
        return nullptr;
    IPlvGridView* grid = m_view != nullptr ? m_view->_GetGridView() : nullptr;
    CKwzPoint origin(0, 0);
    // The walk works in view positions, so the event page's origin is converted first; without a
    // grid view there is no hit.
    if (grid == nullptr || !grid->_PagePosToViewPos(static_cast<int32_t>(m_mouseInfo->m_pageNo), origin))
        return nullptr;
    if (!_ScanAt(origin.x, origin.y) || m_targetTopic == nullptr)
        return nullptr;
    // The outputs are written on a hit only, so callers must not read them after a null. The
    // returned position is a member that the next scan overwrites.
    if (topic != nullptr)
        *topic = m_targetTopic;
    if (zone != nullptr)
        *zone = m_targetZone;
    return &m_target;
}

void CPlvTopicDropTargetScan::_SetDragTopic(IPlvMapView* view, const CPlvTopicPos2& pos)
{
    CPlvNeuron* topic = pos._GetNervePos()._GetNeuron();
    // With a null topic the drag box keeps its former value, while the target below is forgotten
    // in either case.
    if (topic != nullptr) {
        CKwzRect box;
        topic->_GetNeuronBoundRect(&box, 0);
        const CKwzPoint at = topic->_GetMappingOffset(0);
        CKwzPoint page(0, 0);
        if (IPlvGridView* grid = view != nullptr ? view->_GetGridView() : nullptr)
            grid->_PagePosToViewPos(0, page);
        const int64_t left = at.x + page.x;
        const int64_t top = at.y + page.y;
        // Width and height are at least 1, so an empty topic still gives a box with an extent.
        m_dragBox =
            tagRECT{left, top, left + std::max<int64_t>(box.Width(), 1), top + std::max<int64_t>(box.Height(), 1)};
    }
    m_targetTopic = nullptr;
    m_refItem = nullptr;
    m_targetZone = PLVDROP_NONE;
}

bool CPlvTopicDropTargetScan::_IsValidDropTopic(CPlvNeuron* dragged, CPlvNeuron* topic)
{
    // With validation off, or nothing dragged, any topic is accepted.
    if (!_IsScanValidateDragTopic() || dragged == nullptr)
        return true;
    CPlvNerve* nerve = m_curNerve != nullptr ? m_curNerve : topic->_GetParentNerve();
    CPlvRootNerve* root = nerve != nullptr ? nerve->_GetRootNerve() : nullptr;
    if (root != nullptr && dragged == root->_GetHeadNeuron())
        return false;
    if (dragged->_GetKindNeuron() == PLVNEURON_KIND_FLOATING)
        return true;
    // A topic dropped below its own descendant would become its own ancestor. The climb starts at
    // the parent, so this loop does not refuse the dragged topic itself.
    for (const CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron()) {
        if (up == dragged)
            return false;
    }
    return true;
}

void CPlvTopicDropTargetScan::_GatherDragged()
{
    // Set before the early returns, so that they too count as gathered and the range is read once.
    m_gathered = true;
    CPlvRange* range = RangeOf(m_mouseInfo);
    std::vector<CPlvNeuron*> dragged;
    if (range != nullptr && range->_GetEditMode() == 1 && (range->_GetSelectionMode() & 0xF) == 6 &&
        range->_GetSelCount() > 0) {
        CPlvSelMan* topics = range->_GetSelMan(6);
        if (topics == nullptr) {
            // A picked selection whose manager is missing cannot be checked, so all targets are
            // refused.
            m_noneValid = true;
            return;
        }
        for (int32_t i = 0; i < topics->_GetCount(); ++i) {
            if (CPlvNeuron* topic = topics->_GetSelNeuron(i))
                dragged.push_back(topic);
        }
    } else if (range != nullptr) {
        // With no topics picked, the topic at the caret counts as the one dragged.
        if (CPlvNeuron* caret = range->_GetTopicPos()->_GetNervePos()._GetNeuron())
            dragged.push_back(caret);
    }
    // With validation off the set stays empty and the ancestor test refuses nothing.
    if (!_IsScanValidateDragTopic())
        return;
    CPlvRootNerve* root = m_curNerve != nullptr ? m_curNerve->_GetRootNerve() : nullptr;
    const CPlvNeuron* central = root != nullptr ? root->_GetHeadNeuron() : nullptr;
    for (CPlvNeuron* topic : dragged) {
        // Dragging the central topic rules out all targets, so the remaining topics need no look.
        if (topic == central) {
            m_noneValid = true;
            return;
        }
        if (topic->_GetKindNeuron() != PLVNEURON_KIND_FLOATING)
            m_draggedRoots.insert(topic);
    }
}

bool CPlvTopicDropTargetScan::_IsValidTarget(CPlvNeuron* topic)
{
    if (const PLVMAPPINGDATANEURON* data = topic->_GetMappingData(0); data != nullptr && !data->IsShow())
        return false;
    // Gathering waits for the first candidate because it finds the central topic through
    // m_curNerve, the map being walked.
    if (!m_gathered)
        _GatherDragged();
    if (m_noneValid)
        return false;
    // The same answer as asking _IsValidDropTopic of every dragged topic: a candidate
    // below a dragged topic that does not float is refused.
    for (const CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron()) {
        if (m_draggedRoots.count(up) != 0)
            return false;
    }
    return true;
}

int CPlvTopicDropTargetScan::_CompareWithBest(int64_t along, int64_t across, const tagRECT& box) const
{
    // The inner of two nested boxes wins: a box around the reference is worse, one inside it
    // better. For equal boxes this first test answers, so the recorded one stays.
    if (Contains(box, m_refRect))
        return 1;
    if (Contains(m_refRect, box))
        return -1;
    // Comparing the two differences amounts to comparing |along| + |across|. For (30, 10) against
    // a reference of (20, 25), a is 10 and b is 15, so the answer is -1: 40 is nearer than 45.
    const int32_t a = static_cast<int32_t>(std::llabs(along) - std::llabs(m_refAlong));
    const int32_t b = static_cast<int32_t>(std::llabs(m_refAcross) - std::llabs(across));
    return a == b ? 0 : a > b ? 1 : -1;
}

CPlvSomaComponent* CPlvTopicDropTargetScan::_HitTopicItem(const PLVPOSCTX& position, CPlvNeuron* topic)
{
    CPlvSomaComponent* hit = nullptr;
    // Counting starts at 1, as index 0 stands for the main soma, which the caller falls back on.
    for (int32_t i = 1;; ++i) {
        CPlvSomaComponent* item = topic->_GetSomaAt(i);
        if (item == nullptr)
            break;
        const uint32_t id = item->_GetCtrlID();
        CPlvSoma* soma = id == PLVCTRLID_PICTURE || id == PLVCTRLID_ICONMARKER ? item->_GetSoma() : nullptr;
        if (soma == nullptr)
            continue;
        const PLVSCANDIST d = _GetSomaDistance(position, soma, m_condX, m_condY);
        const CKwzRect box = item->_GetRect(0);
        // The loop does not stop at a hit, so where items overlap the last one is returned.
        if (Within(d.along, 0, std::max<int64_t>(box.Width(), 1)) &&
            Within(d.across, 0, std::max<int64_t>(box.Height(), 1)))
            hit = item;
    }
    return hit;
}

int CPlvTopicDropTargetScan::_ScanTopic(PLVPOSCTX& position, CPlvNeuron* topic)
{
    if (!_IsValidTarget(topic) || PlvIsCollapsedNeuron(topic))
        return PLVSCAN_CONTINUE;
    const PLVSCANDIST d = _GetTopicDistance(position, topic, m_condX, m_condY);
    int64_t along = d.along;
    int64_t across = d.across;
    CKwzRect box;
    topic->_GetNeuronBoundRect(&box, 0);
    const int64_t w = std::max<int64_t>(box.Width(), 1);
    const int64_t h = std::max<int64_t>(box.Height(), 1);
    const uint32_t direction = topic->_GetEffectiveGrowthDir(true);
    // The high part of the direction is the family and the low byte the topic's own growth; family
    // 4 is laid out vertically, which exchanges the roles of along and across below.
    const bool horizontal = (direction >> 8) != 4;
    const uint8_t side = topic->_GetMappingGrowthSide();
    const bool dragSide = _IsScanTopicDragSide();
    const bool touch = _IsScanValidaTouchDrag();

    // Done ahead of the distance tests, so valid topics far from the pointer are collected too.
    if (_IsScanFloatingCollision() && m_floatingCells != nullptr)
        m_floatingCells->_AddNeuron(topic);
    if (!touch) {
        if (dragSide) {
            // Beside a topic means where its children grow: not across its growth axis.
            const uint32_t own = direction & 0xFF;
            if (horizontal ? (own >= 3 && own <= 5) : own <= 2)
                return PLVSCAN_CONTINUE;
        } else if (horizontal ? (along < 0 || along > w) : (across < 0 || across > h)) {
            return PLVSCAN_CONTINUE;
        }
    }

    const CKwzPoint at = topic->_GetOffset(0);
    // Absolute coordinates let this box be compared with m_refRect, which may come from a topic
    // placed elsewhere.
    const tagRECT rect =
        position._PageToAbs(tagRECT{box.left + at.x, box.top + at.y, box.right + at.x, box.bottom + at.y});
    int32_t zone = PLVDROP_NONE;
    bool inMoveZone = false;
    CPlvSomaComponent* item = nullptr;
    const bool recorded = m_targetTopic != nullptr;
    const bool outside = across < 0 || across > h || along < 0 || along > w;
    IPlvMapView* shown = _GetMouseInfo() != nullptr ? _GetMouseInfo()->m_view : nullptr;
    const uint32_t zoom = shown != nullptr ? shown->_GetZoomRatio() : 100;
    auto takeMoveZone = [&]() {
        // On a miss the zone and distances stay untouched, so callers can try this after choosing
        // a zone.
        if (!PlvIsInMoveZone(topic, along, across, 0, zoom))
            return false;
        inMoveZone = true;
        along = 0;
        across = 0;
        zone = PLVDROP_OVER;
        return true;
    };

    // The move zone can lie outside the box, so it is tried before the comparison below could drop
    // the topic as farther than the recorded one.
    if (outside && dragSide && takeMoveZone()) {
        item = topic->_GetMainSoma();
    } else {
        // Once the target has a zone, a topic the pointer is outside of must be strictly nearer to
        // go on; a tie keeps the recorded one.
        if (outside && m_targetZone != PLVDROP_NONE && recorded && _CompareWithBest(along, across, rect) >= 0)
            return PLVSCAN_CONTINUE;
        // With a drag side a hit covers the whole strip level with the box, not just its inside:
        // at h = 300, across 150 is a hit at any along. The zone then tells whether the pointer is
        // over or beside.
        const bool hit = !dragSide    ? Within(along, 0, w) && Within(across, 0, h)
                         : horizontal ? Within(across, 0, h)
                                      : Within(along, 0, w);
        if (!hit) {
            if (dragSide) {
                if (_IsScanValidScope() && (across < -kScopeReach || across > h + kScopeReach || along < -kScopeReach ||
                                            along > w + kScopeReach))
                    return PLVSCAN_CONTINUE;
                if (!touch)
                    zone = PlvGetDropZone(horizontal, side, along, across, w, h, topic, inMoveZone, zoom);
                else if (InTouchBand(horizontal, along, across, w, h))
                    zone = PLVDROP_OVER;
                else
                    takeMoveZone();
            } else if (!(horizontal ? Within(across, 0, h) : Within(along, 0, w))) {
                // Without touch, the earlier test has already required the other axis, so without
                // a drag side only a pointer inside the box gets through. Touch needs this one
                // axis.
                return PLVSCAN_CONTINUE;
            }
            item = topic->_GetMainSoma();
        } else {
            if (dragSide && touch) {
                if (InTouchBand(horizontal, along, across, w, h)) {
                    zone = PLVDROP_OVER;
                    // Inside the band the zone is already over; the call still matters for the
                    // move-zone flag and the zeroed distances.
                    takeMoveZone();
                } else {
                    takeMoveZone();
                }
            } else if (dragSide) {
                zone = PlvGetDropZone(horizontal, side, along, across, w, h, topic, inMoveZone, zoom);
            }
            item = _HitTopicItem(position, topic);
            if (item == nullptr)
                item = topic->_GetMainSoma();
        }
        // While the target has no zone, a topic that is not over must be strictly nearer to
        // replace it. Under touch a floating topic cannot replace it this way at all; an over zone
        // skips the test.
        if (zone != PLVDROP_OVER && m_targetZone == PLVDROP_NONE && recorded &&
            (_CompareWithBest(along, across, rect) >= 0 ||
             (touch && topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING)))
            return PLVSCAN_CONTINUE;
    }

    m_refItem = item;
    m_inMoveZone = inMoveZone;
    m_refAlong = along;
    m_refAcross = across;
    m_refRect = rect;

    // An over target yields only to another over topic whose ID is not smaller: against ID 7, 9
    // takes over and 5 does not. A zone is stored together with its topic, so m_targetTopic is set
    // here.
    if (dragSide && m_targetZone == PLVDROP_OVER &&
        !(zone == PLVDROP_OVER && m_targetTopic->_GetNeuronID() <= topic->_GetNeuronID()))
        return PLVSCAN_CONTINUE;

    m_targetTopic = topic;
    m_targetZone = zone;
    int32_t index = item == topic->_GetMainSoma() ? 0 : topic->_FindSomaComponentPos(item);
    // A lookup that yields a negative position is raised to 0, the main soma's index.
    m_target._GetNervePos()._Set(m_curNerve, topic, std::max(index, 0));
    // A move-zone hit is definite and returns done; other topics leave the walk looking for a
    // better one.
    return inMoveZone ? PLVSCAN_DONE : PLVSCAN_CONTINUE;
}
