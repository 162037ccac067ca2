// Tree moves of topic and map positions, their saved forms by ids and their repair after
// topics or items are inserted or removed.
#include "engine/select/position/PlvPositionMoves.h"

#include <algorithm>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/para/CKwzPara.h"

namespace {

// Null for a null topic or one without a container. The sibling helpers and IsHidden use the
// result unchecked, so their callers test the starting topic first; topics reached from it by tree
// steps are taken to have a tree as well.
CPlvNeuronTreeT* TreeOf(const CPlvNeuron* topic)
{
    return topic != nullptr && topic->_GetParentNerve() != nullptr ? &topic->_GetParentNerve()->_GetTree() : nullptr;
}

// Not shown in view 0, or under a collapsed topic.
bool IsHidden(CPlvNeuron* topic)
{
    // The short-circuit matters for cost as well as meaning: the scan of the ancestors runs only
    // for a topic that is itself shown.
    return !topic->_IsShow(-1) || TreeOf(topic)->_ScanAncestorCollapse(topic, false);
}

CPlvNeuron* SiblingPrev(CPlvNeuron* topic)
{
    // These four wrappers give the tree's neighbour lookups one common signature, so that
    // MoveToNeighbour can take any of them as its step.
    return TreeOf(topic)->_GetSibling(topic, -1);
}
CPlvNeuron* SiblingNext(CPlvNeuron* topic)
{
    return TreeOf(topic)->_GetSibling(topic, 1);
}
CPlvNeuron* LevelPrev(CPlvNeuron* topic)
{
    // Unlike the sibling wrappers, the level ones can leave the topic's own branch and reach a
    // cousin under another parent.
    return TreeOf(topic)->_GetSiblingPrevLevel(topic);
}
CPlvNeuron* LevelNext(CPlvNeuron* topic)
{
    return TreeOf(topic)->_GetSiblingNextLevel(topic);
}

// The shared walk of the four sibling and level moves. The position is written only when a topic
// is accepted, so a refused move leaves both topic and index as they were.
bool MoveToNeighbour(CPlvNeuronPos& pos, bool includeHidden, CPlvNeuron* (*step)(CPlvNeuron*))
{
    if (TreeOf(pos._GetNeuron()) == nullptr)
        return false;
    // Each step starts from the topic just rejected, so a run of hidden neighbours is passed in
    // one call. With siblings A, B (hidden) and C, a step forward from A lands on C, or on B when
    // includeHidden is set.
    for (CPlvNeuron* next = step(pos._GetNeuron()); next != nullptr; next = step(next)) {
        if (includeHidden || !IsHidden(next)) {
            pos._SetTopic(next, 0);
            return true;
        }
    }
    return false;
}

// The position of the control that holds the container; null container when none.
CPlvNervePos HolderOf(const CPlvNerve* nerve)
{
    // Either link may be absent: the root container has no control that holds it, and a control
    // may have no owning topic. Both give the null position that ends the outward walk in
    // PlvNervePosGetCtrlPath.
    CPlvCtrl* ctrl = nerve != nullptr ? nerve->_GetParentCtrl() : nullptr;
    CPlvNeuron* topic = ctrl != nullptr ? ctrl->_GetOwnerNeuron() : nullptr;
    if (topic == nullptr)
        return CPlvNervePos();
    // The lookup answers a negative number when the item is not found among the topic's items;
    // index 0 then stands in, so the position still names the right topic.
    const int32_t index = topic->_FindSomaComponentPos(ctrl->_GetOwnerSoma());
    return CPlvNervePos(topic->_GetParentNerve(), topic, std::max(index, 0));
}

// The topic one step by the relation reaches: along the order, the sibling, the parent.
CPlvNeuron* StepTopic(const CPlvNeuron* topic, int order, int relation, bool flag, bool forward)
{
    // The order and the flag count only for the order relation. The parent relation also ignores
    // the direction, so a forward and a backward step reach the same topic.
    switch (relation) {
        case PLVNERVEPOS_ORDER:
            return forward ? topic->_GetNextNeuron(order, flag) : topic->_GetPrevNeuron(order, flag);
        case PLVNERVEPOS_SIBLING: return forward ? topic->_GetSiblingNextNeuron() : topic->_GetSiblingPrevNeuron();
        case PLVNERVEPOS_PARENT: return topic->_GetParentNeuron();
        default: return nullptr;
    }
}

void SetMapStart(CPlvNervePos& pos, CPlvRootNerve* root)
{
    // The container is set to the root as well, since the position passed in may still name
    // another container or none.
    pos._Set(root, root->_GetHeadNeuron(), 0);
}

// Within the position's own container: the topic and item repaired after the change.
bool AdjustInNerve(CPlvNervePos& at, int type, const CPlvNervePos& changed, uint32_t count)
{
    // The repair runs on a copy of the topic part and is stored back afterwards, which leaves the
    // container as it is. The caller has already checked that both positions lie in the same
    // container.
    CPlvNeuronPos pos = at._GetNeuronPos();
    bool moved = false;
    if (type == PLVADJUST_TOPIC_DELETED || type == PLVADJUST_TOPIC_REMOVED)
        moved = PlvNeuronPosDoDeleteAdjustingTopic(pos, changed._GetNeuron());
    else if (type >= PLVADJUST_ITEMS_INSERTED && type <= PLVADJUST_ITEMS_REMOVED &&
             at._GetNeuron() == changed._GetNeuron())
        moved = PlvNeuronPosDoSomaAdjusting(pos, type, static_cast<uint32_t>(changed._GetIndex()), count);
    at._SetNeuronPos(pos);
    return moved;
}

}  // namespace

