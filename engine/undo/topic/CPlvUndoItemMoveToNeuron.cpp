// Undoing and redoing topic moves.
#include "engine/undo/topic/CPlvUndoItemMoveToNeuron.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/topic/CPlvTopicGuidIndex.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

namespace {

// The move types a topic goes back to its old place with.
constexpr int32_t kFirstChild = 0;
// Used when the topic was first among its siblings: the anchor is the sibling that followed it.
constexpr int32_t kBefore = 2;
// The preferred form: the anchor is the sibling that stood just before the topic.
constexpr int32_t kAfter = 3;

// Whether setting the kind takes the topic into or out of floating, which the move must
// know to place it among the central topic's children.
bool FloatingChanges(uint32_t from, uint32_t to)
{
    // Only a change with floating on exactly one side counts: callout to floating is true, while
    // floating to floating is false.
    return from != to && (from == PLVNEURON_KIND_FLOATING || to == PLVNEURON_KIND_FLOATING);
}

}  // namespace

// Must run before the move, as it reads the old place from the topic's present neighbours. Among
// siblings A, B, C, moving B records "after A", moving A records "before B", and an only child
// records its parent.
bool CPlvUndoItemMoveToNeuron::_Init(IPlvMarker* marker, CPlvNeuron* target, CPlvNeuron* moved, int type, int newKind)
{
    CPlvNerve* nerve = moved != nullptr ? moved->_GetParentNerve() : nullptr;
    if (marker == nullptr || target == nullptr || nerve == nullptr)
        return false;
    PLVMOVETOTOPICITEM record;
    if (CPlvNeuron* previous = nerve->_GetSiblingPrevNeuron(moved)) {
        record.oldRelation = kAfter;
        record.oldAnchor = previous->_GetInstUUID();
    } else if (CPlvNeuron* next = nerve->_GetSiblingNextNeuron(moved)) {
        record.oldRelation = kBefore;
        record.oldAnchor = next->_GetInstUUID();
    } else if (CPlvNeuron* parent = moved->_GetParentNeuron()) {
        record.oldRelation = kFirstChild;
        record.oldAnchor = parent->_GetInstUUID();
    } else {
        // With no sibling and no parent there is nothing to name the old place by, so no item can
        // be made.
        return false;
    }
    // Brings the numbers up to date before the place is saved by number.
    if (CPlvRootNerve* root = nerve->_GetRootNerve())
        root->_UpdateLink();
    _GetNervePos() = PlvUndoNervePosRecord(CPlvNervePos(nerve, moved, 0));
    record.relation = type;
    // A value of -1 means the move leaves the kind alone; undo and redo then do not set it either.
    record.newKind = newKind;
    record.target = target->_GetInstUUID();
    record.moved = moved->_GetInstUUID();
    record.oldKind = static_cast<int32_t>(moved->_GetKindNeuron());
    record.oldMasterInfo = moved->_GetTopicMasterInfo();
    // Only a callout's catalog is recorded. UndoRecord skips a catalog of -1.
    if (moved->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT)
        record.oldCatalog = static_cast<int32_t>(moved->_GetNeuronCatalog());
    record.oldGrowthDir = moved->_GetGrowthDir();
    m_records.push_back(record);
    return true;
}

