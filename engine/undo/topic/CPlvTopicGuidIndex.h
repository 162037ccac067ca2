// Topics found by instance GUID during one undo or redo run. The map's own lookup walks
// the tree each time, so a run of k merged moves over n topics would cost k times n;
// the index is built on first need, answers each lookup in constant time, and is
// dropped when the run ends. Its answers are those of the map's lookup: the first topic
// in pre-order with the GUID.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

#include "foundation/KwzTypes.h"

class CPlvNerve;
class CPlvNeuron;
class IPlvMarker;

class CPlvTopicGuidIndex {
public:
    // The topic of the container with the GUID, or null. A topic that left the map
    // since the index was built is never answered: each hit is checked against the
    // tree; a miss rebuilds the index once, for topics that entered the map since.
    CPlvNeuron* _Find(CPlvNerve* nerve, const _GUID& guid);
    void _Drop();

private:
    struct Hash {
        std::size_t operator()(const _GUID& guid) const;
    };
    void Build(CPlvNerve* nerve);
    // The indexed topic when it still stands in the container with the GUID.
    CPlvNeuron* Lookup(const _GUID& guid) const;

    CPlvNerve* m_nerve = nullptr;
    std::unordered_map<_GUID, CPlvNeuron*, Hash> m_topics;
    // GUIDs that more than one topic carries: which comes first in pre-order may have
    // changed since the build, so these are left to the map's lookup.
    std::unordered_set<_GUID, Hash> m_shared;
};

// The topic of the container with the GUID as an undo item finds it: through the index
// of the sheet's undo run while one runs, else through the map's lookup.
CPlvNeuron* PlvUndoFindTopic(IPlvMarker* marker, CPlvNerve* nerve, const _GUID& guid);
