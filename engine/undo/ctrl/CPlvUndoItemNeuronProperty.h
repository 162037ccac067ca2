// 'nepr': a property change of a topic. The item keeps the topic's values of the items
// the change sets and, when the change sets the topic's internal zone, the zone's offset
// and size, or its shape catalogue, which undo puts back as they were. A change that
// rolls or unrolls the topic's note keeps the sizes the topic remembers for either state,
// which the layout in the other state rewrites: undo gives back those before the change,
// redo those its first undo found.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "foundation/CKwzRect.h"

class CPlvNeuron;
#include "params/sets/CKwzParameterSet.h"

class CPlvUndoItemNeuronProperty : public CPlvUndoItem, public IPlvUndoItemNeuronProperty {
public:
    bool _Init(IPlvMarker* marker, CPlvNeuron* topic, IKwzParameterSet* set) override;

    uint32_t GetTypeCode() override { return PLVUNDO_NEURONPROPERTY; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_NEURONPROPERTY, PlvNewUndoItem<CPlvUndoItemNeuronProperty>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    // The topic holds what an undo would give back: its values, zone, catalogue and
    // remembered sizes.
    bool _ChangesNothing(IPlvMarker* marker) override;

private:
    // The topic's size and its remembered rolled and unrolled sizes.
    struct NoteSizes {
        int32_t width = 0;
        int32_t height = 0;
        int32_t rolledWidth = 0;
        int32_t rolledHeight = 0;
        int32_t unrolledWidth = 0;
        int32_t unrolledHeight = 0;
        bool operator==(const NoteSizes&) const = default;
    };
    static NoteSizes _TakeNoteSizes(const CPlvNeuron* topic);
    static void _PutNoteSizes(CPlvNeuron* topic, const NoteSizes& sizes);

    CKwzParameterSet m_oldValues;
    CKwzParameterSet m_newSet;
    CKwzPoint m_zoneOffset{0, 0};
    CKwzSize m_zoneSize{0, 0};
    // The catalogue before a change of it: a callout starts with a plain topic's
    // catalogue, which the property set no longer takes for a callout. -1 when unchanged.
    int64_t m_oldCatalog = -1;
    bool m_noteSizesKept = false;
    bool m_newNoteSizesTaken = false;
    NoteSizes m_oldNoteSizes;
    NoteSizes m_newNoteSizes;
};
