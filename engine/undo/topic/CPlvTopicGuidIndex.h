// The topic indexes of one undo or redo run, by instance GUID and by topic id, and the
// lookups undo items find their topics with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/undo/topic/CPlvTopicIndex.h"
#include "foundation/KwzTypes.h"

class CPlvNerve;
class CPlvNeuron;
class IPlvMarker;

struct PlvTopicGuidKey {
    using Key = _GUID;
    struct Hash {
        std::size_t operator()(const _GUID& guid) const;
    };
    static _GUID Of(const CPlvNeuron& topic);
    static CPlvNeuron* Walk(CPlvNerve* nerve, const _GUID& guid);
};

struct PlvTopicIDKey {
    using Key = uint32_t;
    using Hash = std::hash<uint32_t>;
    static uint32_t Of(const CPlvNeuron& topic);
    static CPlvNeuron* Walk(CPlvNerve* nerve, uint32_t id);
};

using CPlvTopicGuidIndex = CPlvTopicIndex<PlvTopicGuidKey>;
using CPlvTopicIDIndex = CPlvTopicIndex<PlvTopicIDKey>;

// The topic of the container with the GUID as an undo item finds it: through the index
// of the sheet's undo run while one runs, else through the map's lookup.
CPlvNeuron* PlvUndoFindTopic(IPlvMarker* marker, CPlvNerve* nerve, const _GUID& guid);
// The same by topic id.
CPlvNeuron* PlvUndoFindTopicByID(IPlvMarker* marker, CPlvNerve* nerve, uint32_t id);