// ---- Topic positions ------------------------------------------------------------------------------

int32_t PlvNeuronPosGetHorzOffset(const CPlvNeuronPos& pos, int)
{
    return pos._GetNeuron() != nullptr ? pos._GetNeuron()->_GetHorzLocalOffset() : 0;
}

int32_t PlvNeuronPosGetVertOffset(const CPlvNeuronPos& pos, int)
{
    return pos._GetNeuron() != nullptr ? pos._GetNeuron()->_GetVertLocalOffset() : 0;
}

bool PlvNeuronPosPrevPos(CPlvNeuronPos& pos)
{
    // The topic's step changes the index through a reference, so it gets a local copy; the
    // position is written only after the step has succeeded.
    uint32_t index = pos._GetIndex();
    if (pos._GetNeuron() == nullptr || !pos._GetNeuron()->_PrevPos(index))
        return false;
    pos._SetTopic(pos._GetNeuron(), index);
    return true;
}

bool PlvNeuronPosNextPos(CPlvNeuronPos& pos)
{
    uint32_t index = pos._GetIndex();
    if (pos._GetNeuron() == nullptr || !pos._GetNeuron()->_NextPos(index))
        return false;
    pos._SetTopic(pos._GetNeuron(), index);
    return true;
}

bool PlvNeuronPosParentPos(CPlvNeuronPos& pos)
{
    // The index restarts at 0, because an item index of the child means nothing in the parent.
    CPlvNeuron* parent = pos._GetNeuron() != nullptr ? pos._GetNeuron()->_GetParentNeuron() : nullptr;
    if (parent == nullptr)
        return false;
    pos._SetTopic(parent, 0);
    return true;
}

bool PlvNeuronPosSiblingBeginPos(CPlvNeuronPos& pos)
{
    if (TreeOf(pos._GetNeuron()) == nullptr)
        return false;
    CPlvNeuron* first = pos._GetNeuron();
    // Walks one sibling at a time and counts hidden ones too. A topic that is already first still
    // answers true and has its index reset to 0.
    while (CPlvNeuron* before = SiblingPrev(first))
        first = before;
    pos._SetTopic(first, 0);
    return true;
}

bool PlvNeuronPosSiblingEndPos(CPlvNeuronPos& pos)
{
    if (TreeOf(pos._GetNeuron()) == nullptr)
        return false;
    CPlvNeuron* last = pos._GetNeuron();
    // The mirror of the walk to the first sibling: hidden siblings count, and the answer is true
    // even when the topic was already last.
    while (CPlvNeuron* after = SiblingNext(last))
        last = after;
    pos._SetTopic(last, 0);
    return true;
}

bool PlvNeuronPosSiblingPrevPos(CPlvNeuronPos& pos, bool includeHidden)
{
    return MoveToNeighbour(pos, includeHidden, SiblingPrev);
}

bool PlvNeuronPosSiblingNextPos(CPlvNeuronPos& pos, bool includeHidden)
{
    return MoveToNeighbour(pos, includeHidden, SiblingNext);
}

bool PlvNeuronPosSiblingPrevPosLevel(CPlvNeuronPos& pos, bool includeHidden)
{
    return MoveToNeighbour(pos, includeHidden, LevelPrev);
}

bool PlvNeuronPosSiblingNextPosLevel(CPlvNeuronPos& pos, bool includeHidden)
{
    return MoveToNeighbour(pos, includeHidden, LevelNext);
}

bool PlvNeuronPosChildPos(CPlvNeuronPos& pos, int flags)
{
    CPlvNeuronTreeT* tree = TreeOf(pos._GetNeuron());
    if (tree == nullptr)
        return false;
    // The descent goes down, not sideways: a hidden child is replaced by its own child, and its
    // siblings are not tried. If the chain runs out before a shown topic is found, the move is
    // refused and the position kept.
    CPlvNeuron* child = tree->_GetChild(pos._GetNeuron(), flags, 0);
    while (child != nullptr && (flags & 1) == 0 && IsHidden(child))
        child = tree->_GetChild(child, flags, 0);
    if (child == nullptr)
        return false;
    pos._SetTopic(child, 0);
    return true;
}

