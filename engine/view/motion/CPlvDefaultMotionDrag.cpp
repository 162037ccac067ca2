// The selection rectangle of a press on empty map and the tests that hand the events over
// to the resizing and reshaping motions.
#include <algorithm>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/PlvHandOverMotions.h"
#include "engine/view/platform/CPlvViewiOS.h"

namespace {

constexpr uint32_t kEditNone = 0;
constexpr uint32_t kEditTopic = 1;
constexpr uint32_t kEditText = 2;
// The low four bits of the selection mode hold the kind, so the mode is masked with 0xF before it
// is compared with these values.
constexpr uint32_t kSelTopic = 6;
constexpr uint32_t kSelBoundary = 7;
constexpr uint32_t kSelRelationship = 9;
// How far the pointer must move, in pixels on either axis, before a rectangle selects.
constexpr int64_t kDragSelectSlop = 2;

// The topic's box in the view's layout, in map units.
CKwzRect TopicBox(CPlvNeuron* topic, int32_t viewIndex)
{
    // The bound rectangle is relative to the topic's offset in the view, so the offset is added to
    // all four edges: left 0 and right 100 at offset 500 become 500 and 600.
    CKwzRect box;
    topic->_GetNeuronBoundRect(&box, 0);
    const CKwzPoint at = topic->_GetMappingOffset(viewIndex);
    return CKwzRect(at.x + box.left, at.y + box.top, at.x + box.right, at.y + box.bottom);
}

}  // namespace

// Takes the pointer capture that _EndDragSelect gives back, and starts the canvas rectangle at the
// pressed point.
void CPlvDefaultMotion::_BeginDragSelect(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    if (view == nullptr)
        return;
    view->_GetPlvViewHandle()->_SetCapture();
    m_selectDrag = true;
    // The origin stays in view pixels because the slop in _EndDragSelect is measured in pixels; it
    // is converted to map units only when topics are collected.
    m_dragSelectOrigin = point;
    // PixelToPagePos converts its argument in place, hence the copy.
    tagPOINT anchor = point;
    if (view->PixelToPagePos(anchor) && view->_GetPresentCanvas() != nullptr)
        view->_GetPresentCanvas()->StartSelecting(&anchor);
    _UpdateView(view);
}

// Works in three steps: collect the topics under the final rectangle, cancel or adapt the
// selection that stood before, then select the caught topics. With the command key down the caught
// topics toggle within a topic selection; without it they replace the old selection.
bool CPlvDefaultMotion::_EndDragSelect(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    CPlvRange* range = _GetRange();
    if (view == nullptr || range == nullptr) {
        _ClearDragSelect();
        return false;
    }
    view->_GetPlvViewHandle()->_ReleaseCapture();
    const bool command = _IsCommandKey();
    m_caughtNeurons.clear();
    // With the origin at (100, 100), a release at (102, 101) is within the slop and catches
    // nothing, while one at (103, 100) goes on to collect. Catching nothing still lets the code
    // below cancel the old selection when the command key is up.
    if (std::abs(point.x - m_dragSelectOrigin.x) > kDragSelectSlop ||
        std::abs(point.y - m_dragSelectOrigin.y) > kDragSelectSlop) {
        tagPOINT start = m_dragSelectOrigin;
        tagPOINT end = point;
        if (view->PixelToPagePos(end) && view->PixelToPagePos(start)) {
            if (view->_GetPresentCanvas() != nullptr)
                view->_GetPresentCanvas()->TrackSelecting(&end);
            // The corners are sorted because the drag may run up or to the left: from (300, 200)
            // to (100, 50) gives left 100, top 50, right 300, bottom 200.
            _CollectTopicsInRect(CKwzRect(std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
                                          std::max(start.y, end.y)));
        }
    }
    // Both are read before anything is cancelled, so the branches below judge the state at the
    // release and not the one their own calls leave behind.
    const uint32_t editMode = range->_GetEditMode();
    const uint32_t selKind = range->_GetSelectionMode() & 0xF;
    // With the command key only a topic selection outside text editing can be extended; anything
    // else is cancelled first. In topic mode the caret topic is then selected, so that it counts
    // as the first member of the new multi-selection, except when a boundary or relationship was
    // selected.
    if (command && (editMode == kEditText || selKind != kSelTopic)) {
        CPlvNeuron* caret = range->_GetNeuron();
        if (range->_GetSelectionMode() != 0)
            range->_CancelSelection(true);
        if (editMode == kEditTopic && selKind != kSelBoundary && selKind != kSelRelationship && caret != nullptr)
            range->_SelectNeuron(false, caret);
    } else if (!command && range->_GetSelectionMode() != 0) {
        range->_CancelSelection(true);
    }
    bool changed = false;
    if (!m_caughtNeurons.empty()) {
        // Topics are selected outside text editing, so text mode is left first, and a range
        // without an edit mode is activated.
        if (editMode == kEditText)
            range->_SetEditMode(kEditTopic);
        else if (editMode == kEditTopic && !command)
            range->_UpdateCaretFocus(view);
        else if (editMode == kEditNone)
            _ActivateRange(range);
        bool caretMoved = false;
        for (CPlvNeuron* topic : m_caughtNeurons) {
            // With A and B selected and the rectangle over B and C, the command key takes B out
            // and adds C, leaving A and C.
            if (command && range->_IsNeuronSelected(topic)) {
                // The call stands left of the "or" so that it runs even when changed is already
                // true; swapped, the short circuit would skip the remaining topics.
                changed = range->_UnselectNeuron(topic) || changed;
                continue;
            }
            // The caret moves once, to the start of the first caught topic that gets selected, and
            // only when the range has a caret topic already. Later topics join the selection
            // without moving it.
            if (!caretMoved && range->_GetNeuron() != nullptr) {
                CPlvTopicPos2 caret;
                caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
                caret._SetCaretBeginList();
                range->_SetTopicPos(&caret, 1);
                caretMoved = true;
            }
            changed = range->_SelectNeuron(false, topic) || changed;
        }
        // A rectangle that leaves just one topic selected ends as a plain caret instead of a
        // selection of one. The result still reports the change.
        if (!command && (range->_GetSelectionMode() & 0xF) == kSelTopic && range->_GetSelCount() == 1)
            range->_CancelSelection(true);
    }
    _ClearDragSelect();
    // The list holds plain pointers to topics, so it is not kept past the release.
    m_caughtNeurons.clear();
    return changed;
}

