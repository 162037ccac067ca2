// The topic dragger's drops at the end of a drag: the dragged topics take their dropped
// places under their own parents, go to the target (or out as floating topics), or a new
// topic is drawn out of the target. Each drop changes the map through the view's editing
// controller and is one undo step of the sheet's undo manager.
#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/shell/IPlvClipboard.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvMappingUndoItems.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Goes into the parameter set with value 1 when the drop itself has worked out the topic's
// offsets. _DropPlacement reuses one set for several topics, so there it is taken out again after
// the topic it was meant for.
constexpr uint32_t kItemPlaced = 0x401F;
// Carries m_touchSnapping along with the offsets. It is written only when that value is nonzero,
// so a set without the item means no snapping was in force.
constexpr uint32_t kItemTouchSnapping = 0x4020;

// The first child that is neither a leading callout nor a leading floating topic.
constexpr int kFirstPlainChild = 4 | 8;
// The families are compared for equality with the result of FamilyOf, not tested as bits.
constexpr uint32_t kFamilyMap = 1;
constexpr uint32_t kFamilyTree = 2;
constexpr uint32_t kFamilyOrgChart = 4;
// Serves two purposes: _DropPlacement writes it as a topic's mapped growth side, and _DropNewTopic
// uses it as the remembered side when the new topic has no parent.
constexpr uint8_t kNoGrowthSide = 255;
// The host's range notice that the new topic's title is being edited.
constexpr int32_t kNoticeTopicTextEdit = 3;
// A new topic drawn out of the central topic of a tree starts this far to its side.
constexpr int64_t kTreeNewTopicShift = 4000;
// Each further detached topic lands below the one before by its height and this gap.
constexpr int64_t kDetachGap = 1000;

// A copy drag: each dragged branch is copied into a scratch map (a drag copy that keeps
// the clipboard's picture), and the scratch's topics are pasted back (a paste of the
// scratch's whole map: its central topic's children), as the first children or as
// floating topics when asked.
constexpr uint32_t kCopyIntoScratch = 520;
// The base mode of a paste, to which the two flags below are or-ed. 514 is 0x202 and shares no bit
// with 0x400 or 0x10000, so pasting as first children gives 0x602.
constexpr uint32_t kPasteCopies = 514;
constexpr uint32_t kPasteFirst = 0x400;
constexpr uint32_t kPasteFloating = 0x10000;

// How a topic was placed by a free drop.
constexpr uint32_t kReordered = 0x1;
// The topic keeps its order and side, and the shift from _ChooseSplitSide was added to its
// displacement.
constexpr uint32_t kSideShifted = 0x2;
// The newly chosen side is 2 or 5 and the old one was not 0. This flag alone decides whether the
// closing _SetGrowthSplit call gets 1 or 0.
constexpr uint32_t kSplitOn = 0x4;
// _IsInFirstSplitHalf answered true for the displaced topic, so its set carries a growth split of
// 1.
constexpr uint32_t kSplits = 0x8;
// The displacement was recomputed from the landing point, and the set must carry kItemPlaced.
constexpr uint32_t kPlaced = 0x10;

// Both tests are needed: a topic without a parent but with another ID does not count as central.
// Null gives false, so callers may pass an unchecked pointer.
bool IsCentral(const CPlvNeuron* topic)
{
    return topic != nullptr && topic->_GetParentNeuron() == nullptr && topic->_GetNeuronID() == 0;
}

uint32_t FamilyOf(const CPlvNeuron* topic)
{
    // The family sits above the low eight bits of the growth direction: 0x0203 gives 2, which
    // equals kFamilyTree.
    return topic->_GetEffectiveGrowthDir(true) >> 8;
}

// The controller's move type of a drag side.
int MoveTypeOf(int32_t side)
{
    // Sides other than before, after and child, among them PLVDRAGSIDE_CHILD_AT, fall to the
    // first-child move.
    switch (side) {
        case PLVDRAGSIDE_BEFORE: return PLV_MOVETOPIC_BEFORE;
        case PLVDRAGSIDE_AFTER: return PLV_MOVETOPIC_AFTER;
        case PLVDRAGSIDE_CHILD: return PLV_MOVETOPIC_LAST_CHILD;
        default: return PLV_MOVETOPIC_FIRST_CHILD;
    }
}

// A set 538 applied to the topic through the controller with the two local offsets.
bool ApplyOffsets(IPlvMarker* marker, CPlvNeuron* topic, int64_t x, int64_t y, bool resetGrowth)
{
    // The set is filled completely before the controller sees it, so a failed item leaves the
    // topic unchanged. The growth direction is written, as 0, only on request; otherwise the set
    // does not mention it.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (set.IsEmpty() || !set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(x)) ||
        !set.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(y)) ||
        (resetGrowth && !set.SetInt(PLVTOPIC_ITEM_GROWTH_DIR, KWZ_PARAM_INT32, 0)))
        return false;
    return marker->_SetCtrlProperty(false, topic, set.GetInterface());
}

CPlvNervePos PosOf(CPlvNeuron* topic)
{
    return CPlvNervePos(topic->_GetParentNerve(), topic, 0);
}

// The caret on the topic's title.
void PutCaret(CPlvRange* range, CPlvNeuron* topic)
{
    // The insert commands run by _RunAxon take their place from the caret, so _DropNewTopic must
    // call this before it runs one.
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    caret._SetCaretBeginList();
    range->_SetTopicPos(&caret, 1);
}

}  // namespace

// ---- The drop at the drag end ----------------------------------------------------------------

