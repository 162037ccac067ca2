// What makes pasted copies consistent among themselves: relationships re-targeted to the
// copies of their end topics, callout topics cloned with the topics that own them, and
// outline numbering shapes duplicated for copied outline topics.
#include <utility>
#include <vector>

#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/nerve/CCoEditInsertTopic.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/nerve/PLVPASTERUN.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {
bool IsNull(const _GUID& guid)
{
    return PlvIsEqualGUID(guid, _GUID{});
}

// The creation set of a callout item; its parameter type of an unsigned 32-bit value.
constexpr uint16_t kTypeUInt32 = 9;
// Last-error code of an undo step that cannot be made.
constexpr uint32_t kErrorCreate = 2;

// An item id a copy cannot keep: none given (low 30 bits 0) or a temporary one (bit 31).
bool NeedsNewID(uint32_t id)
{
    // Either test alone is enough: 0x40000000 needs a new id because its low 30 bits are 0,
    // 0x80000005 because bit 31 is set, while 0x00000005 is kept.
    return (id & 0x3FFFFFFF) == 0 || (id & 0x80000000) != 0;
}

// The next item of the kind at or after the cursor, the cursor moved past it.
CPlvSomaComponent* NextOfKind(CPlvNeuron* topic, uint32_t kind, int32_t& cursor)
{
    // Returns null once _GetSomaAt runs out of items, which ends the callers' loops. For items of
    // kinds [A, B, A] and kind A, the calls return index 0 (cursor 1), index 2 (cursor 3), then
    // null. The cursor moves before the kind test, so a later call can't return the same item
    // again.
    for (CPlvSomaComponent* item = topic->_GetSomaAt(cursor); item != nullptr; item = topic->_GetSomaAt(cursor)) {
        ++cursor;
        if (item->_GetCtrlID() == kind)
            return item;
    }
    return nullptr;
}

CPlvSomaRelationship* AsRelationship(CPlvSomaComponent* item)
{
    // The cast is unchecked, so the item must already have been picked by its relationship kind,
    // as NextOfKind does. Null passes through, letting the result serve as a loop condition.
    return item != nullptr ? static_cast<CPlvSomaRelationship*>(item->_GetSoma()) : nullptr;
}

CPlvSomaCallout* AsCallout(CPlvSomaComponent* item)
{
    return item != nullptr ? static_cast<CPlvSomaCallout*>(item->_GetSoma()) : nullptr;
}
}  // namespace

// ---- Relationships ------------------------------------------------------------------------

void CPlvNerve::_CollectBranchRelationships(PLVPASTERUN& run, const CPlvNeuronTreeType::node_type* node)
{
    // Pre-order over the branch, with a stack of (node, next child).
    std::vector<std::pair<const CPlvNeuronTreeType::node_type*, std::size_t>> stack;
    // A null copy switches _CopyRelationships to collecting: it only records the branch's
    // relationships in run.relations, so that later calls with real copies can find them. The top
    // node is handled here because the loop visits only children.
    _CopyRelationships(run, *node->get(), nullptr);
    stack.emplace_back(node, 0);
    while (!stack.empty()) {
        auto& [parent, next] = stack.back();
        if (next == parent->size()) {
            stack.pop_back();
            continue;
        }
        // The child is fetched and next advanced before any emplace_back. Growing the vector can
        // move its elements, so parent and next must not be used after the push; they are bound
        // afresh on each pass.
        const CPlvNeuronTreeType::node_type* child = parent->child_at(next++);
        _CopyRelationships(run, *child->get(), nullptr);
        if (!child->empty())
            stack.emplace_back(child, 0);
    }
}

