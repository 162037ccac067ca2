// Topics placed on the map ('mapt'): each topic's local offsets, growth side and split
// before a drag, or before a layout run after a command. The first undo takes the
// placement the drag left (a layout run's item has it from the start), so redo gives
// exactly that back. Placements of one command merge into one item.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvMappingUndoItems.h"
#include "foundation/KwzTypes.h"

inline constexpr uint32_t PLVUNDO_MAPPINGTOPIC = PlvUndoTypeCode("mapt");

// One topic's placement before the change and, once an undo has taken it, after it.
struct PLVMAPPINGTOPIC {
    _GUID topic{};
    int32_t oldHorzOffset = 0;
    int32_t oldVertOffset = 0;
    uint8_t oldGrowthSide = 255;
    bool oldGrowthSplit = false;
    bool captured = false;
    int32_t newHorzOffset = 0;
    int32_t newVertOffset = 0;
    uint8_t newGrowthSide = 255;
    bool newGrowthSplit = false;
};

class CPlvUndoItemMappingTopic : public CPlvUndoItem, public IPlvUndoItemMappingTopic {
public:
    bool _Init(IPlvMarker* marker, std::span<CPlvNeuron* const> topics) override;
    bool _InitLaidOut(CPlvNerve* nerve, std::span<const PLVTOPICPLACEMENT> before) override;

    uint32_t GetTypeCode() override { return PLVUNDO_MAPPINGTOPIC; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    const std::vector<PLVMAPPINGTOPIC>& _GetRecords() const { return m_records; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_MAPPINGTOPIC, PlvNewUndoItem<CPlvUndoItemMappingTopic>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    bool _MergeItem(IPlvSheet* sheet, IPlvUndoItem* newer) override;
    bool _IsMergeable() override { return true; }
    bool _ChangesNothing(IPlvMarker* marker) override;

private:
    std::vector<PLVMAPPINGTOPIC> m_records;
    // A layout's placements: the caret is the user's, not the item's.
    bool m_keepsCaret = false;
};
