// Relationships and callouts that lose their other end when topics or items are
// deleted: they are marked unmatched, then deleted through the recorded deletions, so
// that the deletions land in the undo step of the edit that caused them. Every walk
// here keeps its own work list and follows callout links through a visited set: a map
// whose callouts name each other in a circle is walked once.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/edit/CPlvLinkIndex.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"

namespace {

// Kind indexes of the items: relationship, callout, boundary.
constexpr uint32_t kCalloutKind = 14;
// The masks hold one bit per kind index, so kind 14 is 1 << 14 = 0x4000. 0x6000 joins bits 13 and
// 14, and 0xA000 joins bits 13 and 15.
constexpr uint32_t kRelationshipMask = 0x2000;
constexpr uint32_t kCalloutMask = 0x4000;
constexpr uint32_t kRelationshipOrCalloutMask = 0x6000;
constexpr uint32_t kRelationshipOrBoundaryMask = 0xA000;
// Unmatched states of a callout: its callout topic is gone; what it comments on is gone.
constexpr int kCalloutTopicGone = 1;
// The two states are cleaned up separately: _DeleteUnmatchedSomas takes callouts in state 1 only,
// _DeleteConnectedCallouts those in state 2 only.
constexpr int kCalloutTargetGone = 2;

using GuidSet = std::unordered_set<PLVGUIDKEY, PLVGUIDKEYHASH>;

// The items of the topic with the control id, with their indexes, in item order.
template <class Fn>
void ForEachItem(CPlvNeuron* topic, uint32_t ctrlID, Fn fn)
{
    // The count is read once, so fn may mark an item but must not insert or delete one. Code that
    // deletes collects places first and works from that list.
    const int32_t count = topic->_GetSomaCount(0);
    // Items are taken from index 1 on; in the positions built in this file, index 0 stands for the
    // topic itself.
    for (int32_t index = 1; index < count; ++index) {
        CPlvSomaComponent* item = topic->_GetSomaAt(index);
        if (item != nullptr && item->_GetCtrlID() == ctrlID)
            fn(index, item);
    }
}

// Every item on the container's topics that hold items of the kinds of the mask, in
// pre-order and item order.
template <class Fn>
void ForEachMapItem(CPlvNerve* nerve, uint32_t kindMask, Fn fn)
{
    for (CPlvNeuron* topic : nerve->_Neurons()) {
        // The mask only filters topics. Once a topic passes, fn gets all its items from index 1
        // on, whatever their kind, so the callbacks still have to check the type.
        if (topic->_SomaExistMask(kindMask) == 0)
            continue;
        const int32_t count = topic->_GetSomaCount(0);
        for (int32_t index = 1; index < count; ++index)
            if (CPlvSomaComponent* item = topic->_GetSomaAt(index))
                fn(topic, index, item);
    }
}

// An item to delete, by its place.
struct ItemPlace {
    // An index holds only until an earlier item of the same topic is deleted, which is why lists
    // of places are worked through from the back.
    CPlvNeuron* topic;
    int32_t index;
};

// The topic and every topic below it, parents before children.
void AppendBranch(CPlvNerve* nerve, CPlvNeuron* topic, std::vector<CPlvNeuron*>& out)
{
    // A topic that is not in this container's tree adds nothing. The output is appended to, never
    // cleared, and _CollectDeletedBranch relies on that to grow its list.
    const auto* top = nerve->_GetTree()._FindNode(topic);
    if (top == nullptr)
        return;
    std::vector<const CPlvNerve::CPlvNeuronTreeType::node_type*> stack{top};
    while (!stack.empty()) {
        const auto* node = stack.back();
        stack.pop_back();
        out.push_back(*node->get());
        // Children are pushed last to first so that the first one is popped next. For A with
        // children B and C, the output is A, B, everything below B, then C.
        for (std::size_t i = node->size(); i-- > 0;)
            stack.push_back(node->child_at(i));
    }
}

}  // namespace