// Works in two modes. With a null copy it records each relationship of the source along with the
// UUID of its end topic. With a copy it pairs the n-th relationship of the source with the n-th of
// the copy and re-targets it through the recorded entries, so collecting has to come first.
void CPlvNerve::_CopyRelationships(PLVPASTERUN& run, CPlvNeuron* source, CPlvNeuron* copy)
{
    if (run.relations == nullptr)
        return;
    // Must come before the early return below: a topic that holds no relationship itself can still
    // be the end of relationships held by other topics.
    if (copy != nullptr)
        _RetargetRelationshipEnds(run, source, copy);
    // An empty list means nothing was collected and no copy needs work, but while collecting the
    // list starts out empty, so that test applies only when there is a copy.
    if (source->_GetSomaCount(PLVCTRLID_RELATIONSHIP) == 0 || (copy != nullptr && run.relations->empty()))
        return;
    // Source and copy have separate cursors because items of other kinds may place the matching
    // relationships at different positions.
    int32_t sourceCursor = 0;
    int32_t copyCursor = 0;
    while (CPlvSomaRelationship* item = AsRelationship(NextOfKind(source, PLVCTRLID_RELATIONSHIP, sourceCursor))) {
        if (copy == nullptr) {
            COPYRELATIONSHIPITEM entry;
            entry._Init(item, nullptr, item->_GetEndNeuronUUID());
            run.relations->push_back(entry);
            continue;
        }
        CPlvSomaRelationship* made = AsRelationship(NextOfKind(copy, PLVCTRLID_RELATIONSHIP, copyCursor));
        if (made == nullptr)
            return;
        // A relationship that was not collected has no entry, and its copy is left as it is.
        COPYRELATIONSHIPITEM* entry = run.FindSource(item);
        if (entry == nullptr)
            continue;
        // Only the first copy made of a relationship gets its end and id here. If the end topic
        // was copied earlier, its copy is already in m_endCopy; otherwise
        // _RetargetRelationshipEnds sets the end once that topic is copied.
        if (entry->m_copy == nullptr) {
            if (entry->m_endCopy != nullptr)
                made->_SetEndNeuronUUID(entry->m_endCopy->_GetInstUUID());
            if (NeedsNewID(made->_GetItemID()))
                made->_SetItemID(PlvGenerateID());
        }
        entry->m_copy = made;
        // A copy dragged elsewhere keeps no end outside the copied branch; an end inside
        // it is set when that topic's copy is made.
        if (run.PasteMode() == 1 && entry->m_endCopy == nullptr)
            made->_SetEndNeuronUUID(_GUID{});
    }
}

// Handles a topic that is the end of collected relationships. Together with _CopyRelationships it
// covers both orders: end topic copied first leaves m_endCopy for the relationship to read,
// relationship copied first leaves m_copy to be updated here.
void CPlvNerve::_RetargetRelationshipEnds(PLVPASTERUN& run, CPlvNeuron* source, CPlvNeuron* copy)
{
    if (run.relations->empty())
        return;
    const std::vector<std::size_t>* ends = run.FindEnds(source->_GetInstUUID());
    if (ends == nullptr)
        return;
    // FindEnds gives indexes into run.relations of entries sharing this end topic, so the first
    // entry tells whether the topic already has a copy.
    COPYRELATIONSHIPITEM& first = (*run.relations)[ends->front()];
    // Only the first copy of an end topic gets a new UUID and becomes the target. If the same
    // topic is copied again, the relationships still point at the first copy.
    if (first.m_endCopy == nullptr) {
        copy->_SetInstUUID(PlvCreateGUID());
        first.m_endCopy = copy;
    }
    const _GUID endUUID = first.m_endCopy->_GetInstUUID();
    for (std::size_t index : *ends) {
        COPYRELATIONSHIPITEM& entry = (*run.relations)[index];
        if (entry.m_endCopy == nullptr)
            entry.m_endCopy = first.m_endCopy;
        // With entries 2 and 5 ending at this topic and only 2 copied so far, 2 gets the new end
        // UUID now, while 5 has just m_endCopy set and picks it up when its own copy is made.
        if (entry.m_copy != nullptr)
            entry.m_copy->_SetEndNeuronUUID(endUUID);
    }
}

// ---- Callouts -------------------------------------------------------------------------------