void CPlvTopicDraggerMotion::OnAfterPressUp(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    // A command between the last move and the release may have deleted a topic the drop
    // would touch: the drag then ends without a drop.
    if (m_firstDraw == 0 && marker != nullptr && _AreDragTopicsInMap()) {
        // Focus returns to the topic even when the drop was refused, as the drops' results are not
        // looked at here.
        bool focus = true;
        // A nonzero m_moveMode drags existing topics; zero draws a new one out of the target.
        if (m_moveMode != 0) {
            const bool detach = _IsCommandKey() && _IsShiftKey();
            const bool floatingStart =
                m_startTarget != nullptr && m_startTarget->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
            // Without the detach keys, an invalid target, a drop on itself or a free drop that
            // started on a floating topic places the topics under their own parents. Other sides,
            // and a detach on any side, go to _DropOnTarget. A free drop that started on another
            // kind of topic matches neither branch and changes nothing.
            if (!detach && (m_invalidTarget != 0 || m_dragSide == PLVDRAGSIDE_SELF ||
                            (m_dragSide == PLVDRAGSIDE_FREE && floatingStart)))
                _DropPlacement(point);
            else if (detach || m_dragSide != PLVDRAGSIDE_FREE)
                _DropOnTarget(point);
        } else if (m_dragSide >= PLVDRAGSIDE_BEFORE) {
            // _DropNewTopic opens the new topic's title for editing, and moving the focus back to
            // the topic would take it away from that text.
            focus = false;
            _DropNewTopic(point);
        }
        if (focus) {
            view->_GetPlvViewHandle()->_SetFocusedTopic(true);
            if (CPlvRange* range = _GetRange(view))
                range->_UpdateCaretFocus(view);
        }
    }
    // Runs whether or not anything was dropped, so that the drag state never outlives the release.
    OnFinish();
    _SetHandled(true);
}

// ---- Free placement --------------------------------------------------------------------------