bool PlvNeuronPosClampToCaretEnd(CPlvNeuronPos& pos, bool clamp)
{
    CPlvNeuron* topic = pos._GetNeuron();
    // True is reserved for a real change: an index at or below the caret end, or a call without
    // clamp, answers false.
    if (!clamp || topic == nullptr || pos._GetIndex() <= topic->_GetCaretEnd())
        return false;
    pos._SetTopic(topic, topic->_GetCaretEnd());
    return true;
}

// The three kinds treat an index equal to the changed one differently, so the comparisons below
// are not interchangeable. Only the index changes; the caller must already know that the change
// happened in this position's topic.
bool PlvNeuronPosDoSomaAdjusting(CPlvNeuronPos& pos, int type, uint32_t index, uint32_t count)
{
    const uint32_t at = pos._GetIndex();
    switch (type) {
        case PLVADJUST_ITEM_DELETED:
            // A position on the deleted item goes to the item before it: 3 becomes 2 when item 3
            // is deleted. At index 0 there is none before, so it stays at 0 and the answer is
            // false.
            if (at == index && at != 0) {
                pos._SetTopic(pos._GetNeuron(), index - 1);
                return true;
            }
            // A position behind the deleted item follows its own item down by one: 5 becomes 4
            // when item 2 is deleted. The count plays no part in this kind.
            if (at > index) {
                pos._SetTopic(pos._GetNeuron(), at - 1);
                return true;
            }
            return false;
        case PLVADJUST_ITEMS_INSERTED:
            // A position exactly at the insertion index stays there; only those behind it shift.
            // With 3 items inserted at 2, index 5 becomes 8 and index 2 remains 2.
            if (at <= index)
                return false;
            pos._SetTopic(pos._GetNeuron(), at + count);
            return true;
        case PLVADJUST_ITEMS_REMOVED:
            if (at <= index)
                return false;
            // A position past the removed run shifts down by the count, one inside it falls back
            // to the start of the run. With 3 items removed at 2, index 7 becomes 4 and index 4
            // becomes 2. The sum is taken in 64 bits so that a large count cannot wrap around.
            pos._SetTopic(pos._GetNeuron(), uint64_t{at} >= uint64_t{index} + count ? at - count : index);
            return true;
        default: return false;
    }
}

bool PlvNeuronPosDoDeleteAdjustingTopic(CPlvNeuronPos& pos, CPlvNeuron* deleted)
{
    CPlvNeuron* topic = pos._GetNeuron();
    // Topics outside the deleted branch are not touched, since their item index does not depend on
    // other topics.
    if (topic == nullptr || deleted == nullptr || (topic != deleted && !topic->_IsDescendantOf(deleted)))
        return false;
    // The search starts from the deleted topic and not from the descendant, because the
    // descendant's own siblings go with the branch. This needs the deleted topic to be still
    // linked to its neighbours and parent when the call is made.
    pos._SetTopic(deleted, 0);
    if (!PlvNeuronPosSiblingPrevPos(pos) && !PlvNeuronPosSiblingNextPos(pos))
        PlvNeuronPosParentPos(pos);
    return true;
}

// ---- Map positions --------------------------------------------------------------------------------

bool PlvNervePosIsHead(const CPlvNervePos& pos)
{
    return pos._GetNeuron() != nullptr && pos._GetNeuron()->_IsHead();
}

bool PlvNervePosIsLast(const CPlvNervePos& pos)
{
    return pos._GetNeuron() != nullptr && pos._GetNeuron()->_IsLast();
}

bool PlvNervePosMoveToHead(CPlvNervePos& pos)
{
    // The central topic of the position's own container, which for a nested container is not the
    // root's central topic.
    CPlvNeuron* head = pos._GetNerve() != nullptr ? pos._GetNerve()->_GetHeadNeuron() : nullptr;
    if (head == nullptr)
        return false;
    pos._Set(pos._GetNerve(), head, 0);
    return true;
}

bool PlvNervePosChildPos(CPlvNervePos& pos, int flags)
{
    // The move runs on a copy of the topic part, so the container stays as it is and a refused
    // move changes nothing.
    CPlvNeuronPos topic = pos._GetNeuronPos();
    if (!PlvNeuronPosChildPos(topic, flags))
        return false;
    pos._SetNeuronPos(topic);
    return true;
}

bool PlvNervePosPrevNeuron(CPlvNervePos& pos, int order, int relation, bool plain)
{
    // Refusing the central topic up front holds for all relations, so a backward step cannot leave
    // the container's tree.
    if (pos._GetNeuron() == nullptr || pos._GetNeuron()->_IsHead())
        return false;
    CPlvNeuron* topic = StepTopic(pos._GetNeuron(), order, relation, plain, false);
    if (topic == nullptr)
        return false;
    // The caret end, not 0, so that going backward item by item continues from the end of the
    // topic just entered.
    pos._Set(pos._GetNerve(), topic, static_cast<int32_t>(topic->_GetCaretEnd()));
    return true;
}