void CPlvNerve::_CopyCallouts(PLVPASTERUN& run, CPlvNeuron* source, CPlvNeuron* copy, uint32_t options,
                              std::vector<COPYNEURON>* copies)
{
    // Pairs the callout items of source and copy by order, as _CopyRelationships does, and gives
    // each copied item a callout topic of its own. It stops at the first item without a partner or
    // whose topic can't be made.
    if (source->_GetSomaCount(PLVCTRLID_CALLOUT) == 0)
        return;
    int32_t sourceCursor = 0;
    int32_t copyCursor = 0;
    CPlvNeuron* prev = nullptr;
    while (CPlvSomaCallout* item = AsCallout(NextOfKind(source, PLVCTRLID_CALLOUT, sourceCursor))) {
        CPlvSomaCallout* made = AsCallout(NextOfKind(copy, PLVCTRLID_CALLOUT, copyCursor));
        if (made == nullptr)
            return;
        // The copied item's UUID is passed before it is replaced below, since _PasteCalloutNeuron
        // uses it to look for a topic already present in the target root.
        CPlvNeuron* callout = _PasteCalloutNeuron(run, item, made->_GetCalloutUUID(), prev, options, copies);
        if (callout == nullptr)
            return;
        // The next callout topic is inserted relative to this one; only the first is placed
        // against the head topic.
        prev = callout;
        // The topic gets its new UUID first and the copied item then takes the same value, so the
        // two name each other. Setting only one would break the link.
        callout->_SetInstUUID(PlvCreateGUID());
        made->_SetCalloutUUID(callout->_GetInstUUID());
        callout->_SetRootCalloutLink(made);
        callout->_SetKindNeuron(PLVNEURON_KIND_CALLOUT);
        // Connect type 1 means the callout is tied to an item of its topic by id, which has to be
        // switched to that item's copy.
        if (item->_GetConnectType() == 1)
            _RetargetCalloutConnect(run, source->_GetInstUUID(), item->_GetConnectSomaInstID(), made);
    }
}

CPlvNeuron* CPlvNerve::_PasteCalloutNeuron(PLVPASTERUN& run, CPlvSoma* callout, const _GUID& copyUUID, CPlvNeuron* prev,
                                           uint32_t options, std::vector<COPYNEURON>* copies)
{
    // Returns the callout topic for a copied item: one already found in the target root if it is
    // not the original, otherwise a clone inserted with its child topics. Null means no topic
    // could be provided.
    CPlvNeuron* original = static_cast<CPlvSomaCallout*>(callout)->_GetCalloutNeuron();
    CPlvRootNerve* root = run.ctx != nullptr ? run.ctx->_GetRootNerve() : nullptr;
    CPlvNeuron* found = root != nullptr ? root->_GetNeuronWithInstID(copyUUID) : nullptr;
    // The source's own callout topic stays with the source's callout item.
    if (found != nullptr && found != original)
        return found;
    // The original is looked up in the tree of its own root, which need not be the root of this
    // nerve. Its node there supplies the children to copy.
    CPlvNerve* sourceNerve = callout->_GetParentNeuron()->_GetParentNerve();
    CPlvRootNerve* sourceRoot = sourceNerve != nullptr ? sourceNerve->_GetRootNerve() : nullptr;
    const CPlvNeuronTreeType::node_type* node =
        original != nullptr && sourceRoot != nullptr ? sourceRoot->_GetTree()._FindNode(original) : nullptr;
    if (node == nullptr)
        return nullptr;
    CPlvCtrl* ctrl = original->_Clone(run.ctx);
    CPlvNeuron* clone = ctrl != nullptr ? ctrl->_GetOwnerNeuron() : nullptr;
    // A clone without an owner topic is unusable, so the control is deleted here; deleting null is
    // harmless.
    if (clone == nullptr) {
        delete ctrl;
        return nullptr;
    }
    clone->_SetParentNerve(this);
    CCoEditInsertTopic* record = nullptr;
    // The clone is not in the tree yet at this point, so on failure it is released and deleted
    // here.
    if (!_AddCopyNeuron(copies, clone, original, &record)) {
        clone->_ReleaseCtrl(run.ctx);
        delete clone;
        return nullptr;
    }
    original->_SetRepeatClone(true);
    CPlvNeuron* base = prev != nullptr ? prev : _GetHeadNeuron();
    const int place = prev != nullptr ? 3 : 1;
    // copies is dereferenced only when _AddCopyNeuron handed back a record. The record stores the
    // same base and place that _InsertCopy uses next.
    if (record != nullptr && base != nullptr) {
        copies->back().m_base = base;
        record->SetBaseNeuronInstUUID(base->_GetInstUUID(), place);
    }
    if (!_InsertCopy(run.ctx, base, clone, place))
        return nullptr;
    // Children go in after the clone itself has been inserted under its base. Their copies are
    // listed only for a whole-map paste.
    if (!node->empty() && !_PasteChildNeurons(run, clone, nullptr, node, options, nullptr,
                                              (options & PLVPASTE_WHOLE_MAP) != 0 ? copies : nullptr))
        return nullptr;
    return clone;
}