bool CPlvTopicDraggerMotion::_DropPlacement(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    if (marker == nullptr)
        return false;
    // A topic under another dragged one goes along with it, and the central topic has no
    // parent to be placed under; the points stay with their topics.
    // A copy needs a parent for every copy.
    const bool copy = _IsCommandKey();
    // Collects the topics that really move. Dragging A, its child B and an unrelated C leaves A
    // and C, with the points at indexes 0 and 2.
    std::vector<CPlvNeuron*> topMost;
    std::vector<CKwzPoint> points;
    for (size_t i = 0; i < m_dragTopics.size(); ++i) {
        CPlvNeuron* topic = m_dragTopics[i];
        bool under = false;
        // Climbs through all ancestors, not just the parent, because a dragged topic may be
        // several levels above; the climb stops at the first one found.
        for (CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr && !under; up = up->_GetParentNeuron())
            under = m_dragSet.contains(up);
        // One topmost topic without a parent refuses the whole copy, whereas a plain move merely
        // leaves that topic out.
        if (!under && topic->_GetParentNeuron() == nullptr && copy)
            return false;
        if (!under && topic->_GetParentNeuron() != nullptr) {
            topMost.push_back(topic);
            // The fallback keeps both lists equally long; later code indexes m_topicPoints by the
            // topic's index without a check.
            points.push_back(i < m_topicPoints.size() ? m_topicPoints[i] : m_pressPoint);
        }
    }
    if (topMost.empty())
        return false;
    // From here on the members hold only topmost topics. The mapping undo record and the copying
    // both read m_dragTopics, so this has to come before them.
    _SetDragTopics(std::move(topMost));
    m_topicPoints = std::move(points);
    // The copies are made before anything is recorded: without them nothing is dropped.
    CKwzComPtr<IPlvDataSource> scratch(copy && _PrepareCopySelection(marker) ? _CopyDragTopics(marker) : nullptr,
                                       false);
    if (copy && scratch == nullptr)
        return false;

    IPlvUndoManager* undo = marker->_GetUndoManager();
    PlvUndoGroup group(undo);
    // The selection is recorded first, then the layout of the dragged topics; a copy skips the
    // latter because the originals stay where they are. If recording fails, nothing has moved yet.
    // Without an undo manager the drop goes on unrecorded.
    if (undo != nullptr &&
        (!PlvRecordUndoItem(*undo, PlvSelectionUndoMaker::Get().newSelection, marker->_GetRange(), false) ||
         (!copy && !_RecordMappingUndo(marker, undo))))
        return false;
    if (copy)
        return _DropCopiesInPlace(marker, scratch, point);

    // One set serves the topics in turn; made before anything moves, so that a set that
    // cannot be made drops nothing.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (set.IsEmpty()) {
        _IntSetLastError(2);
        return false;
    }
    // Brings the topics' points up to the release point; the displacements below are taken from
    // them.
    _TrackTopicPoints(point);
    // A negative view index is read as 0, since it selects the layout data used below.
    const int32_t index = std::max(view->_GetViewIndex(), 0);
    // The drop takes two passes. The first reorders siblings and works out a displacement and
    // flags per topic; the second applies them. Both lists run parallel to m_dragTopics, and an
    // entry left at (0, 0) makes the second pass skip its topic.
    std::vector<CKwzPoint> shifts(m_dragTopics.size(), CKwzPoint(0, 0));
    std::vector<uint32_t> flags(m_dragTopics.size(), 0);
    for (size_t i = 0; i < m_dragTopics.size(); ++i) {
        CPlvNeuron* topic = m_dragTopics[i];
        CPlvNeuron* parent = topic->_GetParentNeuron();
        // How far the topic was dragged: a press at (1000, 1000) and a topic point of (1500, 900)
        // give (500, -100).
        CKwzPoint d(m_topicPoints[i].x - m_pressPoint.x, m_topicPoints[i].y - m_pressPoint.y);
        if ((d.x == 0 && d.y == 0) || parent == nullptr)
            continue;
        // Judged from the raw displacement, before reordering or side changes can alter it.
        if (_IsInFirstSplitHalf(topic, index, false, d))
            flags[i] |= kSplits;
        const PLVMAPPINGDATANEURON* layout = topic->_GetMappingData(index);
        if (topic->_GetKindNeuron() == PLVNEURON_KIND_TOPIC && layout != nullptr) {
            // The place is looked up by the end of the topic's fiber as the drag would leave it,
            // that is the laid-out point plus the displacement. Other kinds of topic, and one
            // without layout data, skip this block and move by the plain displacement.
            const CKwzPoint end = layout->GetFiberPt(3);
            CKwzPoint at(end.x + d.x, end.y + d.y);
            CPlvNeuron* after = _FindChildAt(parent, at, nullptr, true, nullptr, nullptr);
            // A topic that would follow the same sibling as before keeps its order, so no move is
            // made or recorded for it.
            if (after != _GetPrevStaySibling(topic)) {
                CPlvNeuron* neighbour = after != nullptr ? after->_GetSiblingNextNeuron() : nullptr;
                // Dragged siblings may still change places themselves, so the neighbour must be a
                // plain topic that is not part of the drag.
                while (neighbour != nullptr &&
                       (neighbour->_GetKindNeuron() != PLVNEURON_KIND_TOPIC || m_dragSet.contains(neighbour)))
                    neighbour = neighbour->_GetSiblingNextNeuron();
                if (_Reorder(marker, after, neighbour, topic, index, d))
                    flags[i] |= kReordered;
            }
            // Read after the reorder, so the comparison below starts from the side the topic has
            // in its new position.
            const uint32_t oldSide = topic->_GetEffectiveGrowthSide();
            CKwzPoint shift(0, 0);
            const uint32_t newSide = _ChooseSplitSide(index, parent, topic, oldSide, at, &shift);
            // A new order or side makes the old offset meaningless, so the displacement is rebuilt
            // from the landing point. Otherwise the drag distance is kept and only corrected by
            // the shift.
            if ((flags[i] & kReordered) != 0 || newSide != oldSide) {
                const uint32_t anchor = topic->_GetFiberAnchor();
                if ((anchor == 1 || anchor == 2) && topic->_GetNeuronCatalog() != 0) {
                    CKwzRect box;
                    topic->_GetNeuronBoundRect(&box, 0);
                    // Moves the landing point by half the topic's box along one axis. With a new
                    // side above 2 and a box 600 high, an old side of 4 adds 300 to y and another
                    // side takes 300 off; for the lower sides the width is used on x, with old
                    // side 1 adding.
                    if (newSide > 2)
                        at.y += oldSide == 4 ? box.Height() / 2 : -box.Height() / 2;
                    else
                        at.x += oldSide == 1 ? box.Width() / 2 : -box.Width() / 2;
                }
                // Expressed relative to the current local offset, so that offset plus displacement
                // is the landing point: a point of (5200, 900) and an offset of (5000, 1000) give
                // (200, -100).
                d = CKwzPoint(at.x - topic->_GetHorzLocalOffset(), at.y - topic->_GetVertLocalOffset());
                flags[i] |= kPlaced;
                if (oldSide != 0 && (newSide == 2 || newSide == 5))
                    flags[i] |= kSplitOn;
                // Replaces the mapped side, and so must stay behind the reads of the old side
                // above.
                topic->_ChangeMappingGrowthSide(false, kNoGrowthSide, false);
            } else {
                d.Offset(shift.x, shift.y);
                flags[i] |= kSideShifted;
            }
        }
        shifts[i] = d;
    }

    // The sibling order may have changed in the first pass; the links are brought up to date
    // before the second pass moves anything.
    if (CPlvRootNerve* root = view->_GetRootNerve())
        root->_UpdateLink();
    for (size_t i = 0; i < m_dragTopics.size(); ++i) {
        CPlvNeuron* topic = m_dragTopics[i];
        CKwzPoint& d = shifts[i];
        if (d.x == 0 && d.y == 0)
            continue;
        const bool floating = topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
        // The set is shared, so every branch either writes the split item or removes it; otherwise
        // a topic would inherit the value of the one before. A topic that is split now but should
        // not be gets an explicit 0.
        if (floating)
            set.RemoveItem(PLVTOPIC_ITEM_GROWTH_SPLIT);
        else if ((flags[i] & kSplits) != 0)
            set.SetInt(PLVTOPIC_ITEM_GROWTH_SPLIT, KWZ_PARAM_INT32, 1);
        else if (topic->_GetMappingGrowthSplit())
            set.SetInt(PLVTOPIC_ITEM_GROWTH_SPLIT, KWZ_PARAM_INT32, 0);
        else
            set.RemoveItem(PLVTOPIC_ITEM_GROWTH_SPLIT);
        if ((flags[i] & kPlaced) != 0)
            set.SetInt(kItemPlaced, KWZ_PARAM_INT32, 1);
        // The value is the same for the whole drop, so unlike kItemPlaced it can stay in the set
        // from topic to topic.
        if (m_touchSnapping != 0)
            set.SetInt(kItemTouchSnapping, KWZ_PARAM_INT32, m_touchSnapping);
        // A topic the controller refuses stays; the others still go.
        const bool moved = topic->_MoveByParameterSet(set, marker, d);
        CPlvNeuron* parent = topic->_GetParentNeuron();
        // A missing parent counts as side 1, which keeps the reorder test below from applying.
        const uint32_t parentGrowth = parent != nullptr ? parent->_GetEffectiveGrowthSide() : 1;
        // Only a topic that really moved and is not floating gets its split settled here. Being
        // reordered is not enough by itself: the parent must also grow to side 0 or 3.
        if (moved && !floating &&
            ((flags[i] & (kSideShifted | kSplitOn | kSplits)) != 0 ||
             ((flags[i] & kReordered) != 0 && (parentGrowth == 0 || parentGrowth == 3))))
            marker->_SetGrowthSplit(topic, (flags[i] & kSplitOn) != 0 ? 1 : 0);
        // Must go before the next topic, which may be moved by plain displacement.
        if ((flags[i] & kPlaced) != 0)
            set.RemoveItem(kItemPlaced);
    }
    return true;
}

