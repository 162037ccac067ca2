// The key kinds of the undo run's topic indexes and the lookups through them.
#include "engine/undo/topic/CPlvTopicGuidIndex.h"

#include <cstring>

#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/CPlvUndoManager.h"

namespace {

// The sheet's undo manager while it runs an undo or redo; null otherwise. Recording is
// suspended during a run, so the manager comes from the sheet.
CPlvUndoManager* RunningUndo(IPlvMarker* marker)
{
    IPlvSheet* sheet = marker != nullptr ? marker->_GetSheet() : nullptr;
    auto* undo = sheet != nullptr ? dynamic_cast<CPlvUndoManager*>(sheet->GetUndoManager()) : nullptr;
    return undo != nullptr && undo->GetState() != PLVUNDO_IDLE ? undo : nullptr;
}

}  // namespace

std::size_t PlvTopicGuidKey::Hash::operator()(const _GUID& guid) const
{
    // Instance GUIDs are random in every part; two words of them spread well.
    uint64_t low = 0;
    uint64_t high = 0;
    std::memcpy(&low, &guid, sizeof low);
    std::memcpy(&high, reinterpret_cast<const unsigned char*>(&guid) + sizeof low, sizeof high);
    return static_cast<std::size_t>(low ^ (high * 0x9E3779B97F4A7C15ull));
}

_GUID PlvTopicGuidKey::Of(const CPlvNeuron& topic)
{
    return topic._GetInstUUID();
}

CPlvNeuron* PlvTopicGuidKey::Walk(CPlvNerve* nerve, const _GUID& guid)
{
    return nerve->_GetNeuronWithInstID(guid);
}

uint32_t PlvTopicIDKey::Of(const CPlvNeuron& topic)
{
    return topic._GetNeuronID();
}

CPlvNeuron* PlvTopicIDKey::Walk(CPlvNerve* nerve, uint32_t id)
{
    return nerve->_GetTree()._GetWithID(id);
}

CPlvNeuron* PlvUndoFindTopic(IPlvMarker* marker, CPlvNerve* nerve, const _GUID& guid)
{
    if (nerve == nullptr)
        return nullptr;
    CPlvUndoManager* undo = RunningUndo(marker);
    return undo != nullptr ? undo->_GetTopicIndex()._Find(nerve, guid) : nerve->_GetNeuronWithInstID(guid);
}

CPlvNeuron* PlvUndoFindTopicByID(IPlvMarker* marker, CPlvNerve* nerve, uint32_t id)
{
    if (nerve == nullptr)
        return nullptr;
    CPlvUndoManager* undo = RunningUndo(marker);
    return undo != nullptr ? undo->_GetTopicIDIndex()._Find(nerve, id) : PlvTopicIDKey::Walk(nerve, id);
}