// The one move here that can change the position and still answer false. A caller that needs the
// old position after a refusal must work on a copy, as PlvNervePosNext and StepCaretTopic do.
bool PlvNervePosNextNeuron(CPlvNervePos& pos, int order, int relation, bool all)
{
    CPlvNeuron* from = pos._GetNeuron();
    if (from == nullptr || (relation == PLVNERVEPOS_PARENT && from->_IsHead()))
        return false;
    CPlvNeuron* topic = StepTopic(from, order, relation, all, true);
    // This refuses the step from a main topic to its parent; without it a forward step by the
    // parent relation would end on the central topic.
    if (topic != nullptr && topic->_IsHead())
        return false;
    // Finding the container's last topic walks down the tree, so it is asked only when
    // the step found nothing: no topic follows the last one in any relation but the parent.
    if (topic == nullptr && relation != PLVNERVEPOS_PARENT && from->_IsLast())
        return false;
    // Reached with a null topic when, for example, the last sibling of a branch steps by the
    // sibling relation while later branches still follow: the container is kept, the topic becomes
    // null and the answer is false.
    pos._Set(pos._GetNerve(), topic, 0);
    return topic != nullptr;
}

bool PlvNervePosStepNext(CPlvNervePos& pos, bool withinTopic, bool all)
{
    if (!withinTopic)
        return PlvNervePosNextNeuron(pos, PLVNEURON_ORDER_PRE, PLVNERVEPOS_ORDER, all);
    // A negative index is refused before the cast, since as an unsigned number it would look like
    // a very large one. The caret end itself is a valid place, so the last step goes from caret
    // end minus 1 to the caret end.
    const int32_t index = pos._GetIndex();
    if (pos._GetNeuron() == nullptr || index < 0 || static_cast<uint32_t>(index) >= pos._GetNeuron()->_GetCaretEnd())
        return false;
    pos._Set(pos._GetNerve(), pos._GetNeuron(), index + 1);
    return true;
}

bool PlvNervePosStepPrev(CPlvNervePos& pos, bool withinTopic, bool plain)
{
    if (!withinTopic)
        return PlvNervePosPrevNeuron(pos, PLVNEURON_ORDER_PRE, PLVNERVEPOS_ORDER, plain);
    if (pos._GetNeuron() == nullptr || pos._GetIndex() <= 0)
        return false;
    pos._Set(pos._GetNerve(), pos._GetNeuron(), pos._GetIndex() - 1);
    return true;
}

bool PlvNervePosNext(CPlvNervePos& pos, int order, int relation)
{
    CPlvNeuron* topic = pos._GetNeuron();
    if (topic == nullptr)
        return false;
    // A negative index fails this test and goes on to the next topic, just as an index at the
    // caret end does.
    if (pos._GetIndex() >= 0 && static_cast<uint32_t>(pos._GetIndex()) < topic->_GetCaretEnd()) {
        pos._Set(pos._GetNerve(), topic, pos._GetIndex() + 1);
        return true;
    }
    // Steps on a copy because PlvNervePosNextNeuron can null the topic when it answers false,
    // while this move promises to keep the position.
    CPlvNervePos next = pos;
    if (!PlvNervePosNextNeuron(next, order, relation, true))
        return false;
    pos = next;
    return true;
}

bool PlvNervePosPrev(CPlvNervePos& pos, int order, int relation)
{
    if (pos._GetNeuron() == nullptr)
        return false;
    if (pos._GetIndex() > 0) {
        pos._Set(pos._GetNerve(), pos._GetNeuron(), pos._GetIndex() - 1);
        return true;
    }
    // No copy is needed here: the backward step writes the position only when it has found a
    // topic.
    return PlvNervePosPrevNeuron(pos, order, relation, true);
}

bool PlvNervePosSetLastPos(CPlvNervePos& pos, CPlvNerve* nerve, const CPlvNeuron* topic)
{
    // The new container is stored only together with a found topic, so a failed call does not
    // leave the position half moved to another container.
    CPlvNerve* at = nerve != nullptr ? nerve : pos._GetNerve();
    CPlvNeuron* last = at != nullptr ? at->_GetLastNeuron(topic) : nullptr;
    if (last == nullptr)
        return false;
    pos._Set(at, last, static_cast<int32_t>(last->_GetCaretEnd()));
    return true;
}

bool PlvHasFieldText(CPlvSomaComponent* item)
{
    // An item with a list is refused even when it has text, because that text is reached through
    // the list and not as a field text.
    if (item == nullptr || item->_GetFirstList(0) != nullptr)
        return false;
    const wchar_t* text = item->_GetText();
    return text != nullptr && *text != 0;
}