// ---- Finding ---------------------------------------------------------------------------------------

CPlvNeuron* CPlvMarker::_FindTopicWithID(CPlvNerve* nerve, const _GUID& guid)
{
    // The index answers only for the main container; any other container is searched directly.
    if (m_linkIndex != nullptr && nerve == m_root)
        return m_linkIndex->_FindTopic(guid);
    return nerve->_GetNeuronWithInstID(guid);
}

// Lists the topics that go when this one is deleted: its branch and, on request, the branches of
// callout topics reached from it, however long the chain. If T names C and C names D, the list is
// T, C, D; a callout on D naming T adds nothing.
void CPlvMarker::_CollectDeletedBranch(CPlvNerve* root, CPlvNeuron* topic, bool withCallouts,
                                       std::vector<CPlvNeuron*>& topics)
{
    AppendBranch(root, topic, topics);
    if (!withCallouts)
        return;
    // Seeding the set with the branch itself keeps a callout that points back into the branch from
    // adding those topics again.
    GuidSet visited;
    for (CPlvNeuron* member : topics)
        visited.insert(PLVGUIDKEY(member->_GetInstUUID()));
    // The list grows while it is walked: the branches of callout topics join it, and
    // their own callouts are then met in turn.
    for (std::size_t i = 0; i < topics.size(); ++i) {
        // The pointer is copied out because the lambda below may append to the vector and move its
        // storage; for the same reason the loop runs by index, not by iterator.
        CPlvNeuron* member = topics[i];
        if (!member->_SomaExist(kCalloutKind))
            continue;
        ForEachItem(member, PLVCTRLID_CALLOUT, [&](int32_t, CPlvSomaComponent* item) {
            auto* callout = dynamic_cast<CPlvSomaCallout*>(item);
            // The id enters the set before the lookup, so an id that leads to no topic is looked
            // up only once.
            if (callout == nullptr || !visited.insert(PLVGUIDKEY(callout->_GetCalloutUUID())).second)
                return;
            if (CPlvNeuron* calloutTopic = _FindTopicWithID(root, callout->_GetCalloutUUID())) {
                // Only the topics appended by this call need to be added to the visited set, so
                // the old size marks where they start.
                const std::size_t from = topics.size();
                AppendBranch(root, calloutTopic, topics);
                for (std::size_t k = from; k < topics.size(); ++k)
                    visited.insert(PLVGUIDKEY(topics[k]->_GetInstUUID()));
            }
        });
    }
}

// ---- Marking ---------------------------------------------------------------------------------------

void CPlvMarker::_UnmatchRelationshipsTo(CPlvNerve* root, CPlvNeuron* topic, signed char withCallouts)
{
    std::vector<CPlvNeuron*> targets;
    // Targets are collected before anything is marked. A relationship counts when its end topic is
    // among them; the topic that holds it is not compared.
    _CollectDeletedBranch(root, topic, withCallouts != 0, targets);
    if (m_linkIndex != nullptr && root == m_root) {
        for (CPlvNeuron* target : targets)
            for (const CPlvLinkIndex::LINK& link : m_linkIndex->_RelationshipsTo(target->_GetInstUUID())) {
                link.m_item->_GetSoma()->_SetUnmatched(1);
                // The item must also be registered with the index: with an index in use,
                // _DeleteUnmatchedSomas asks it for the marked items instead of walking the map,
                // and would miss one that carries only the flag.
                m_linkIndex->_AddUnmatched(link);
            }
        return;
    }
    // Without the index, the end ids go into a set so that a single walk over the map serves all
    // targets.
    GuidSet ends;
    for (CPlvNeuron* target : targets)
        ends.insert(PLVGUIDKEY(target->_GetInstUUID()));
    ForEachMapItem(root, kRelationshipMask, [&](CPlvNeuron*, int32_t, CPlvSomaComponent* item) {
        auto* relationship = dynamic_cast<CPlvSomaRelationship*>(item);
        if (relationship != nullptr && ends.count(PLVGUIDKEY(relationship->_GetEndNeuronUUID())) != 0)
            relationship->_SetUnmatched(1);
    });
}