// The flag falls even when no view is bound; the null passed to the canvas ends the rectangle
// drawn there.
void CPlvDefaultMotion::_ClearDragSelect()
{
    m_selectDrag = false;
    CPlvView* view = _GetView();
    if (view == nullptr)
        return;
    if (view->_GetPresentCanvas() != nullptr)
        view->_GetPresentCanvas()->TrackSelecting(nullptr);
    _UpdateView(view);
}

void CPlvDefaultMotion::_CollectTopicsInRect(const CKwzRect& rect)
{
    m_caughtNeurons.clear();
    CPlvView* view = _GetView();
    CPlvRootNerve* root = view != nullptr ? view->_GetRootNerve() : nullptr;
    if (root == nullptr)
        return;
    // A negative view index is read as the first layout, here and in the other box tests.
    const int32_t viewIndex = std::max(view->_GetViewIndex(), 0);
    // Asked at every move of a dragged selection rectangle: the tree's own walk, not a
    // lookup of every topic's successor.
    for (CPlvNeuron* topic : root->_Neurons()) {
        // A topic without valid layout data for this view has no box to compare.
        if (!topic->_IsValidateMappingData(viewIndex))
            continue;
        const CKwzRect box = TopicBox(topic, viewIndex);
        // For a rectangle from 100 to 200, a box that starts at 200 is out, while one that ends at
        // 100 is still in.
        const bool overlaps =
            box.left < rect.right && box.right >= rect.left && box.top < rect.bottom && box.bottom >= rect.top;
        // Adds what the overlap test misses: a box without width on the right edge, or without
        // height on the bottom edge. A box from 200 to 200 fails 200 < 200 above but lies within
        // 100 to 200.
        const bool within =
            box.left >= rect.left && box.right <= rect.right && box.top >= rect.top && box.bottom <= rect.bottom;
        if (overlaps || within)
            m_caughtNeurons.push_back(topic);
    }
}