bool PlvTopicPos2SetLastPos(CPlvTopicPos2& pos, CPlvNerve* nerve, const CPlvNeuron* topic, bool preferText)
{
    CPlvNervePos& tree = pos._GetNervePos();
    // Without a container the tree part is used as it stands, and the topic argument has no
    // effect.
    if (nerve != nullptr && !PlvNervePosSetLastPos(tree, nerve, topic))
        return false;
    CPlvNeuron* at = tree._IsNull() ? nullptr : tree._GetNeuron();
    if (at == nullptr)
        return false;
    if (preferText) {
        // Runs from the caret end down to 0 with a signed index, so the loop can end below 0. When
        // no item has text, the index found before the loop is kept.
        for (int32_t index = static_cast<int32_t>(at->_GetCaretEnd()); index >= 0; --index) {
            if (CPlvTopicPos2::_GetLastTextList(at, index) != nullptr || PlvHasFieldText(at->_GetSomaAt(index))) {
                tree._Set(tree._GetNerve(), at, index);
                break;
            }
        }
    }
    // Looked up again from the final index. An item chosen for its field text has no list, so its
    // text part is cleared while the tree part still names the item.
    CPlvList* list = CPlvTopicPos2::_GetLastTextList(at, tree._GetIndex());
    if (list == nullptr)
        pos._GetListPos()._Clear();
    else {
        pos._GetListPos()._SetLastPos(list);
        pos._GetListPos()._SetCharEnd(false);
    }
    return true;
}

bool PlvNervePosIsLastNeuronPos(const CPlvNervePos& pos)
{
    const CPlvNeuron* topic = pos._GetNeuron();
    // The index is tested before the last-topic question, which walks down the tree and is thus
    // asked only at the topic's caret end.
    return topic != nullptr && pos._GetIndex() >= 0 &&
           static_cast<uint32_t>(pos._GetIndex()) >= topic->_GetCaretEnd() && topic->_IsLast();
}

bool PlvNervePosFromInstPos(CPlvNervePos& pos, CPlvRootNerve* root, const tagPLVNERVEINSTPOS& saved, bool strict)
{
    if (root == nullptr)
        return false;
    // Must come before the lookups, which rely on the links being current.
    root->_UpdateLink();
    CPlvNerve* nerve = root->_GetNerveWithInstID(saved.m_nerveUUID);
    CPlvNeuron* topic = nerve != nullptr ? nerve->_GetNeuronWithInstID(saved.m_neuronUUID) : nullptr;
    int32_t index = -1;
    // The item lookup also fills in the index. A missing item makes the whole record stale here,
    // whereas PlvNervePosFromTopicPos keeps the topic and limits the index.
    if (topic == nullptr || topic->_GetSomaWithInstID(saved.m_itemID, &index) == nullptr) {
        if (strict)
            return false;
        SetMapStart(pos, root);
        return true;
    }
    pos._Set(nerve, topic, index);
    // A strict caller gets the item's exact index even when it lies past the caret end; only the
    // lenient form pulls it back to a place where the caret can stand.
    if (!strict) {
        CPlvNeuronPos clamped = pos._GetNeuronPos();
        PlvNeuronPosClampToCaretEnd(clamped, true);
        pos._SetNeuronPos(clamped);
    }
    return true;
}

CPlvNerve* PlvNerveOfTopicPos(CPlvRootNerve* root, const tagPLVNERVEPOS& saved)
{
    root->_UpdateLink();
    CPlvNerve* nerve = root->_GetNerveWithID(static_cast<uint32_t>(saved.m_nerveID));
    // The lookup comes first, so a container that does carry the id -1 wins over the root. The
    // root must not be null; PlvNervePosFromTopicPos checks that before calling.
    return nerve == nullptr && saved.m_nerveID == -1 ? root : nerve;
}

bool PlvNervePosFromTopicPos(CPlvNervePos& pos, CPlvRootNerve* root, const tagPLVNERVEPOS& saved, bool strict)
{
    if (root == nullptr)
        return false;
    CPlvNerve* nerve = PlvNerveOfTopicPos(root, saved);
    CPlvNeuron* topic =
        nerve != nullptr ? nerve->_GetTree()._GetWithID(static_cast<uint32_t>(saved.m_neuronID)) : nullptr;
    if (topic == nullptr) {
        if (strict)
            return false;
        SetMapStart(pos, root);
        return true;
    }
    const int32_t items = topic->_GetSomaListCount();
    // The item count itself is allowed, one past the last item. With 5 items a saved index of 9
    // becomes 5 and one of -2 becomes 0; without strict, the caret end may then lower it further.
    pos._Set(nerve, topic, std::clamp(saved.m_index, 0, items));
    if (!strict) {
        CPlvNeuronPos clamped = pos._GetNeuronPos();
        PlvNeuronPosClampToCaretEnd(clamped, true);
        pos._SetNeuronPos(clamped);
    }
    return true;
}