void CPlvNerve::_RetargetCalloutConnect(PLVPASTERUN& run, const _GUID& owner, uint32_t itemID,
                                        CPlvCalloutConnect* callout)
{
    // Finds the entry by owner topic UUID and item id, then points the callout at the
    // relationship's copy. If that copy doesn't exist yet, only the callout is noted in the entry.
    if (run.relations == nullptr || run.relations->empty())
        return;
    COPYRELATIONSHIPITEM* entry = run.FindSourceItem(owner, itemID);
    if (entry == nullptr)
        return;
    if (entry->m_callout == nullptr)
        entry->m_callout = callout;
    if (entry->m_copy == nullptr)
        return;
    CPlvNeuron* topic = entry->m_copy->_GetParentNeuron();
    const uint32_t copyID = entry->m_copy->_GetItemID();
    // The callout refers to the topic by UUID, so a topic without one is given one before it is
    // referred to.
    if (IsNull(topic->_GetInstUUID())) {
        topic->_SetInstUUID(PlvCreateGUID());
        int32_t cursor = 0;
        while (CPlvSomaCallout* item = AsCallout(NextOfKind(topic, PLVCTRLID_CALLOUT, cursor))) {
            item->_SetConnectNeuronUUID(topic->_GetInstUUID());
            if (item->_GetConnectType() == 1)
                item->_SetConnectSomaInstID(copyID);
        }
    }
    entry->m_callout->_SetConnectNeuronUUID(topic->_GetInstUUID());
    entry->m_callout->_SetConnectSomaInstID(copyID);
}

bool CPlvNerve::_AttachCalloutToSoma(CPlvRootNerveCtx* ctx, CPlvNeuron* callout, CPlvSomaComponent* item)
{
    // A null item gives kind 0, which the kind test below rejects along with every kind other than
    // relationship and boundary.
    const uint32_t kind = item != nullptr ? item->_GetCtrlID() : 0;
    CPlvSoma* soma = item != nullptr ? item->_GetSoma() : nullptr;
    CPlvNeuron* owner = soma != nullptr ? soma->_GetParentNeuron() : nullptr;
    if ((kind != PLVCTRLID_RELATIONSHIP && kind != PLVCTRLID_BOUNDARY) || owner == nullptr || callout == nullptr)
        return false;
    // The parameter set names the callout topic by UUID, so it must have one before the set is
    // filled.
    if (IsNull(callout->_GetInstUUID()))
        callout->_SetInstUUID(PlvCreateGUID());
    // A boundary is named by no topic and no id: its callouts comment on the boundary of
    // the topic that holds them.
    const bool relationship = kind == PLVCTRLID_RELATIONSHIP;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CALLOUT), false);
    set.SetGUID(PLVCALLOUT_ITEM_NEURON, callout->_GetInstUUID());
    set.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, relationship ? owner->_GetInstUUID() : _GUID{});
    set.SetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA, kTypeUInt32, relationship ? item->_GetItemID() : 0);
    // The new item goes at the index given by the item count. If that is 3, slot 3 is prepared,
    // the item is inserted there, and slot 3 is detached again if the insert fails.
    const int32_t index = owner->_GetSomaCount(0);
    if (!_PrepareSomaInsert(owner, index, 1))
        return false;
    CPlvSomaComponent* added = owner->_InsertSoma(index, PLVCTRLID_CALLOUT, set.GetInterface(), true, nullptr);
    if (added == nullptr) {
        owner->_DetachSomas(index, 1, false);
        return false;
    }
    return _RecordInsertedSoma(ctx, owner, added, set);
}

bool CPlvNerve::_RecordInsertedSoma(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, CPlvSomaComponent* item,
                                    CKwzParameterSet& set)
{
    IPlvSheetMap* sheet = ctx != nullptr ? ctx->_GetSheet() : nullptr;
    IPlvMarkerCore* marker = sheet != nullptr ? sheet->_GetMarker() : nullptr;
    IPlvUndoManager* undo = marker != nullptr ? marker->_GetUndoManager() : nullptr;
    // Without an undo manager there is nothing to record, and the insert counts as successful.
    if (undo == nullptr)
        return true;
    IPlvUndoItemInsertSoma* step =
        PlvSomaUndoMaker::Get().newInsertSoma != nullptr ? PlvSomaUndoMaker::Get().newInsertSoma() : nullptr;
    if (step == nullptr) {
        undo->TrimSteps(-1);
        _IntSetLastError(kErrorCreate);
        return false;
    }
    step->AddRef();
    // The id has to be final before _Init, because the undo step is given it and would otherwise
    // hold an id the item no longer has.
    if (NeedsNewID(item->_GetItemID()))
        item->_SetItemID(PlvGenerateID());
    const CPlvNervePos position(this, topic, topic->_FindSomaComponentPos(item));
    if (!step->_Init(marker->_AsMarker(), position, item->_GetCtrlID(), set.GetInterface(), item->_GetItemID(), 0,
                     false)) {
        undo->TrimSteps(-1);
        step->Release();
        return false;
    }
    return undo->AddItem(step);
}

