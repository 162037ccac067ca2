// Topic undo items for the controller's tests: made through the undo layer's maker, they
// record what the controller hands them and take the change back on Undo by the topic
// tree's own operations, so a test can undo a whole history and compare the map. Each
// answers its initialisation as the test says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace topicundo {

inline bool s_initAnswer = true;

inline CPlvNerve* Nerve(IPlvMarker* marker)
{
    return marker->_GetRootNerve();
}

// Where a topic stands: after its previous sibling, or first child of its parent.
struct Place {
    _GUID parent{};
    _GUID previous{};
    bool hasPrevious = false;

    void Take(const CPlvNeuron* topic)
    {
        const CPlvNeuron* prev = topic->_GetSiblingPrevNeuron();
        hasPrevious = prev != nullptr;
        previous = hasPrevious ? prev->_GetInstUUID() : _GUID{};
        parent = topic->_GetParentNeuron() != nullptr ? topic->_GetParentNeuron()->_GetInstUUID() : _GUID{};
    }
    // The base topic and the tree insertion (3 next sibling, 1 first child).
    CPlvNeuron* Base(CPlvNerve* nerve, int* position) const
    {
        *position = hasPrevious ? 3 : 1;
        return nerve->_GetNeuronWithInstID(hasPrevious ? previous : parent);
    }
};

class InsertTopicItem : public PlvTestUndoItem<IPlvUndoItemInsertTopic> {
public:
    int kind = 0;
    _GUID inserted{};
    uint32_t GetTypeCode() override { return 0x696E746F; }  // 'into'
    bool _Init(IPlvMarker*, const CPlvNervePos&, IKwzParameterSet*, int insertKind, CPlvNeuron* topic, const _GUID&,
               void*) override
    {
        kind = insertKind;
        inserted = topic->_GetInstUUID();
        return s_initAnswer;
    }
    bool Undo(IPlvMarker* marker) override
    {
        CPlvNeuron* topic = Nerve(marker)->_GetNeuronWithInstID(inserted);
        return topic != nullptr &&
               static_cast<CPlvMarker*>(marker)->_DeleteNeuron(CPlvNervePos(Nerve(marker), topic, 0), nullptr);
    }
};

class DeleteTopicItem : public PlvTestUndoItem<IPlvUndoItemInsertDeleteTopic> {
public:
    ~DeleteTopicItem() override
    {
        // A deletion never undone owns the topic and its branch.
        if (m_topic == nullptr)
            return;
        std::vector<CPlvNeuron*> topics;
        for (auto it = m_branches.pre_order_begin(); it != m_branches.pre_order_end(); ++it)
            if (*it != nullptr)
                topics.push_back(*it);
        m_branches.clear();
        topics.push_back(m_topic);
        for (CPlvNeuron* topic : topics) {
            topic->_ReleaseCtrl(nullptr);
            delete topic;
        }
    }
    uint32_t GetTypeCode() override { return 0x74696475; }  // 'tidu'
    bool _InitDelete(IPlvMarker* marker, const CPlvNervePos& position) override
    {
        if (!s_initAnswer || position._GetNeuron() == nullptr)
            return false;
        m_place.Take(position._GetNeuron());
        if (!static_cast<CPlvMarker*>(marker)->_DeleteNeuron(position, &m_branches))
            return false;
        m_topic = position._GetNeuron();
        return true;
    }
    bool Undo(IPlvMarker* marker) override
    {
        CPlvNerve* nerve = Nerve(marker);
        int placeKind = 0;
        CPlvNeuron* base = m_place.Base(nerve, &placeKind);
        if (base == nullptr || m_topic == nullptr)
            return false;
        nerve->_InsertNeuron(nerve->_GetRootNerveCtx(), base, m_topic, placeKind, &m_branches);
        if (nerve->_GetNeuronWithInstID(m_topic->_GetInstUUID()) != m_topic)
            return false;
        m_branches.clear();
        m_topic = nullptr;
        return true;
    }

private:
    Place m_place;
    CPlvNeuron* m_topic = nullptr;
    CPlvNerve::CPlvNeuronTreeType m_branches;
};

class MoveTopicItem : public PlvTestUndoItem<IPlvUndoItemMoveTopic> {
public:
    uint32_t GetTypeCode() override { return 0x6D746F74; }  // 'mtot'
    bool _Init(IPlvMarker*, CPlvNeuron*, CPlvNeuron* moved, int, int) override
    {
        m_moved = moved->_GetInstUUID();
        m_kind = moved->_GetKindNeuron();
        m_place.Take(moved);
        return s_initAnswer;
    }
    bool Undo(IPlvMarker* marker) override
    {
        CPlvNerve* nerve = Nerve(marker);
        CPlvNeuron* moved = nerve->_GetNeuronWithInstID(m_moved);
        int placeKind = 0;
        CPlvNeuron* base = m_place.Base(nerve, &placeKind);
        if (moved == nullptr || base == nullptr)
            return false;
        const bool floatingChanged = m_kind != moved->_GetKindNeuron();
        moved->_SetKindNeuron(m_kind);
        // First child is move type 0, after a sibling move type 3.
        return nerve->_MoveNeuron(nerve->_GetRootNerveCtx(), base, moved, placeKind == 1 ? 0 : 3, floatingChanged);
    }

private:
    _GUID m_moved{};
    uint32_t m_kind = 0;
    Place m_place;
};

class SwapTopicItem : public PlvTestUndoItem<IPlvUndoItemSwapTopic> {
public:
    uint32_t GetTypeCode() override { return 0x7377746F; }  // 'swto'
    bool _Init(IPlvMarker*, CPlvNeuron* first, CPlvNeuron* second) override
    {
        m_first = first->_GetInstUUID();
        m_second = second->_GetInstUUID();
        return s_initAnswer;
    }
    bool Undo(IPlvMarker* marker) override { return Nerve(marker)->_SwapTopicWithID(m_first, m_second); }

private:
    _GUID m_first{};
    _GUID m_second{};
};

inline IPlvUndoItemInsertTopic* NewInsertTopic()
{
    return new InsertTopicItem();
}
inline IPlvUndoItemInsertDeleteTopic* NewInsertDeleteTopic()
{
    return new DeleteTopicItem();
}
inline IPlvUndoItemMoveTopic* NewMoveTopic()
{
    return new MoveTopicItem();
}
inline IPlvUndoItemSwapTopic* NewSwapTopic()
{
    return new SwapTopicItem();
}
inline constexpr PLVTOPICUNDOMAKER kMaker{&NewInsertTopic, &NewInsertDeleteTopic, &NewMoveTopic, &NewSwapTopic};

// The map's shape in pre-order: each topic's depth in the tree and kind, with its
// instance GUID's first bytes so that a topic replaced by an equal one shows.
inline std::string Shape(CPlvNerve* nerve)
{
    std::string out;
    for (auto it = nerve->_GetConstPreOrderScanHead(); it != nerve->_GetConstPreOrderScanEnd(); ++it) {
        const CPlvNeuron* topic = *it;
        int depth = 0;
        for (const CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron())
            ++depth;
        out += std::to_string(depth) + ":" + std::to_string(topic->_GetKindNeuron()) + ":" +
               std::to_string(topic->_GetInstUUID().Data1) + " ";
    }
    return out;
}

}  // namespace topicundo