int PlvNervePosGetCtrlPath(const CPlvNervePos& pos, CPlvNervePos* path, uint32_t flags)
{
    // Gathered innermost first in a local array, because the length is not known until the walk
    // ends. The caller's array is written only after that, so it stays untouched when the answer
    // is -1.
    CPlvNervePos chain[PLV_CTRLPATH_MAX];
    int count = 0;
    if ((flags & PLV_CTRLPATH_SELF) != 0)
        chain[count++] = pos;
    for (CPlvNervePos up = HolderOf(pos._GetNerve()); !up._IsNull(); up = HolderOf(up._GetNerve())) {
        if (count == PLV_CTRLPATH_MAX)
            return -1;
        chain[count++] = up;
    }
    // For a position P in a container held at A, itself in one held at B, the chain with the self
    // flag is P, A, B. It is handed out as B, A, P by default.
    for (int i = 0; i < count; ++i)
        path[i] = (flags & PLV_CTRLPATH_INNER_FIRST) != 0 ? chain[i] : chain[count - 1 - i];
    return count;
}

bool PlvNervePosDoAdjustingTopic(CPlvNervePos& pos, int type, const CPlvNervePos& changed, uint32_t count)
{
    // Handled before the null check, as it is the one kind that acts on a null position: it adopts
    // the changed position.
    if (type == PLVADJUST_SET_WHEN_NULL) {
        if (!pos._IsNull())
            return false;
        pos = changed;
        return true;
    }
    if (pos._IsNull())
        return false;
    CPlvNerve* nerve = pos._GetNerve();
    const bool same = nerve == changed._GetNerve();
    // True when the position's container is nested somewhere below the changed one. The root is
    // ruled out first, since no container holds it.
    const bool inside = !same && nerve->_GetRootNerve() != nerve && nerve->_IsChildOf(changed._GetNerve());
    if (type == PLVADJUST_CONTAINER_REPLACED && (same || inside)) {
        // The place inside the replaced container is given up for the control that holds it. When
        // nothing holds the changed container, this is the null position.
        pos = HolderOf(changed._GetNerve());
        return true;
    }
    if (type == PLVADJUST_CONTAINER_GONE && (same || inside)) {
        pos = CPlvNervePos();
        return true;
    }
    if (same)
        return AdjustInNerve(pos, type, changed, count);
    // Items inserted further out need no repair: the position names its own container, topic and
    // item, and none of them shifts with an index in an outer topic.
    if (!inside || type == PLVADJUST_ITEMS_INSERTED)
        return false;
    // Nested deeper: repair the entry of the path that lies in the changed container.
    CPlvNervePos path[PLV_CTRLPATH_MAX];
    // The position itself is left out of the path because it does not lie in the changed
    // container. A chain that is too long gives -1, so the loop does not run and the position is
    // kept.
    const int length = PlvNervePosGetCtrlPath(pos, path, PLV_CTRLPATH_INNER_FIRST);
    for (int i = 0; i < length; ++i) {
        CPlvNervePos& entry = path[i];
        if (entry._GetNerve() != changed._GetNerve())
            continue;
        // A deleted topic matters when the entry's topic is in the deleted branch; the entry then
        // moves to a neighbour or the parent. For the other kinds the entry must name exactly the
        // changed topic and index.
        if (type == PLVADJUST_TOPIC_DELETED || type == PLVADJUST_TOPIC_REMOVED) {
            if (!AdjustInNerve(entry, type, changed, count))
                return false;
        } else if (entry._GetNeuron() != changed._GetNeuron() || entry._GetIndex() != changed._GetIndex()) {
            return false;
        }
        // The nested place is lost with what held it, so the position moves out into the changed
        // container.
        pos = (type == PLVADJUST_TOPIC_DELETED || type == PLVADJUST_TOPIC_REMOVED) ? entry : changed;
        return true;
    }
    return false;
}

// ---- Text and caret positions ---------------------------------------------------------------------

namespace {

// The paragraph a record names, or null.
CKwzPara* RecordPara(CPlvList* list, uint32_t paraNum)
{
    return list != nullptr ? list->_GetParaWithNum(paraNum) : nullptr;
}

// The rule of both record forms once the list is looked up (null: gone).
bool ResolveTextRecord(CPlvListPos& pos, CPlvRootNerve* root, CPlvList* list, uint32_t paraNum, uint32_t recordIndex,
                       uint32_t flags)
{
    // A null list gives a null paragraph, so a lost list and a lost paragraph take the same path
    // below.
    CKwzPara* para = RecordPara(list, paraNum);
    const bool exact = (flags & PLVTEXTPOS_EXACT) != 0;
    if (para == nullptr) {
        if (exact)
            return false;
        // The lenient fallback needs the main text to have a paragraph; otherwise there is no
        // place for a caret and the position is left alone.
        CPlvNeuron* head = root->_GetHeadNeuron();
        CPlvList* main = head != nullptr ? head->_GetMainTextList() : nullptr;
        if (main == nullptr || main->_GetHeadPara() == nullptr)
            return false;
        pos._SetCaretBegin(main, true);
        return true;
    }
    const uint32_t count = para->_GetCharCount();
    // A paragraph of 10 cells allows index 9, or 10 with the end flag. An empty one allows only 0,
    // and the test for 0 keeps the unsigned subtraction from wrapping.
    const uint32_t limit = (flags & PLVTEXTPOS_END) != 0 ? count : (count > 0 ? count - 1 : 0);
    const uint32_t index = std::min(recordIndex, limit);
    if (exact) {
        pos._Set(list, para, index);
        return true;
    }
    // Whole characters from the buffer begin, so that the index never lands inside a
    // control's cells, then on to a caret stop.
    uint32_t at = para->_GetBufBegin();
    // If the characters begin at 0, 1 and 9, a recorded index of 3 walks 0, 1, 9 and stops at 9,
    // the first boundary not before it.
    while (at < index)
        at = para->_GetNextPos(at);
    // Rounding up can run past the limit, so the result is cut back to it before the caret is
    // adjusted.
    pos._Set(list, para, std::min(at, limit));
    pos._AdjustCaretPos(true);
    return true;
}

}  // namespace

