// The changes a released handle drag applies to the relationship, each as one undo step
// of the sheet's undo manager that opens with the selection.
#include <vector>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvMotionUndoGroup.h"
#include "engine/view/motion/CPlvSomaRelationshipRetouchMotion.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Parameter type codes: signed 32-bit, and the item id of a connected item.
constexpr uint16_t kTypeInt = 4;
constexpr uint16_t kTypeItemID = 9;
// A trace that moved a handle.
constexpr uint8_t kTraceMoved = 2;
// Read and apply an item's shape format whatever its present type.
constexpr int kAnyShape = -1;

// The caret at the start of the topic's text; placing it selects the topic.
CPlvTopicPos2 CaretOn(CPlvNeuron* topic)
{
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    caret._SetCaretBeginList();
    return caret;
}

// The conversion to the base is left to the compiler, so an item type that no longer derived from
// CPlvCtrl would fail to build instead of being miscast.
CPlvCtrl* AsCtrl(CPlvSomaComponent* item)
{
    return item;
}

}  // namespace

// Turns the drag from press to release into one move of the traced control point. A trace of
// another kind, a missing sheet or a move of zero returns false before an undo step is opened.
bool CPlvSomaRelationshipRetouchMotion::_ApplyControlPoint(const tagPOINT& point)
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    PresentModify trace;
    if (marker == nullptr || marker->_GetSheet() == nullptr || m_relationship == nullptr || !_GetModify(&trace) ||
        trace.m_kind != kTraceMoved)
        return false;
    // The release point gets the same page conversion and grid snap as the points during the drag,
    // so what is applied matches the last preview.
    _UpdateCurrentPoint(point);
    // A press at (100, 50) and a snapped release at (130, 40) move the control point by (30, -10).
    const CKwzPoint moved(m_currentPoint.x - m_pressPoint.x, m_currentPoint.y - m_pressPoint.y);
    if (moved.x == 0 && moved.y == 0)
        return false;
    CPlvMotionUndoGroup step(marker);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    return step._IsReady() && _RelationshipMoveControlPoint(m_relationship, set, marker, trace.m_index, moved);
}

// Serves an end dropped back on the topic it was already on: the topic stays and just the site on
// it may change.
bool CPlvSomaRelationshipRetouchMotion::_ApplyConnectSite()
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    if (marker == nullptr || marker->_GetSheet() == nullptr || m_relationship == nullptr)
        return false;
    const int32_t end = _GetConnectSiteIndex();
    // Slot 0 holds the begin end's site and slot 1 the end end's; zero means there is no site to
    // apply.
    const int32_t site = m_sites[end];
    if (site == 0)
        return false;
    int32_t stored[2];
    m_relationship->_GetConnectSite(stored);
    // The stored site already matches, which counts as success and adds no undo step.
    if (site == stored[end])
        return true;
    CPlvMotionUndoGroup step(marker);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    return step._IsReady() && _RelationshipSetConnectSite(m_relationship, set, marker, end, site);
}

// Searches just the begin topic's items and matches by the relationship's instance id. The list is
// emptied first, so a missing owner gives no callouts instead of old ones. It holds plain
// pointers, which go stale once _MoveCallout deletes the items.
void CPlvSomaRelationshipRetouchMotion::_CollectCallouts(std::vector<CPlvSomaCallout*>& list)
{
    list.clear();
    CPlvNeuron* owner = m_base.topic;
    if (owner == nullptr || m_relationship == nullptr)
        return;
    int32_t cursor = owner->_GetSomaIndex(PLVCTRLID_CALLOUT);
    while (CPlvSomaComponent* item = owner->_GetNextSoma(&cursor, PLVCTRLID_CALLOUT)) {
        auto* callout = dynamic_cast<CPlvSomaCallout*>(item);
        if (callout != nullptr && callout->_GetConnectType() == PLVCALLOUT_CONNECT_RELATIONSHIP &&
            callout->_GetConnectSomaInstID() == m_relationshipID)
            list.push_back(callout);
    }
}

// Inserts a copy of the callout on the new owner and then, if asked, deletes the old one. A failed
// insert therefore leaves the old callout untouched. The caller must already hold an open undo
// step.
bool CPlvSomaRelationshipRetouchMotion::_MoveCallout(IPlvMarker* marker, CPlvNeuron* owner, CPlvSomaCallout* callout,
                                                     CKwzParameterSet& properties, CPlvSomaRelationship* relationship,
                                                     bool remove)
{
    CPlvRange* range = _GetRange();
    CPlvNeuron* topic = callout->_GetCalloutNeuron();
    CPlvNeuron* oldOwner = callout->_GetParentNeuron();
    if (range == nullptr || topic == nullptr || oldOwner == nullptr)
        return false;
    // These three items tie the copy to the same callout topic, the new owner and the new
    // relationship; the other properties stay as they were read.
    properties.SetGUID(PLVCALLOUT_ITEM_NEURON, topic->_GetInstUUID());
    properties.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, owner->_GetInstUUID());
    properties.SetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA, kTypeItemID, relationship->GetInstID());
    const CPlvTopicPos2 onOwner = CaretOn(owner);
    range->_SetTopicPos(&onOwner, 1);
    bool done = marker->_InsertSoma(0, PLVCTRLID_CALLOUT, properties.GetInterface(), 1);
    if (done && remove) {
        // The range still points to where the insert worked, so it is taken to the old owner
        // before the delete.
        const CPlvTopicPos2 onOld = CaretOn(oldOwner);
        range->_SetTopicPos(&onOld, 1);
        done = marker->_DeleteCtrl(0, AsCtrl(callout));
    }
    return done;
}