// Marks all callouts of the owner that name this topic, not just the first. The result tells
// _UnmatchCalloutReferences whether it can stop looking for further owners.
bool CPlvMarker::_UnmatchCalloutItems(CPlvNeuron* calloutTopic, CPlvNeuron* owner)
{
    bool marked = false;
    ForEachItem(owner, PLVCTRLID_CALLOUT, [&](int32_t, CPlvSomaComponent* item) {
        auto* callout = dynamic_cast<CPlvSomaCallout*>(item);
        if (callout != nullptr && PLVGUIDKEY(callout->_GetCalloutUUID()) == PLVGUIDKEY(calloutTopic->_GetInstUUID())) {
            callout->_SetUnmatched(kCalloutTopicGone);
            if (m_linkIndex != nullptr)
                m_linkIndex->_AddUnmatched({owner, item});
            marked = true;
        }
    });
    return marked;
}

// Handles the case where the callout topic itself is deleted and the callout item elsewhere has to
// follow. A callout that the topic holds on itself is left out.
void CPlvMarker::_UnmatchCalloutReferences(CPlvNerve* root, CPlvNeuron* calloutTopic)
{
    if (m_linkIndex != nullptr && root == m_root) {
        // The first topic that holds such a callout, as the walk below finds it.
        for (const CPlvLinkIndex::LINK& link : m_linkIndex->_CalloutsOf(calloutTopic->_GetInstUUID()))
            if (link.m_owner != calloutTopic && _UnmatchCalloutItems(calloutTopic, link.m_owner))
                return;
        return;
    }
    for (CPlvNeuron* owner : root->_Neurons()) {
        if (owner != calloutTopic && owner->_SomaExist(kCalloutKind) && _UnmatchCalloutItems(calloutTopic, owner))
            return;
    }
}

// To be called while the item still belongs to its topic, because the topic and its callouts are
// reached through the item. Items other than boundaries and relationships have no connected
// callouts here and give false.
bool CPlvMarker::_UnmatchConnectedCallouts(CPlvSoma* item)
{
    CPlvNeuron* topic = item != nullptr ? item->_GetParentNeuron() : nullptr;
    if (topic == nullptr)
        return false;
    const uint32_t id = item->_GetCtrlID();
    const bool boundary = id == PLVCTRLID_BOUNDARY;
    if ((!boundary && id != PLVCTRLID_RELATIONSHIP) || topic->_SomaExistMask(kRelationshipOrBoundaryMask) == 0)
        return false;
    bool marked = false;
    ForEachItem(topic, PLVCTRLID_CALLOUT, [&](int32_t, CPlvSomaComponent* element) {
        auto* callout = dynamic_cast<CPlvSomaCallout*>(element);
        if (callout == nullptr)
            return;
        const uint32_t type = callout->_GetConnectType();
        // For a boundary the connection type alone decides. For a relationship the id must match
        // too: of two callouts connected to relationships 7 and 8, deleting 7 marks only the
        // first.
        const bool connected = (type == PLVCALLOUT_CONNECT_BOUNDARY && boundary) ||
                               (type == PLVCALLOUT_CONNECT_RELATIONSHIP && !boundary &&
                                callout->_GetConnectSomaInstID() == item->_GetItemID());
        if (connected) {
            // This state is not registered with the link index; _DeleteConnectedCallouts finds it
            // by walking the map.
            callout->_SetUnmatched(kCalloutTargetGone);
            marked = true;
        }
    });
    return marked;
}

// ---- Deleting what is marked -------------------------------------------------------------------------