// ---- Onto the target -------------------------------------------------------------------------

bool CPlvTopicDraggerMotion::_DropOnTarget(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    // Command with Shift detaches the topics as floating ones; Command alone copies them.
    const bool detach = _IsCommandKey() && _IsShiftKey();
    const bool copy = _IsCommandKey() && !detach;
    if (marker == nullptr || m_target == nullptr)
        return false;
    // A detach needs no side on the target and accepts a free drop, but not one on the dragged
    // topic itself.
    if ((!detach && m_dragSide < PLVDRAGSIDE_BEFORE) || (detach && m_dragSide == PLVDRAGSIDE_SELF))
        return false;
    // The central topic goes nowhere: a drag of it alone records no step.
    if (!_IsInMap(m_target) || !_PrepareCopySelection(marker) ||
        std::none_of(m_dragTopics.begin(), m_dragTopics.end(),
                     [](const CPlvNeuron* topic) { return topic->_GetParentNeuron() != nullptr; }))
        return false;
    // Made before the undo records, so a failed copy leaves neither a change nor a recorded step.
    CKwzComPtr<IPlvDataSource> scratch(copy ? _CopyDragTopics(marker) : nullptr, false);
    if (copy && scratch == nullptr)
        return false;

    IPlvUndoManager* undo = marker->_GetUndoManager();
    PlvUndoGroup group(undo);
    // A move records selection, layout and pagination before the first change; a copy needs only
    // the selection here.
    if (undo != nullptr &&
        (!PlvRecordUndoItem(*undo, PlvSelectionUndoMaker::Get().newSelection, marker->_GetRange(), false) ||
         (!copy && (!_RecordMappingUndo(marker, undo) || !marker->_RecordPaginateAll()))))
        return false;

    CPlvNeuron* target = m_target;
    // Detached topics go under the topmost topic of the target's branch, not under the target.
    // That topic has no parent, so the pinning below does not apply to a detach.
    if (detach)
        while (target->_GetParentNeuron() != nullptr)
            target = target->_GetParentNeuron();
    const int32_t index = std::max(view->_GetViewIndex(), 0);

    if (m_dragSide != PLVDRAGSIDE_CHILD) {
        // A parent growing out to the side of its own split parent keeps its place when a
        // sibling comes in: it is pinned beside its parent.
        CPlvNeuron* parent = target->_GetParentNeuron();
        CPlvNeuron* grand = parent != nullptr ? parent->_GetParentNeuron() : nullptr;
        if (grand != nullptr && parent->_GetKindNeuron() != PLVNEURON_KIND_FLOATING &&
            !parent->_GetMappingGrowthSplit()) {
            const uint8_t outer = grand->_GetMappingGrowthSide();
            const uint8_t inner = parent->_GetMappingGrowthSide();
            // Two combinations need pinning: the grandparent on side 0 with the parent on 1, and
            // the grandparent on 3 with the parent on 4. The other pairs are left alone.
            if ((outer == 0 && inner == 1) || (outer == 3 && inner == 4)) {
                const CKwzPoint at = parent->_GetMappingOffset(index);
                CKwzRect box;
                parent->_GetNeuronBoundRect(&box, 0);
                const bool beside = outer == 0;
                // The offsets put the parent just past its own box on one axis and at its middle
                // on the other. With a place of (2000, 500) and a box of 3000 by 800, outer side 0
                // gives (5001, 900) and outer side 3 gives (3500, 1301).
                CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
                if (set.IsEmpty() ||
                    !set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32,
                                static_cast<int32_t>(beside ? at.x + box.Width() + 1 : at.x + box.Width() / 2)) ||
                    !set.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32,
                                static_cast<int32_t>(beside ? at.y + box.Height() / 2 : at.y + box.Height() + 1)) ||
                    !set.SetInt(PLVTOPIC_ITEM_GROWTH_SPLIT, KWZ_PARAM_INT32, 1) ||
                    !set.SetInt(kItemPlaced, KWZ_PARAM_INT32, 1))
                    return false;
                marker->_SetCtrlProperty(false, parent, set.GetInterface());
                marker->_RecordPaginateAll();
            }
        }
    }
    if (copy) {
        _TrackTopicPoints(point);
        return _DropCopiesOnTarget(marker, scratch, target);
    }
    // Offsets from the old place would carry over into the new one, so they are reset before the
    // move. Floating topics also lose their own growth direction.
    if (!detach) {
        for (size_t i = 0; i < m_dragTopics.size(); ++i) {
            CPlvNeuron* topic = m_dragTopics[i];
            if (topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING) {
                // A floating topic dropped beside one keeps the place it was dropped at.
                CKwzPoint at(0, 0);
                if (m_dragSide != PLVDRAGSIDE_CHILD && i < m_topicPoints.size()) {
                    const CKwzPoint layout = topic->_GetMappingOffset(index);
                    at = CKwzPoint(m_topicPoints[i].x - m_pressPoint.x + layout.x,
                                   m_topicPoints[i].y - m_pressPoint.y + layout.y);
                }
                ApplyOffsets(marker, topic, at.x, at.y, true);
            } else {
                ApplyOffsets(marker, topic, 0, 0, false);
            }
        }
        if (m_dragSide == PLVDRAGSIDE_BEFORE && IsCentral(target)) {
            // Before the central topic is before its first child, behind the floating
            // topics and callouts that lead its children.
            target = target->_GetParentNerve()->_GetChildNeuron(target, kFirstPlainChild, 0);
            if (target == nullptr)
                return false;
        }
    }

    _TrackTopicPoints(point);
    // A single floating topic does not count, so it becomes a plain topic beside the target;
    // several floating ones dropped together there stay floating.
    const bool allFloating =
        m_dragTopics.size() > 1 && std::all_of(m_dragTopics.begin(), m_dragTopics.end(), [](const CPlvNeuron* topic) {
            return topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
        });
    // Asked after the target may have been replaced by the first plain child. A drop before the
    // central topic is therefore handled as one beside that child.
    const bool centralTarget = IsCentral(target);
    // Topics dropped after the target follow one another in drag order: each one goes
    // after the one placed before it, not straight after the target, which would turn
    // their order round.
    CPlvNeuron* after = target;
    // Grows downwards, which is negative y. With boxes 600 and 800 high, the first topic gets 0,
    // the second -1600 and the third -3400.
    int64_t below = 0;
    for (size_t i = 0; i < m_dragTopics.size(); ++i) {
        CPlvNeuron* topic = m_dragTopics[i];
        int code = detach ? PLV_MOVETOPIC_FIRST_CHILD : MoveTypeOf(m_dragSide);
        // Stays -1 when no branch below picks a new kind, as for a plain topic that is moved but
        // not detached.
        int kind = -1;
        const uint32_t own = topic->_GetKindNeuron();
        if (own == PLVNEURON_KIND_FLOATING) {
            // It is floating already, so a detach has nothing to change.
            if (detach)
                continue;
            // Beside the central topic there is no sibling place, so a floating topic becomes its
            // last child, and with that a plain topic.
            if (centralTarget)
                code = PLV_MOVETOPIC_LAST_CHILD;
            if (!allFloating || code == PLV_MOVETOPIC_LAST_CHILD)
                kind = static_cast<int>(PLVNEURON_KIND_TOPIC);
        } else if (own == PLVNEURON_KIND_CALLOUT) {
            kind = static_cast<int>(detach ? PLVNEURON_KIND_FLOATING : PLVNEURON_KIND_TOPIC);
        } else if (detach) {
            kind = static_cast<int>(PLVNEURON_KIND_FLOATING);
        }
        // A topic cannot be placed relative to itself, and when the target is among the dragged
        // topics none of them moves.
        if (topic == target || m_dragSet.contains(target))
            continue;
        if (!detach) {
            // The topic takes over the local offsets of the topic it is placed by: the target, or
            // for a last child the target's present last child if that is a plain topic. Offsets
            // of zero need no call, as the topic's own were reset above.
            CPlvNeuron* reference = target;
            if (code == PLV_MOVETOPIC_LAST_CHILD) {
                CPlvNeuron* last = target->_GetParentNerve()->_GetChildEndNeuron(target, 0);
                reference = last != nullptr && last->_GetKindNeuron() == PLVNEURON_KIND_TOPIC ? last : nullptr;
            }
            if (reference != nullptr &&
                (reference->_GetHorzLocalOffset() != 0 || reference->_GetVertLocalOffset() != 0) &&
                !ApplyOffsets(marker, topic, reference->_GetHorzLocalOffset(), reference->_GetVertLocalOffset(), false))
                continue;
        }
        // A refused topic is passed over and does not become the anchor, so the next one still
        // follows the last topic that was placed.
        if (!_MoveUnder(marker, code == PLV_MOVETOPIC_AFTER ? after : target, topic, code, kind))
            continue;
        if (!detach) {
            if (code == PLV_MOVETOPIC_AFTER)
                after = topic;
            _ExpandTarget(marker, target);
            continue;
        }
        // Detached topics land where they were dropped, each further one below the one
        // before.
        const CKwzPoint layout = topic->_GetMappingOffset(index);
        // The dropped place is the laid-out offset plus the drag distance. The local offset is
        // subtracted because the move is given as a displacement, and the running gap is added to
        // y.
        CKwzPoint d(m_topicPoints[i].x - m_pressPoint.x + layout.x - topic->_GetHorzLocalOffset(),
                    m_topicPoints[i].y - m_pressPoint.y + layout.y - topic->_GetVertLocalOffset() + below);
        CKwzRect box;
        topic->_GetNeuronBoundRect(&box, 0);
        // Comes after this topic's displacement was computed, so its height lowers the topics
        // after it and not itself.
        below -= box.Height() + kDetachGap;
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        topic->_MoveByParameterSet(set, marker, d);
    }
    return true;
}

