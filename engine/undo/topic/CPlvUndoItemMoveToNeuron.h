// Topics moved to another place in the tree ('mtot'), possibly taking another kind. One
// record per move, each naming its topics by instance GUID, so the item survives other
// steps re-creating topics around them. Moves of one command merge into one item: undo
// puts them back last first, redo repeats them in their order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "foundation/KwzTypes.h"

inline constexpr uint32_t PLVUNDO_MOVETONEURON = PlvUndoTypeCode("mtot");

// One move: where it went (the controller's move types relative to the target) and
// where it came from (after the old previous sibling, before the old next sibling, or
// first child of the old parent), with what the move may change on the topic.
struct PLVMOVETOTOPICITEM {
    int32_t relation = 0;
    // The kind the move gave the topic; -1 when it kept its own.
    int32_t newKind = -1;
    _GUID target{};
    _GUID moved{};
    int32_t oldRelation = 0;
    int32_t oldKind = 0;
    uint32_t oldMasterInfo = 0;
    // The catalogue of a callout topic; -1 for other kinds.
    int32_t oldCatalog = -1;
    _GUID oldAnchor{};
    uint32_t oldGrowthDir = 0;
};

class CPlvUndoItemMoveToNeuron : public CPlvUndoItem, public IPlvUndoItemMoveTopic {
public:
    // Before the move: false for a topic with neither parent nor sibling.
    bool _Init(IPlvMarker* marker, CPlvNeuron* target, CPlvNeuron* moved, int type, int newKind) override;

    uint32_t GetTypeCode() override { return PLVUNDO_MOVETONEURON; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    const std::vector<PLVMOVETOTOPICITEM>& _GetRecords() const { return m_records; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_MOVETONEURON, PlvNewUndoItem<CPlvUndoItemMoveToNeuron>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    bool _MergeItem(IPlvSheet* sheet, IPlvUndoItem* newer) override;
    bool _IsMergeable() override { return true; }

private:
    bool UndoRecord(IPlvMarker* marker, CPlvNerve* nerve, const PLVMOVETOTOPICITEM& record);
    bool RedoRecord(IPlvMarker* marker, CPlvNerve* nerve, const PLVMOVETOTOPICITEM& record);

    std::vector<PLVMOVETOTOPICITEM> m_records;
};