// Moves the topic back beside its old anchor and then restores its own settings. Both topics are
// looked up before anything is changed, so a missing one leaves the map as it was.
bool CPlvUndoItemMoveToNeuron::UndoRecord(IPlvMarker* marker, CPlvNerve* nerve, const PLVMOVETOTOPICITEM& record)
{
    CPlvNeuron* anchor = PlvUndoFindTopic(marker, nerve, record.oldAnchor);
    CPlvNeuron* topic = PlvUndoFindTopic(marker, nerve, record.moved);
    if (anchor == nullptr || topic == nullptr)
        return false;
    // Kept so that a refused move can be rolled back to the kind the topic has now.
    const uint32_t kind = topic->_GetKindNeuron();
    bool floating = false;
    if (record.newKind != -1) {
        // Compared before the kind is set; afterwards the two would be equal and a change of
        // floating would go unseen.
        floating = FloatingChanges(kind, static_cast<uint32_t>(record.oldKind));
        topic->_SetKindNeuron(static_cast<uint32_t>(record.oldKind));
    }
    if (!nerve->_MoveNeuron(nerve->_GetRootNerveCtx(), anchor, topic, record.oldRelation, floating)) {
        // The topic stays where it is, with the kind that fits there.
        topic->_SetKindNeuron(kind);
        return false;
    }
    // The move gave the branch's topics the masters of their levels again, which takes
    // their text boxes back to their own sizes: the whole branch is laid out anew.
    marker->_InvalidateTopics(topic, -1);
    if (record.oldCatalog != -1)
        topic->_SetNeuronCatalog(static_cast<uint32_t>(record.oldCatalog));
    // Restored after the move, because the move gives the branch the masters of its new level and
    // would replace the recorded one.
    topic->_SetGrowthDir(record.oldGrowthDir);
    topic->_SetTopicMasterInfo(record.oldMasterInfo);
    return true;
}

// Repeats the move towards the recorded target. Unlike undo it writes no master, catalog or growth
// direction afterwards: what the move itself gives is kept.
bool CPlvUndoItemMoveToNeuron::RedoRecord(IPlvMarker* marker, CPlvNerve* nerve, const PLVMOVETOTOPICITEM& record)
{
    CPlvNeuron* target = PlvUndoFindTopic(marker, nerve, record.target);
    CPlvNeuron* topic = PlvUndoFindTopic(marker, nerve, record.moved);
    if (target == nullptr || topic == nullptr)
        return false;
    const uint32_t kind = topic->_GetKindNeuron();
    bool floating = false;
    if (record.newKind != -1) {
        floating = FloatingChanges(kind, static_cast<uint32_t>(record.newKind));
        topic->_SetKindNeuron(static_cast<uint32_t>(record.newKind));
    }
    // The new kind is already set at this point, so a refused move has to put the earlier one
    // back.
    if (!nerve->_MoveNeuron(nerve->_GetRootNerveCtx(), target, topic, record.relation, floating)) {
        topic->_SetKindNeuron(kind);
        return false;
    }
    // The moved branch changes masters on redo as well, so all of it needs a new layout.
    marker->_InvalidateTopics(topic, -1);
    return true;
}

bool CPlvUndoItemMoveToNeuron::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    CPlvNerve* nerve = caret != nullptr ? caret->_GetNervePos()._GetNerve() : nullptr;
    if (nerve == nullptr)
        return false;
    // The first record that fails ends either loop, and its result is what the caller gets.
    bool done = true;
    if (undo) {
        // Each anchor is right only for the map as it stood at that move. From A, B, C, moving B
        // and then C away records "after A" twice. Undoing C first gives A, C and then A, B, C;
        // the other order would give A, C, B.
        for (auto it = m_records.rbegin(); done && it != m_records.rend(); ++it)
            done = UndoRecord(marker, nerve, *it);
    } else {
        for (auto it = m_records.begin(); done && it != m_records.end(); ++it)
            done = RedoRecord(marker, nerve, *it);
    }
    // Done after a failure too, since the records before it may already have moved topics.
    if (CPlvRootNerve* root = nerve->_GetRootNerve())
        root->_UpdateLink();
    return done;
}

bool CPlvUndoItemMoveToNeuron::_MergeItem(IPlvSheet*, IPlvUndoItem* newer)
{
    auto* other = newer != nullptr && newer->GetTypeCode() == PLVUNDO_MOVETONEURON
                      ? dynamic_cast<CPlvUndoItemMoveToNeuron*>(newer)
                      : nullptr;
    if (other == nullptr)
        return false;
    // The newer moves go at the end, keeping the list in the order the moves were made, as the
    // backward and forward walks require. The saved place stays that of this older item.
    m_records.insert(m_records.end(), other->m_records.begin(), other->m_records.end());
    return true;
}

bool CPlvUndoItemMoveToNeuron::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_MOVE_TO_NEURON", buffer, capacity);
}