// ---- A new topic -----------------------------------------------------------------------------

bool CPlvTopicDraggerMotion::_DropNewTopic(const tagPOINT&)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    CPlvRange* range = _GetRange(view);
    // The target is checked against the map again, as it was remembered from an earlier event.
    if (range == nullptr || m_target == nullptr || !_IsInMap(m_target) || m_dragSide < PLVDRAGSIDE_BEFORE)
        return false;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (set.IsEmpty()) {
        _IntSetLastError(2);
        return false;
    }
    // Opened before the target is expanded, so that expanding, inserting and adjusting the new
    // topic form one undo step.
    PlvUndoGroup group(marker->_GetUndoManager());

    uint32_t axon = PLVAXON_INSERT_TOPIC;
    if (m_dragSide == PLVDRAGSIDE_BEFORE || m_dragSide == PLVDRAGSIDE_AFTER) {
        // Before and after are relative to the caret's topic. The caret is moved only when the
        // target is not the topic the drag started from.
        if (m_target != m_startTarget)
            PutCaret(range, m_target);
        const uint32_t family = FamilyOf(m_target);
        if (family == kFamilyMap || family == kFamilyOrgChart) {
            bool split = false;
            // Called for its split answer alone; the sibling it finds is not used, because the
            // caret already fixes the place.
            _FindChildAt(m_target->_GetParentNeuron(), m_newTopicPoint, &split, false, nullptr, nullptr);
            set.SetInt(PLVTOPIC_ITEM_GROWTH_SPLIT, KWZ_PARAM_INT32, split ? 1 : 0);
        }
        axon = m_dragSide == PLVDRAGSIDE_BEFORE ? PLVAXON_INSERT_TOPIC_BEFORE : PLVAXON_INSERT_TOPIC;
    } else if (m_dragSide == PLVDRAGSIDE_CHILD) {
        // The target's last child, laid out as its other children are.
        _ExpandTarget(marker, m_target);
        PutCaret(range, m_target);
        axon = PLVAXON_INSERT_SUBTOPIC;
    } else {
        _ExpandTarget(marker, m_target);
        bool split = false;
        CKwzPoint at = m_newTopicPoint;
        // The caret chooses the position among the children: after the child found at the drop
        // point, else before the first plain child, else as the target's first subtopic.
        if (CPlvNeuron* after = _FindChildAt(m_target, at, &split, false, nullptr, nullptr)) {
            PutCaret(range, after);
        } else if (CPlvNeuron* first = m_target->_GetParentNerve()->_GetChildNeuron(m_target, kFirstPlainChild, 0)) {
            PutCaret(range, first);
            axon = PLVAXON_INSERT_TOPIC_BEFORE;
        } else {
            PutCaret(range, m_target);
            axon = PLVAXON_INSERT_SUBTOPIC;
        }
        // An x of 2500 becomes 6500 when the central topic grows to side 1, and -1500 otherwise.
        if (FamilyOf(m_target) == kFamilyTree && IsCentral(m_target))
            at.x += m_target->_GetEffectiveGrowthSide() == 1 ? kTreeNewTopicShift : -kTreeNewTopicShift;
        if (!set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(at.x)) ||
            !set.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(at.y)) ||
            !set.SetInt(PLVTOPIC_ITEM_GROWTH_SPLIT, KWZ_PARAM_INT32, split ? 1 : 0) ||
            !set.SetInt(kItemPlaced, KWZ_PARAM_INT32, 1) ||
            (m_touchSnapping != 0 && !set.SetInt(kItemTouchSnapping, KWZ_PARAM_INT32, m_touchSnapping)))
            return false;
    }
    CPlvNeuron* parent = m_dragSide >= PLVDRAGSIDE_CHILD ? m_target : m_target->_GetParentNeuron();
    // Remembered before the insert, because the new child may make the parent change sides;
    // _KeepClearOfTopics compares against it.
    const uint8_t parentSide = parent != nullptr ? parent->_GetMappingGrowthSide() : kNoGrowthSide;
    if (_RunAxon(marker, axon, set.GetInterface()) <= 0)
        return false;
    // The insert leaves the new topic in the range, which is where it is picked up.
    if (CPlvNeuron* made = range->_GetNeuron()) {
        marker->_SetGrowthSplit(made, 0);
        // Only this side inserts at free offsets, which can land the topic on another one.
        if (m_dragSide == PLVDRAGSIDE_CHILD_AT)
            _KeepClearOfTopics(marker, made, parentSide);
    }
    view->_GetPlvViewHandle()->_SetTopicTextEditMode(true);
    FrameApiRangeNotify(kNoticeTopicTextEdit);
    return true;
}