void CPlvNerve::_ClearCalloutRepeatClone(const CPlvNeuronTreeType::node_type* node)
{
    // Looks at direct children only and stops at the first one of topic kind, so just the callout
    // topics ahead of it have the flag cleared.
    for (std::size_t i = 0; i < node->size(); ++i) {
        CPlvNeuron* child = *node->child_at(i)->get();
        const uint32_t kind = child->_GetKindNeuron();
        if (kind == PLVNEURON_KIND_TOPIC)
            return;
        if (kind == PLVNEURON_KIND_CALLOUT)
            child->_ClearFlagsTemporary(4);
    }
}

// ---- Outline numbering -------------------------------------------------------------------

void CPlvNerve::_CopyOutlineNumbering(CPlvNeuron* copy, bool nested)
{
    // Each outline topic gets its own numbering entry; the topics below it that used its
    // old entry take the new one. Walked with a stack of (node, old id, new id), never
    // with the call stack; kNoID stands for a branch without an entry to replace.
    constexpr uint32_t kNoID = 0xFFFFFFFF;
    // One branch still to walk: topics below node whose shape id equals oldID are switched to
    // newID.
    struct Step {
        const CPlvNeuronTreeType::node_type* node;
        uint32_t oldID;
        uint32_t newID;
    };
    std::vector<Step> stack;
    auto duplicate = [&](CPlvNeuron* topic, const CPlvNeuronTreeType::node_type* node) {
        CPlvNumberingShape* shape = topic->_GetOutlineShape();
        if (shape == nullptr) {
            stack.push_back(Step{node, kNoID, kNoID});
            return;
        }
        // Works on a local copy of the shape, so the entry used by the source topics stays
        // unchanged. The local copy is released at the end whether or not _New succeeded.
        CPlvNumberingShape numbering(*shape);
        numbering._SetGUID(IsNull(topic->_GetInstUUID()) ? PlvCreateGUID() : topic->_GetInstUUID());
        CKwzShapeID<CPlvNumberingShape, uint16_t> id(0);
        if (id._New(numbering)) {
            // The old id must be read before the next line overwrites it, as the topics below are
            // matched against it.
            stack.push_back(Step{node, topic->_GetOutlineShapeID(), id});
            topic->_SetOutlineShapeID(id);
        }
        numbering._OnRelease();
    };
    // The copy must already be in this tree; otherwise nothing is renumbered.
    const CPlvNeuronTreeType::node_type* top = m_tree._FindNode(copy);
    if (top == nullptr)
        return;
    // A top that is no outline topic is walked only when nested, to reach outline topics deeper
    // down. Its two ids are equal, so a match on the way changes nothing.
    if (copy->_GetOutline())
        duplicate(copy, top);
    else if (nested)
        stack.push_back(Step{top, kNoID, kNoID});
    while (!stack.empty()) {
        // Taken by value, because the pop and the pushes in the loop would invalidate a reference
        // into the stack.
        const Step step = stack.back();
        stack.pop_back();
        for (std::size_t i = 0; i < step.node->size(); ++i) {
            const CPlvNeuronTreeType::node_type* child = step.node->child_at(i);
            CPlvNeuron* topic = *child->get();
            if (topic->_GetOutline()) {
                // Outline topics below the top of a paste had theirs made already.
                if (nested)
                    duplicate(topic, child);
                // The parent's ids stop at an outline topic: the branch below it follows that
                // topic's own entry and is walked only if duplicate pushed it.
                continue;
            }
            // With old id 4 and new id 9, a topic using 4 changes to 9 and one using 6 keeps 6.
            // Either way its children are walked with the same pair.
            if (topic->_GetOutlineShapeID() == step.oldID)
                topic->_SetOutlineShapeID(step.newID);
            stack.push_back(Step{child, step.oldID, step.newID});
        }
    }
}