// Moves one end to another topic, in a way that depends on the end. A relationship is an item of
// its begin topic, so a new end topic is just a property change, while a new begin topic needs a
// new item there, the callouts carried over and the old item deleted.
bool CPlvSomaRelationshipRetouchMotion::_ReattachEnd()
{
    CPlvView* view = _GetView();
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    CPlvRange* range = _GetRange();
    CPlvNeuron* target = m_current.topic;
    CPlvSomaRelationship* old = m_relationship;
    if (target == nullptr || old == nullptr || marker == nullptr || marker->_GetSheet() == nullptr || range == nullptr)
        return false;
    CPlvMotionUndoGroup step(marker);
    if (!step._IsReady())
        return false;
    CKwzParameterSet properties(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    CKwzParameterSet format(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    if (properties.IsEmpty() || format.IsEmpty() ||
        !marker->_GetSomaShape(AsCtrl(old), format.GetInterface(), kAnyShape) ||
        !marker->_GetCtrlProperty(AsCtrl(old), properties.GetInterface()))
        return false;
    if (m_connectID == PLVRETOUCH_END_END) {
        properties.SetGUID(PLVRELATIONSHIP_ITEM_END, target->_GetInstUUID());
        properties.SetInt(PLVRELATIONSHIP_ITEM_END_SITE, kTypeInt, m_sites[1]);
        return marker->_SetCtrlProperty(false, AsCtrl(old), properties.GetInterface());
    }

    // The begin end: the relationship is made anew on the target with the callouts that
    // hang off it. Every callout is read before anything changes, so that a callout
    // that cannot be read stops the move with the map as it was.
    CPlvNeuron* owner = m_base.topic;
    // The old item is touched only if the owner still holds it. No refresh is asked for, as the
    // view is brought up to date after the new item is in place.
    if (owner != nullptr && owner->_FindSomaComponentPos(old) != -1)
        _MarkRelationshipHovered(view, old, false, false);
    std::vector<CPlvSomaCallout*> callouts;
    _CollectCallouts(callouts);
    // Runs parallel to the callouts: entry i here belongs to callout i in the move loop below.
    std::vector<CKwzParameterSet> calloutProperties;
    for (CPlvSomaCallout* callout : callouts) {
        CKwzParameterSet read(KwzCreateParameterSet(PLVSET_CALLOUT), false);
        if (read.IsEmpty() || !marker->_GetCtrlProperty(AsCtrl(callout), read.GetInterface()))
            return false;
        calloutProperties.push_back(read);
    }
    properties.SetInt(PLVRELATIONSHIP_ITEM_BEGIN_SITE, kTypeInt, m_sites[0]);
    const CPlvTopicPos2 onTarget = CaretOn(target);
    range->_SetTopicPos(&onTarget, 1);
    if (!marker->_InsertSoma(0, PLVCTRLID_RELATIONSHIP, properties.GetInterface(), 0))
        return false;
    // Copied because _MoveCallout sets the range elsewhere; the copy finds the new item now and
    // restores the position at the end.
    const CPlvTopicPos2 made = *range->_GetTopicPos();
    const CPlvNervePos& at = made._GetNervePos();
    auto* remade = at._GetNeuron() != nullptr
                       ? dynamic_cast<CPlvSomaRelationship*>(at._GetNeuron()->_GetSomaAt(at._GetIndex()))
                       : nullptr;
    // The shape format was read from the old item before the insert and is put on the new one
    // here.
    if (remade == nullptr || !marker->_ChangeSomaShape(0, AsCtrl(remade), format.GetInterface(), kAnyShape))
        return false;
    // A callout that cannot be moved leaves the old relationship in place, so that no
    // callout is left tied to a deleted item; the step holds what was done.
    for (size_t i = 0; i < callouts.size(); ++i) {
        // If the insert for the second of three callouts fails, the first already hangs on the new
        // relationship, while the second and third stay on the old one, which is not deleted.
        if (!_MoveCallout(marker, target, callouts[i], calloutProperties[i], remade, true))
            return false;
    }
    // Deleted last, once no collected callout depends on it. The steps below run even if this
    // fails, and the result is returned at the end.
    const bool deleted = marker->_DeleteCtrl(0, AsCtrl(old));
    marker->_Paginate(1);
    range->_SetTopicPos(&made, 1);
    range->_SelectRelationship(remade);
    // The motion now holds the new item and its topic, so the OnFinish after the release finds a
    // live relationship and can take its hover mark off.
    _SetRelationship(remade);
    m_base.Set(remade->_GetParentNeuron());
    m_knob.Set(nullptr);
    _MarkRelationshipHovered(view, remade, true, true);
    return deleted;
}