// Gives up the dropped offsets of a new topic when they do not work in the finished layout. True
// means the offsets were reset to zero; false means the topic stayed, could not be checked or the
// reset was refused.
bool CPlvTopicDraggerMotion::_KeepClearOfTopics(IPlvMarker* marker, CPlvNeuron* made, uint8_t parentSide)
{
    CPlvView* view = _GetView();
    CPlvNeuron* parent = made->_GetParentNeuron();
    // The layout has to be computed anew first: the topic was only just inserted, and the box and
    // sides below are read from that layout.
    if (view == nullptr || parent == nullptr || !PlvMappingTo(view->_GetRootNerve(), nullptr, nullptr, false))
        return false;
    const int32_t index = std::max(view->_GetViewIndex(), 0);
    if (!made->_IsValidateMappingData(index))
        return false;
    // A parent that went over to the other side of its own parent would leave the new
    // topic across the map from it.
    const CKwzRect box = made->_GetNeuronBoundRect_Lock(0) + made->_GetOffset(index);
    // The topic keeps its place only if its parent is still on the remembered side and its box,
    // moved to its place in the map, overlaps no other topic.
    const bool stays =
        parent->_GetMappingGrowthSide() == parentSide && !_OverlapsTopic(made->_GetParentNerve(), made, box, index);
    return !stays && ApplyOffsets(marker, made, 0, 0, false);
}

