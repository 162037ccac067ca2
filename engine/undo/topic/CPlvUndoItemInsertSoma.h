// An item inserted on a topic ('inss'): its kind, properties and item id, and for a note
// its text list's GUID. Undo deletes the item; redo makes it again from the recorded
// properties and gives it back its id. The layout grows the inner size of a topic sized
// by hand to hold a new item and never shrinks it: undo puts back the inner size the
// topic had before the insertion, redo the one its first undo found.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzTypes.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvNeuron;

inline constexpr uint32_t PLVUNDO_INSERTSOMA = PlvUndoTypeCode("inss");

class CPlvUndoItemInsertSoma : public CPlvUndoItem, public IPlvUndoItemInsertSoma {
public:
    bool _Init(IPlvMarker* marker, const CPlvNervePos& position, uint32_t ctrlID, IKwzParameterSet* set,
               uint32_t itemID, uint8_t option, bool temporary) override;
    bool _InitNote(IPlvMarker* marker, const CPlvNervePos& position, IKwzParameterSet* set, uint32_t itemID,
                   uint8_t flag, const _GUID& listUUID) override;

    uint32_t GetTypeCode() override { return PLVUNDO_INSERTSOMA; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_INSERTSOMA, PlvNewUndoItem<CPlvUndoItemInsertSoma>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    bool _IsTextItem() override { return m_temporary; }
    bool _IsNoteItem() override { return m_temporary; }

private:
    bool Record(IPlvMarker* marker, const CPlvNervePos& position, IKwzParameterSet* set);
    bool RemoveInserted(IPlvMarker* marker, CPlvTopicPos2& caret);
    bool MakeAgain(IPlvMarker* marker, CPlvTopicPos2& caret);

    _GUID m_topicUUID{};
    uint32_t m_ctrlID = 0;
    bool m_temporary = false;
    uint32_t m_itemID = 0;
    uint8_t m_option = 0;
    CKwzParameterSet m_set;
    _GUID m_listUUID{};
    // The topic's inner zone before the insertion, and after it.
    struct Zone {
        CKwzPoint offset{0, 0};
        CKwzSize size{0, 0};
    };
    static Zone TakeZone(const CPlvNeuron* topic);
    static void PutZone(CPlvNeuron* topic, const Zone& zone);
    Zone m_zoneBefore;
    Zone m_zoneAfter;
    bool m_zoneAfterTaken = false;
};