bool CPlvMarker::_DeleteCalloutTopics(CPlvNeuron* topic, signed char destroy)
{
    // Each callout topic goes after the callout topics of its own branch; a callout
    // topic met twice (a damaged map naming callouts in a circle) is deleted once.
    struct Entry {
        CPlvNeuron* topic;
        // False on the first visit, when the callouts of the topic's branch are still to be
        // pushed; true on the second, when those have been dealt with and the topic itself can go.
        bool expanded;
    };
    std::vector<Entry> stack;
    GuidSet visited;
    auto pushCallouts = [&](CPlvNeuron* owner) {
        if (!owner->_SomaExist(kCalloutKind))
            return;
        // Topics are gathered first and pushed in reverse, so the first callout of the owner ends
        // up on top of the stack and is handled first.
        std::vector<CPlvNeuron*> found;
        ForEachItem(owner, PLVCTRLID_CALLOUT, [&](int32_t, CPlvSomaComponent* item) {
            auto* callout = dynamic_cast<CPlvSomaCallout*>(item);
            if (callout == nullptr || !visited.insert(PLVGUIDKEY(callout->_GetCalloutUUID())).second)
                return;
            if (CPlvNeuron* calloutTopic = _FindTopicWithID(m_root, callout->_GetCalloutUUID()))
                found.push_back(calloutTopic);
        });
        for (auto it = found.rbegin(); it != found.rend(); ++it)
            stack.push_back({*it, false});
    };
    pushCallouts(topic);
    bool recorded = false;
    bool result = true;
    while (!stack.empty() && result) {
        Entry entry = stack.back();
        stack.pop_back();
        // The topic may already have gone as part of a branch deleted in an earlier round.
        if (m_root->_GetTree()._FindNode(entry.topic) == nullptr)
            continue;
        if (!entry.expanded) {
            // The topic goes back under the callout topics of its branch. If C has a child D whose
            // callout names E, the stack becomes C, E: E is deleted first, then C.
            stack.push_back({entry.topic, true});
            std::vector<CPlvNeuron*> branch;
            AppendBranch(m_root, entry.topic, branch);
            for (auto it = branch.rbegin(); it != branch.rend(); ++it)
                pushCallouts(*it);
            continue;
        }
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(m_root, entry.topic, 0);
        IPlvUndoManager* undo = _GetUndoManager();
        if (undo == nullptr) {
            // The destroy flag matters only on this path; a recorded deletion does not receive it.
            _DeleteTopicDirect(&pos, 0, destroy);
            continue;
        }
        IPlvUndoItemInsertDeleteTopic* item = PlvNewUndoItem(*undo, PlvTopicUndoMaker::Get().newInsertDeleteTopic);
        if (item == nullptr) {
            result = false;
            break;
        }
        // An item that fails to initialise is still owned here and has to be released. One passed
        // to AddItem below is not touched again.
        if (!item->_InitDelete(this, pos._GetNervePos())) {
            undo->TrimSteps(-1);
            item->Release();
            result = false;
            break;
        }
        result = undo->AddItem(item);
        recorded = true;
    }
    // Links are updated once after the loop rather than after each topic, and only if a deletion
    // was recorded and no index is in use.
    if (recorded && m_linkIndex == nullptr)
        m_root->_UpdateLink();
    return result;
}

bool CPlvMarker::_DeleteSubtreeCalloutTopics(CPlvTopicPos2* pos, signed char destroy, signed char withSubtree)
{
    CPlvNerve* nerve = pos->_GetNervePos()._GetNerve();
    CPlvNeuron* topic = pos->_GetNervePos()._GetNeuron();
    if (nerve == nullptr || topic == nullptr)
        return false;
    // The branch is listed before the first deletion, so the tree is not being walked while it
    // changes. Without withSubtree only the topic's own callouts are followed.
    std::vector<CPlvNeuron*> topics;
    if (withSubtree != 0)
        AppendBranch(nerve, topic, topics);
    else
        topics.push_back(topic);
    for (CPlvNeuron* member : topics)
        if (!_DeleteCalloutTopics(member, destroy))
            return false;
    return true;
}