// Hands over only for a hit on part 0 of a topic in a writable map, and only after ruling out the
// cases where a picture, relationship or boundary has the better claim to the pointer.
bool CPlvDefaultMotion::_TryTopicResizer(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    CPlvRange* range = _GetRange();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    if (marker == nullptr || range == nullptr || marker->_IsReadOnly())
        return false;
    CPlvCtrl* ctrl = _GetHitCtrl();
    if (ctrl == nullptr || ctrl->_GetCtrlID() != PLVCTRLID_NEURON || _GetHitPart() != 0)
        return false;
    auto* topic = dynamic_cast<CPlvNeuron*>(ctrl);
    // Caret index 0 names no item, so an item is looked up only for other indexes. If that item is
    // a selected picture, the topic's resizer stays out of its way.
    const CPlvNervePos& caret = range->_GetTopicPos()->_GetNervePos();
    CPlvSomaComponent* caretItem = caret._GetNeuron() != nullptr && caret._GetIndex() != 0
                                       ? caret._GetNeuron()->_GetSomaAt(caret._GetIndex())
                                       : nullptr;
    if (caretItem != nullptr && caretItem->_GetCtrlID() == PLVCTRLID_PICTURE &&
        caretItem->_GetDiagrams()->_IsSelected(view->_GetPresentCanvas(), 0))
        return false;
    const uint32_t selKind = range->_GetSelectionMode() & 0xF;
    if (_IsOnTopicPicture(point, view, topic) || selKind == kSelRelationship || selKind == kSelBoundary)
        return false;
    // When the resizer is already the gesture's current motion, the hand-over counts as done and
    // is not repeated.
    const PLVHANDOVERMOTION& resizer = PlvHandOverMotions::Get().topicResizer;
    if (resizer.motion != nullptr && CPlvMotionHelper::_Get().GetGestureMotion() == resizer.motion())
        return true;
    return PlvHandOverMotion(resizer, view, point, topic);
}

bool CPlvDefaultMotion::_TryPictureResizer(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    if (marker == nullptr || marker->_IsReadOnly())
        return false;
    auto* picture = dynamic_cast<CPlvSomaComponent*>(_GetHitCtrl());
    CKwzRect box;
    if (picture == nullptr || picture->_GetCtrlID() != PLVCTRLID_PICTURE ||
        !_GetSomaBox(picture, std::max(view->_GetViewIndex(), 0), box))
        return false;
    tagPOINT at = point;
    if (!view->PixelToPagePos(at))
        return false;
    // The resizer is offered only in the band along the edge. A picture from 0 to 1000 has an
    // inner box from 160 to 840 on each axis, so a pointer at x 900 hands over and one at the
    // centre does not.
    const CKwzRect inner(box.left + PLVPICTURE_RESIZE_EDGE, box.top + PLVPICTURE_RESIZE_EDGE,
                         box.right - PLVPICTURE_RESIZE_EDGE, box.bottom - PLVPICTURE_RESIZE_EDGE);
    if (_IsInBox(inner, at) || !PlvHandOverMotion(PlvHandOverMotions::Get().pictureResizer, view, point, picture))
        return false;
    // The event is marked handled only once the other motion has taken over; a refusal leaves it
    // to this motion.
    _SetHandled(true);
    return true;
}

bool CPlvDefaultMotion::_TryRelationshipRetouch(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    if (marker == nullptr || marker->_IsReadOnly())
        return false;
    auto* relationship = dynamic_cast<CPlvSomaComponent*>(_GetHitCtrl());
    CKwzRect box;
    if (relationship == nullptr || relationship->_GetCtrlID() != PLVCTRLID_RELATIONSHIP ||
        !_GetSomaBox(relationship, std::max(view->_GetViewIndex(), 0), box))
        return false;
    tagPOINT at = point;
    // A point inside the relationship's own box stays with this motion; only a hit outside that
    // box reaches the hand-over.
    if (!view->PixelToPagePos(at) || _IsInBox(box, at))
        return false;
    return PlvHandOverMotion(PlvHandOverMotions::Get().relationshipRetouch, view, point, relationship);
}

// Tells whether the point lies in the box of a picture or icon marker of the topic, so that
// _TryTopicResizer leaves those alone. Items count from index 1, so a count of 1 or less means
// there is nothing to test.
bool CPlvDefaultMotion::_IsOnTopicPicture(const tagPOINT& point, CPlvView* view, CPlvNeuron* topic)
{
    if (topic == nullptr || view == nullptr || topic->_GetSomaCount(0) <= 1)
        return false;
    tagPOINT at = point;
    if (!view->PixelToPagePos(at))
        return false;
    const int32_t viewIndex = std::max(view->_GetViewIndex(), 0);
    for (int32_t index = 1; index < topic->_GetSomaCount(0); ++index) {
        CPlvSomaComponent* item = topic->_GetSomaAt(index);
        const uint32_t kind = item != nullptr ? item->_GetCtrlID() : 0;
        CKwzRect box;
        if ((kind == PLVCTRLID_PICTURE || kind == PLVCTRLID_ICONMARKER) && _GetSomaBox(item, viewIndex, box) &&
            _IsInBox(box, at))
            return true;
    }
    return false;
}
