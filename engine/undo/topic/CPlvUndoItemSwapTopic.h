// Sibling topics that exchanged places ('swto'), each pair by instance GUID. A swap is
// its own inverse: undo swaps the pairs back last first, redo again first to last.
// Swaps of one command merge into one item.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "foundation/KwzTypes.h"

inline constexpr uint32_t PLVUNDO_SWAPTOPIC = PlvUndoTypeCode("swto");

class CPlvUndoItemSwapTopic : public CPlvUndoItem, public IPlvUndoItemSwapTopic {
public:
    // False for a missing topic or a topic paired with itself.
    bool _Init(IPlvMarker* marker, CPlvNeuron* first, CPlvNeuron* second) override;

    uint32_t GetTypeCode() override { return PLVUNDO_SWAPTOPIC; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    const std::vector<std::pair<_GUID, _GUID>>& _GetPairs() const { return m_pairs; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_SWAPTOPIC, PlvNewUndoItem<CPlvUndoItemSwapTopic>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    bool _MergeItem(IPlvSheet* sheet, IPlvUndoItem* newer) override;
    bool _IsMergeable() override { return true; }

private:
    bool Swap(IPlvMarker* marker, CPlvNerve* nerve, const std::pair<_GUID, _GUID>& pair);

    std::vector<std::pair<_GUID, _GUID>> m_pairs;
};