bool PlvListPosFromTextPos(CPlvListPos& pos, CPlvRootNerve* root, const tagPLVTEXTPOS& record, uint32_t flags)
{
    if (root == nullptr)
        return false;
    // With this flag only the list ids are refreshed for the whole map, and the paragraph data
    // just for the list that is found. That must happen before the paragraph is looked up by
    // number.
    const bool ownList = (flags & PLVTEXTPOS_OWN_LIST) != 0;
    if (ownList)
        root->_UpdateListIDs();
    else
        root->_UpdateLink();
    CPlvList* list = record.m_listID != -1 ? root->_GetListWithID(static_cast<uint32_t>(record.m_listID)) : nullptr;
    if (ownList && list != nullptr)
        list->_UpdateParaInfo();
    return ResolveTextRecord(pos, root, list, record.m_paraNum, record.m_index, flags);
}

bool PlvListPosFromUUIDPos(CPlvListPos& pos, CPlvRootNerve* root, const PLVTEXTUUIDPOS& record, uint32_t flags)
{
    if (root == nullptr)
        return false;
    root->_UpdateLink();
    // The own-list flag has no effect in this form, as the full link update is made in any case.
    return ResolveTextRecord(pos, root, root->_GetListWithUUID(record.m_listUUID), record.m_paraNum, record.m_index,
                             flags);
}

bool PlvTextPosToUUIDPos(CPlvRootNerve* root, const tagPLVTEXTPOS& record, PLVTEXTUUIDPOS& out)
{
    if (root == nullptr || record.m_listID == -1)
        return false;
    root->_UpdateLink();
    CPlvList* list = root->_GetListWithID(static_cast<uint32_t>(record.m_listID));
    CKwzPara* para = RecordPara(list, record.m_paraNum);
    // A paragraph that was found implies a list, so the list needs no check of its own below. The
    // output record is untouched when the answer is false.
    if (para == nullptr)
        return false;
    out.m_listUUID = list->_GetListUUID();
    out.m_paraNum = record.m_paraNum;
    // The limit is the full cell count, one more than PlvListPosFromTextPos allows without the end
    // flag, so a record at the paragraph's end keeps its place.
    out.m_index = std::min(record.m_index, para->_GetCharCount());
    out.m_flags = record.m_flags;
    return true;
}

bool PlvUUIDPosToTextPos(CPlvRootNerve* root, const PLVTEXTUUIDPOS& record, tagPLVTEXTPOS& out)
{
    if (root == nullptr)
        return false;
    root->_UpdateLink();
    CPlvList* list = root->_GetListWithUUID(record.m_listUUID);
    CKwzPara* para = RecordPara(list, record.m_paraNum);
    if (para == nullptr)
        return false;
    out.m_listID = static_cast<int32_t>(list->_GetListID());
    out.m_paraNum = record.m_paraNum;
    out.m_index = std::min(record.m_index, para->_GetCharCount());
    return true;
}

bool PlvListPos2FromTextPos(CPlvListPos2& pos, CPlvRootNerve* root, const tagPLVTEXTPOS& record, uint32_t flags)
{
    if (!PlvListPosFromTextPos(pos, root, record, flags))
        return false;
    // Set after the position is resolved and only on success. It is applied as well when a stale
    // record fell back to the main text.
    pos._SetCharEnd((record.m_flags & CPlvListPos2::kCharEnd) != 0);
    return true;
}

void PlvTopicPos2AdjustNervePos(CPlvTopicPos2& caret)
{
    CPlvNervePos& nerve = caret._GetNervePos();
    CPlvList* list = caret._GetListPos()._GetList();
    if (list == nullptr) {
        if (nerve._IsNull())
            return;
        CPlvNeuronPos pos = nerve._GetNeuronPos();
        PlvNeuronPosClampToCaretEnd(pos, true);
        nerve._SetNeuronPos(pos);
        return;
    }
    CPlvCtrl* ctrl = list->_GetParentCtrl();
    CPlvNeuron* topic = ctrl != nullptr ? ctrl->_GetOwnerNeuron() : nullptr;
    // A tree part that already names the topic keeps its item index, even if the text belongs to
    // another item of that topic. Text whose control has no owning topic leaves the tree part as
    // it was.
    if (topic == nullptr || (!nerve._IsNull() && topic == nerve._GetNeuron()))
        return;
    const int32_t index = topic->_FindSomaComponentPos(ctrl->_GetOwnerSoma());
    nerve._Set(topic->_GetParentNerve(), topic, index > 0 ? index : 0);
}

