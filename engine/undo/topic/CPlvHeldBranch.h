// Where a topic stands, as the topic undo items put it back, and its branch while it is
// out of the map. The place is an anchor topic and a relation: after the topic's
// previous sibling (3), or else first child of its parent (1). The branch is the topic
// with its descendants in a tree of their own, held until it is put back or freed for
// the map's root context.
#pragma once

#include "engine/model/nerve/CPlvNerve.h"

class CPlvMarker;
class CPlvNervePos;
class CPlvNeuron;
class CPlvRootNerve;

class CPlvHeldBranch {
public:
    // The relations of the tree's insertion the place is recorded with.
    static constexpr int kFirstChild = 1;
    static constexpr int kAfterAnchor = 3;

    CPlvHeldBranch() = default;
    CPlvHeldBranch(const CPlvHeldBranch&) = delete;
    CPlvHeldBranch& operator=(const CPlvHeldBranch&) = delete;
    // A branch still held is freed.
    ~CPlvHeldBranch() { _Free(); }

    // Records the topic's place in the container and the map's root container.
    void _SaveAnchor(CPlvNerve* nerve, CPlvNeuron* topic);
    // Records the topic's place, then takes it out of the map through the controller,
    // every position of the map told, its descendants kept here. False, nothing taken,
    // when a branch is already held or the map refuses.
    bool _Take(CPlvMarker* marker, const CPlvNervePos& position);
    // Puts the held branch back at the recorded place in the container (relative to
    // fallback when no anchor was recorded); the branch is the map's again. False, the
    // branch still held, when the anchor is gone from the container or the tree refuses
    // the place.
    bool _PutBack(CPlvNerve* nerve, CPlvNeuron* fallback);
    // Frees a held branch: the descendants through the tree's own walk, which keeps no
    // recursion, so a branch of any depth frees without the call stack growing; then
    // the topic.
    void _Free();

    CPlvNeuron* _GetNeuron() const { return m_topic; }
    CPlvNeuron* _GetAnchor() const { return m_anchor; }
    int _GetRelation() const { return m_relation; }
    CPlvRootNerve* _GetRoot() const { return m_root; }
    bool _IsHeld() const { return m_topic != nullptr; }
    const CPlvNerve::CPlvNeuronTreeType& _GetDescendants() const { return m_descendants; }

private:
    CPlvNeuron* m_topic = nullptr;
    CPlvRootNerve* m_root = nullptr;
    CPlvNeuron* m_anchor = nullptr;
    int m_relation = kAfterAnchor;
    CPlvNerve::CPlvNeuronTreeType m_descendants;
};