// Deletes the relationships and callouts marked by the _Unmatch methods, except callouts in the
// target-gone state. Collecting and deleting are separate passes because a deletion shifts the
// indexes of later items.
bool CPlvMarker::_DeleteUnmatchedSomas(CPlvNerve* nerve)
{
    // Places of one topic stay in ascending index order and go from the last one down,
    // so that no deletion moves an item still to come.
    std::vector<ItemPlace> places;
    auto take = [&](CPlvNeuron* topic, int32_t index, CPlvSomaComponent* item) {
        CPlvSoma* soma = item->_GetSoma();
        auto* relationship = dynamic_cast<CPlvSomaRelationship*>(soma);
        auto* callout = dynamic_cast<CPlvSomaCallout*>(soma);
        const bool marked = (relationship != nullptr && relationship->_GetUnmatched() != 0) ||
                            (callout != nullptr && callout->_GetUnmatched() == kCalloutTopicGone);
        if (!marked)
            return;
        places.push_back({topic, index});
        // Clearing the mark on collection also removes duplicates: an item registered twice with
        // the index is no longer marked the second time and is not listed again.
        soma->_SetUnmatched(0);
    };
    if (m_linkIndex != nullptr && nerve == m_root) {
        for (const CPlvLinkIndex::LINK& link : m_linkIndex->_TakeUnmatched()) {
            // The index keeps the item, not its position, so the position is looked up now. A
            // negative result means the owner no longer holds it, and it is skipped.
            const int32_t index = link.m_owner->_FindSomaComponentPos(link.m_item);
            if (index >= 0)
                take(link.m_owner, index, link.m_item);
        }
        // Sorting by index across all topics is enough, since order matters only within one topic.
        // With items 2 and 5 marked on a topic, 5 is deleted first and 2 keeps its place.
        std::stable_sort(places.begin(), places.end(),
                         [](const ItemPlace& a, const ItemPlace& b) { return a.index < b.index; });
    } else {
        ForEachMapItem(nerve, kRelationshipOrCalloutMask, take);
    }
    for (auto it = places.rbegin(); it != places.rend(); ++it) {
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(nerve, it->topic, it->index);
        if (!_DoDeleteSoma(&pos, 0, 0))
            return false;
    }
    return true;
}

// The counterpart for callouts whose boundary or relationship is gone: both the callout item and
// the topic it names are deleted. The first failing deletion ends the run with false.
bool CPlvMarker::_DeleteConnectedCallouts(CPlvNerve* nerve)
{
    std::vector<ItemPlace> places;
    ForEachMapItem(nerve, kCalloutMask, [&](CPlvNeuron* topic, int32_t index, CPlvSomaComponent* item) {
        auto* callout = dynamic_cast<CPlvSomaCallout*>(item);
        if (callout != nullptr && callout->_GetUnmatched() == kCalloutTargetGone)
            places.push_back({topic, index});
    });
    for (auto it = places.rbegin(); it != places.rend(); ++it) {
        auto* callout = dynamic_cast<CPlvSomaCallout*>(it->topic->_GetSomaAt(it->index));
        if (callout == nullptr)
            continue;
        callout->_SetUnmatched(0);
        // The callout topic has to be found before the item is deleted, because its id is read
        // from that item.
        CPlvNeuron* calloutTopic = _FindTopicWithID(nerve, callout->_GetCalloutUUID());
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(nerve, it->topic, it->index);
        if (!_DoDeleteSoma(&pos, 0, 0))
            return false;
        // A callout that names no existing topic loses just its item. Otherwise the topic follows
        // after the item, addressed by index 0.
        if (calloutTopic != nullptr) {
            CPlvTopicPos2 topicPos;
            topicPos._GetNervePos()._Set(nerve, calloutTopic, 0);
            if (!_DoDeleteTopic(&topicPos, 1, 0))
                return false;
        }
    }
    return true;
}