// ---- Copies ----------------------------------------------------------------------------------

IPlvDataSource* CPlvTopicDraggerMotion::_CopyDragTopics(IPlvMarker* marker)
{
    // Each step of this chain yields null when the one before failed, so a missing engine,
    // clipboard or scratch map ends in a null result. The caller owns the returned source and
    // releases it.
    IPlvEngine* engine = marker->_GetEngine();
    IPlvClipboard* clipboard = engine != nullptr ? engine->GetClipboard() : nullptr;
    IPlvDataSource* scratch = clipboard != nullptr ? clipboard->CreateScratchSource() : nullptr;
    IPlvMarker* into = scratch != nullptr ? scratch->GetMarker() : nullptr;
    CPlvRootNerve* root = into != nullptr ? into->_GetRootNerve() : nullptr;
    CPlvNeuron* head = root != nullptr ? root->_GetHeadNeuron() : nullptr;
    bool copied = false;
    // A branch that cannot be copied stays behind; the others still go.
    for (CPlvNeuron* topic : m_dragTopics)
        if (head != nullptr &&
            into->_CopyTopicsFrom(kCopyIntoScratch, marker, PosOf(topic), PosOf(head), nullptr, nullptr))
            copied = true;
    // An empty scratch map is released here, so the caller can take null as nothing to paste.
    if (!copied && scratch != nullptr) {
        scratch->Release();
        scratch = nullptr;
    }
    return scratch;
}

bool CPlvTopicDraggerMotion::_PasteCopies(IPlvMarker* marker, IPlvDataSource* scratch, uint32_t mode,
                                          CPlvNeuron* parent, CPlvNeuron* after, std::vector<CPlvNeuron*>* copied)
{
    // The head topic of the scratch map stands for everything copied into it. The list of new
    // topics is optional: _DropCopiesOnTarget passes null.
    IPlvMarker* from = scratch->GetMarker();
    CPlvNeuron* head = from->_GetRootNerve()->_GetHeadNeuron();
    return marker->_CopyTopicsFrom(mode, from, PosOf(head), PosOf(parent), after, copied);
}

bool CPlvTopicDraggerMotion::_DropCopiesInPlace(IPlvMarker* marker, IPlvDataSource* scratch, const tagPOINT& point)
{
    _TrackTopicPoints(point);
    // All copies go under the parent of the last dragged topic, even if the others had different
    // parents. It is not null, as _DropPlacement kept only topics with a parent.
    CPlvNeuron* parent = m_dragTopics.back()->_GetParentNeuron();
    // The first topic's point stands for the whole drop when the place among the children is
    // looked up.
    const CKwzPoint drop = m_topicPoints.empty() ? m_pressPoint : m_topicPoints.front();
    bool beforeFirst = false;
    CPlvNeuron* after = _FindChildAt(parent, drop, nullptr, false, &beforeFirst, nullptr);
    uint32_t mode = kPasteCopies;
    bool noLooseChild = false;
    _GetLastLooseChild(parent, true, true, &noLooseChild);
    CPlvNeuron* first = parent->_GetParentNerve()->_GetChildNeuron(parent, 0, 0);
    // Pasting in front needs a drop before the first child and no loose children leading the list,
    // as the copies would otherwise end up ahead of those.
    if (after == nullptr && beforeFirst && noLooseChild && first != nullptr &&
        first->_GetKindNeuron() == PLVNEURON_KIND_TOPIC)
        mode |= kPasteFirst;
    // The flag belongs to the whole paste, so one floating topic among the dragged ones is enough
    // to set it.
    if (std::any_of(m_dragTopics.begin(), m_dragTopics.end(),
                    [](const CPlvNeuron* topic) { return topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING; }))
        mode |= kPasteFloating;
    std::vector<CPlvNeuron*> copied;
    if (!_PasteCopies(marker, scratch, mode, parent, after, &copied) || copied.empty())
        return false;
    const int32_t index = std::max(_GetView()->_GetViewIndex(), 0);
    if (m_dragTopics.size() > 1) {
        _MoveCopiedFloatings(drop, marker, copied, index);
        return true;
    }
    // One copy lands at the drop point.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (set.IsEmpty() || !set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(drop.x)) ||
        !set.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(drop.y)))
        return false;
    CPlvNeuron* copy = copied.front();
    // A floating copy needs just its offsets; the split and placed items below are for topics laid
    // out among siblings.
    if (copy->_GetKindNeuron() == PLVNEURON_KIND_FLOATING)
        return marker->_SetCtrlProperty(false, copy, set.GetInterface());
    // The topic to be positioned is found by its place in the children rather than from the copied
    // list: the one after the sibling found, else the first or the last child. A callout copy is
    // used directly.
    CPlvNeuron* standing = copy;
    if (copy->_GetKindNeuron() != PLVNEURON_KIND_CALLOUT) {
        CPlvNerve* nerve = parent->_GetParentNerve();
        if (after != nullptr)
            standing = after->_GetSiblingNextNeuron();
        else
            standing = beforeFirst ? nerve->_GetChildNeuron(parent, 0, 0) : nerve->_GetChildEndNeuron(parent, 0);
    }
    if (standing == nullptr ||
        !set.SetInt(PLVTOPIC_ITEM_GROWTH_SPLIT, KWZ_PARAM_INT32,
                    _IsInFirstSplitHalf(parent, index, true, drop) ? 1 : 0) ||
        !set.SetInt(kItemPlaced, KWZ_PARAM_INT32, 1))
        return false;
    if (marker->_SetCtrlProperty(false, standing, set.GetInterface()))
        marker->_SetGrowthSplit(standing, 0);
    // The paste has succeeded by now, so refused offsets still count as a drop.
    return true;
}

