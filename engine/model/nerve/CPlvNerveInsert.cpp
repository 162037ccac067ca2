// The branch container's insertion of new topics and of attached items, and the
// notices that keep the items' per-view data and the container's update state in step
// when items leave a topic.
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"

namespace {
// Insertion types of _InsertNewNeuron.
constexpr int kTypeFirstChild = 1;
constexpr int kTypeLastChild = 2;
constexpr int kTypeNextSibling = 3;
constexpr int kTypeFloating = 4;
constexpr int kTypeCallout = 5;

// Places of the topic tree's _Insert.
constexpr int kPlaceFirstChild = 1;
constexpr int kPlaceLastChild = 2;
constexpr int kPlaceNextSibling = 3;
constexpr int kPlaceAfterCallouts = 4;

// Every item kind but bit 0, which only marks the mask dirty.
constexpr uint32_t kAnySomaKind = 0xFFFFFFFEu;
// The deletion mode of _DeleteSoma that destroys the items.
constexpr int kDeleteModeDestroy = 4;
// Item invalidation of a topic that gained an item: its size and its text.
constexpr uint32_t kInvalidSomaAdded = PLVNEURON_INVALID_MAIN_SIZE | PLVNEURON_INVALID_MAIN_TEXT;
}  // namespace

CPlvNeuron* CPlvNerve::_InsertNewNeuron(CPlvNeuron* base, int type, IKwzParameterSet* set)
{
    CPlvRootNerveCtx* ctx = _GetRootNerveCtxOf();
    CPlvNeuron* head = _GetHeadNeuron();
    int place = type;
    switch (type) {
        case kTypeFirstChild: place = kPlaceFirstChild; break;
        case kTypeLastChild: place = kPlaceLastChild; break;
        case kTypeNextSibling:
            // The central topic has no siblings of its own kind: its "next sibling" is its
            // last child.
            place = base == head ? kPlaceLastChild : kPlaceNextSibling;
            break;
        case kTypeFloating:
            if (base == nullptr || base != head)
                return nullptr;
            place = kPlaceAfterCallouts;
            break;
        case kTypeCallout: place = kPlaceFirstChild; break;
        default: break;
    }
    const CPlvNeuron* parent = place == kPlaceNextSibling && base != nullptr ? base->_GetParentNeuron() : base;
    if (!PlvBranchFitsUnder(parent, 0)) {
        PlvRefuseTooDeep();
        return nullptr;
    }

    CPlvNeuron* topic = _CreateNeuron();
    if (topic == nullptr)
        return nullptr;
    if (type == kTypeFloating) {
        topic->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
    } else if (type == kTypeCallout) {
        topic->_SetKindNeuron(PLVNEURON_KIND_CALLOUT);
        topic->_ValidateNeuronCatalog();
    }

    // The new topic is born marked invalid and changes no other topic's measurements:
    // the relinking it asks for leaves the kept ones.
    // Likewise the links: what the topic's own setting up asks for concerns it alone, so
    // that the next link pass may link it alone.
    const bool kept = _KeepsMeasures();
    CPlvRootNerve* root = ctx != nullptr ? ctx->_GetRootNerve() : nullptr;
    const bool linked = root != nullptr && root->_IsLinkedWhole();
    const bool inserted = m_tree._Insert(ctx, base, topic, place);
    if (inserted && topic->_InitCtrl(ctx, set)) {
        _AddUpdateFlags(PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_REMAPPING, 0, ctx);
        _SetKeepsMeasures(kept && topic->_IsInvalidMap());
        if (root != nullptr)
            root->_OweNewTopic(topic, linked);
        return topic;
    }
    if (root != nullptr)
        root->_ForgetNewTopic();
    // The tree must never hold a destroyed topic.
    if (inserted)
        m_tree._EraseNode(m_tree._FindNode(topic));
    topic->_ReleaseCtrl(ctx);
    delete topic;
    return nullptr;
}

void CPlvNerve::_InsertSubSoma(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, CPlvSomaComponent* after,
                               CPlvSomaComponent* item)
{
    if (topic == nullptr || item == nullptr)
        return;
    int32_t index = 1;
    if (after != nullptr) {
        const int32_t position = topic->_FindSomaComponentPos(after);
        if (position < 0)
            return;
        index = position + 1;
    }
    if (!_PrepareSomaInsert(topic, index, 1))
        return;
    if (!topic->_PutSoma(index, item)) {
        topic->_DetachSomas(index, 1, false);
        return;
    }
    if (ctx != nullptr) {
        _AddUpdateFlags(PLVNERVE_UPDATE_REMAPPING, 0, ctx);
        topic->_SetInvalidFlags(kInvalidSomaAdded, false);
    }
    _NotifySomaRange(ctx, topic, index, 1, PLVSOMA_ATTACHED);
}

void CPlvNerve::_DeleteSoma(const CPlvNervePos& position, int32_t count, int mode)
{
    _DeleteSubSoma(position._GetNeuron(), position._GetIndex(), count, mode == kDeleteModeDestroy);
}

void CPlvNerve::_DeleteSubSoma(CPlvNeuron* topic, int32_t index, int32_t count, bool destroy)
{
    if (topic == nullptr)
        return;
    _NotifySomaRemoval(_GetRootNerveCtxOf(), topic, index, count, destroy);
    topic->_DetachSomas(index, count, false);
}

void CPlvNerve::_NotifySomaRemoval(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, int32_t index, int32_t count, bool destroy)
{
    if (topic == nullptr)
        return;
    // Asked in this order: recomputing the mask clears its dirty mark.
    if (!topic->_IsSomaMaskDirty() && topic->_SomaExistMask(kAnySomaKind) == 0)
        return;
    _NotifySomaRange(ctx, topic, index, count, PLVSOMA_DETACHED);
    if (destroy)
        topic->_DeleteSomas(ctx, index, count);
    else if (ctx != nullptr && ctx->_GetDiagramFreeMode() == 1)
        topic->_FreeSomaDiagrams(index, count, true);
}

bool CPlvNerve::_NotifyNeuronSomaRemoval(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, bool destroy)
{
    if (topic != nullptr)
        _NotifySomaRemoval(ctx, topic, 0, topic->_GetSomaCount(0), destroy);
    return true;
}

void CPlvNerve::_ChangeNeuronPresentShapeID(CPlvNeuron* topic, int type, uint32_t id)
{
    if (topic == nullptr || topic->_GetPresentShapeID(type) == id)
        return;
    topic->_SetPresentShapeID(type, id, true);
}