// ---- Topic caret moves ----------------------------------------------------------------------------

namespace {

// Runs a tree move on the caret's topic part; on success the text caret goes to the
// start of the new topic's (or designated item's) text.
template <class Move>
bool MoveCaretTopic(CPlvTopicPos2& pos, Move move)
{
    // The move works on a copy and the tree part is stored before the text caret is placed,
    // because _SetCaretBeginList takes no argument and has only the caret's own state to go by. A
    // refused move leaves both parts unchanged.
    CPlvNeuronPos at = pos._GetNervePos()._GetNeuronPos();
    if (at._GetNeuron() == nullptr || !move(at))
        return false;
    pos._GetNervePos()._SetNeuronPos(at);
    pos._SetCaretBeginList();
    return true;
}

// The first or last sibling, passing hidden ones on toward the topic itself (a hidden
// topic is never where the caret lands while a shown sibling is left).
bool SiblingEdge(CPlvNeuronPos& at, bool first)
{
    if (!(first ? PlvNeuronPosSiblingBeginPos(at) : PlvNeuronPosSiblingEndPos(at)))
        return false;
    // With siblings A (hidden), B and C, the first edge is A and the caret lands on B. If no
    // sibling is shown, the inward step is refused, and the hidden edge stays the answer with
    // true.
    if (IsHidden(at._GetNeuron()))
        first ? PlvNeuronPosSiblingNextPos(at) : PlvNeuronPosSiblingPrevPos(at);
    return true;
}

bool StepCaretTopic(CPlvTopicPos2& pos, bool forward)
{
    // A copy is needed since a refused forward step can null the topic. The last argument is
    // false, so topics hidden by a collapsed one are passed over.
    CPlvNervePos at = pos._GetNervePos();
    if (!(forward ? PlvNervePosStepNext(at, false, false) : PlvNervePosStepPrev(at, false, false)))
        return false;
    pos._GetNervePos() = at;
    pos._SetCaretBeginList();
    return true;
}

}  // namespace

bool PlvTopicPos2CaretCentral(CPlvTopicPos2& pos)
{
    CPlvNervePos at = pos._GetNervePos();
    if (!PlvNervePosMoveToHead(at))
        return false;
    pos._GetNervePos() = at;
    pos._SetCaretBeginList();
    return true;
}

bool PlvTopicPos2CaretParent(CPlvTopicPos2& pos)
{
    return MoveCaretTopic(pos, [](CPlvNeuronPos& at) { return PlvNeuronPosParentPos(at); });
}

bool PlvTopicPos2CaretChild(CPlvTopicPos2& pos, int selector)
{
    // Flag 1 would take hidden children; the caret never lands on one.
    return MoveCaretTopic(pos, [selector](CPlvNeuronPos& at) { return PlvNeuronPosChildPos(at, selector & ~1); });
}

bool PlvTopicPos2CaretSiblingPrev(CPlvTopicPos2& pos)
{
    // A lambda is needed because the move has a second parameter: its default, which passes hidden
    // topics, applies only in a direct call.
    return MoveCaretTopic(pos, [](CPlvNeuronPos& at) { return PlvNeuronPosSiblingPrevPos(at); });
}

bool PlvTopicPos2CaretSiblingNextLevel(CPlvTopicPos2& pos)
{
    return MoveCaretTopic(pos, [](CPlvNeuronPos& at) { return PlvNeuronPosSiblingNextPosLevel(at); });
}

bool PlvTopicPos2CaretSiblingPrevLevel(CPlvTopicPos2& pos)
{
    return MoveCaretTopic(pos, [](CPlvNeuronPos& at) { return PlvNeuronPosSiblingPrevPosLevel(at); });
}

bool PlvTopicPos2CaretSiblingBegin(CPlvTopicPos2& pos)
{
    return MoveCaretTopic(pos, [](CPlvNeuronPos& at) { return SiblingEdge(at, true); });
}

bool PlvTopicPos2CaretSiblingEnd(CPlvTopicPos2& pos)
{
    return MoveCaretTopic(pos, [](CPlvNeuronPos& at) { return SiblingEdge(at, false); });
}

bool PlvTopicPos2CaretPrev(CPlvTopicPos2& pos)
{
    return StepCaretTopic(pos, false);
}

bool PlvTopicPos2CaretNext(CPlvTopicPos2& pos)
{
    return StepCaretTopic(pos, true);
}