bool CPlvTopicDraggerMotion::_DropCopiesOnTarget(IPlvMarker* marker, IPlvDataSource* scratch, CPlvNeuron* target)
{
    uint32_t mode = kPasteCopies;
    CPlvNeuron* parent = target;
    CPlvNeuron* after = nullptr;
    if (m_dragSide == PLVDRAGSIDE_BEFORE) {
        // Pasting takes a predecessor, so before the target means after its previous sibling. With
        // siblings A and T, a drop before T pastes after A; if T comes first there is no
        // predecessor and the first-child flag is used.
        after = target->_GetSiblingPrevNeuron();
        if (after != nullptr || target->_GetParentNeuron() != nullptr) {
            parent = target->_GetParentNeuron();
            mode |= after == nullptr ? kPasteFirst : 0;
        } else if (IsCentral(target)) {
            mode |= kPasteFirst;
        } else {
            return false;
        }
    } else if (m_dragSide == PLVDRAGSIDE_AFTER) {
        parent = target->_GetParentNeuron();
        after = target;
        if (parent == nullptr)
            return false;
    }
    // For the child sides nothing above applied: the target stays the parent and no predecessor is
    // given.
    return _PasteCopies(marker, scratch, mode, parent, after, nullptr);
}

// ---- Release helpers -------------------------------------------------------------------------

bool CPlvTopicDraggerMotion::_MoveUnder(IPlvMarker* marker, CPlvNeuron* parent, CPlvNeuron* topic, int code, int kind)
{
    if (marker == nullptr || parent == nullptr || topic == nullptr)
        return false;
    // Only making a topic floating under the central topic needs the extra care below; other moves
    // go straight to the controller.
    if (code != PLV_MOVETOPIC_FIRST_CHILD || kind != static_cast<int>(PLVNEURON_KIND_FLOATING) || !IsCentral(parent))
        return marker->_MoveTopic(0, parent, topic, code, kind);
    // A callout made floating no longer comments on the topic it was tied to.
    if (topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT && topic->_GetParentNeuron() == parent)
        if (CPlvSomaCallout* link = _FindCalloutLink(topic->_GetParentNerve(), topic))
            if (!marker->_DeleteCtrl(0, link))
                return false;
    // New floating topics line up behind the loose children that are already there. If there are
    // none, or the topic is itself the last of them, it becomes the first child.
    CPlvNeuron* last = _GetLastLooseChild(parent, true, true, nullptr);
    if (last == nullptr || last == topic)
        return marker->_MoveTopic(0, parent, topic, PLV_MOVETOPIC_FIRST_CHILD, kind);
    return marker->_MoveTopic(0, last, topic, PLV_MOVETOPIC_AFTER, kind);
}

bool CPlvTopicDraggerMotion::_RecordMappingUndo(IPlvMarker* marker, IPlvUndoManager* undo)
{
    // Covers the topics in m_dragTopics at the time of the call, so the list must be final and
    // nothing may have been moved yet.
    return marker != nullptr && undo != nullptr &&
           PlvRecordUndoItem(*undo, PlvMappingUndoMaker::Get().newMappingTopic, marker,
                             std::span<CPlvNeuron* const>(m_dragTopics));
}

bool CPlvTopicDraggerMotion::_Reorder(IPlvMarker* marker, CPlvNeuron* previous, CPlvNeuron* neighbour,
                                      CPlvNeuron* topic, int32_t view, CKwzPoint& offset)
{
    if (marker == nullptr || topic == nullptr)
        return false;
    // With a known predecessor the topic goes between it and the neighbour. The offset is passed
    // by reference and adjusted against whichever of the two the topic is attached to.
    if (previous != nullptr) {
        const uint32_t side = previous->_GetEffectiveGrowthSide();
        // When both neighbours share a side that the topic is not on, it is moved before the next
        // one instead of after the previous one.
        if (neighbour != nullptr && neighbour->_GetEffectiveGrowthSide() == side &&
            topic->_GetEffectiveGrowthSide() != side) {
            _AdjustReorderOffset(topic, neighbour, view, offset);
            return marker->_MoveTopic(0, neighbour, topic, PLV_MOVETOPIC_BEFORE);
        }
        _AdjustReorderOffset(topic, previous, view, offset);
        return marker->_MoveTopic(0, previous, topic, PLV_MOVETOPIC_AFTER);
    }
    // No predecessor means the topic goes to the front. If it is the first child already, nothing
    // is moved and false is returned.
    CPlvNeuron* parent = topic->_GetParentNeuron();
    CPlvNeuron* first = parent != nullptr ? parent->_GetChildNeuron(0) : nullptr;
    if (first == nullptr || first == topic)
        return false;
    if (topic->_GetKindNeuron() != PLVNEURON_KIND_TOPIC || first->_GetKindNeuron() == PLVNEURON_KIND_TOPIC) {
        _AdjustReorderOffset(topic, first, view, offset);
        return marker->_MoveTopic(0, first, topic, PLV_MOVETOPIC_BEFORE);
    }
    // Callouts or floating topics lead the children here, so a plain topic goes after the last of
    // them to keep them in front. The offset is left as it was on this path.
    CPlvNeuron* last = _GetLastLooseChild(parent, true, true, nullptr);
    if (last == nullptr || last == topic)
        return false;
    return marker->_MoveTopic(0, last, topic, PLV_MOVETOPIC_AFTER);
}
