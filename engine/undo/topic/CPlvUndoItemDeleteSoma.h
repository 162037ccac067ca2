// An item the item itself deletes from its topic ('dels'), kept by its kind, item id and
// properties, with a reference on a relationship's or boundary's drawing shape so that
// undo gives the item made again the same shape, and on an icon marker's picture so that
// the marker comes back even when its sign has left the document meanwhile. Undo makes
// the item again after the one before it; redo deletes it again.
#pragma once

#include <cstdint>

#include "engine/model/sign/CPlvBinData.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "foundation/KwzTypes.h"
#include "params/sets/CKwzParameterSet.h"

inline constexpr uint32_t PLVUNDO_DELETESOMA = PlvUndoTypeCode("dels");

class CPlvUndoItemDeleteSoma : public CPlvUndoItem, public IPlvUndoItemDeleteSoma {
public:
    // Records the item at the position and deletes it. False, nothing deleted, for no
    // item, a set that cannot be made or read, or an icon marker whose sign is unknown.
    bool _Init(IPlvMarker* marker, const CPlvNervePos& position) override;

    uint32_t GetTypeCode() override { return PLVUNDO_DELETESOMA; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    uint32_t _GetShapeID() const { return m_shapeID; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_DELETESOMA, PlvNewUndoItem<CPlvUndoItemDeleteSoma>, nullptr};

protected:
    ~CPlvUndoItemDeleteSoma() override;
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    // Items that connect topics find their topic by its GUID.
    bool _ResolveNervePos(IPlvMarker* marker, CPlvNervePos& position) override;

private:
    bool MakeAgain(IPlvMarker* marker, CPlvTopicPos2& caret);
    // The properties to make the item again with: an icon marker whose sign is gone
    // takes the kept picture in place of the sign. False for an icon marker without the
    // sheet's sign catalogue, or when the copy cannot be made.
    bool InsertionSet(IPlvMarker* marker, CKwzParameterSet& set);
    bool DeleteAgain(IPlvMarker* marker, CPlvTopicPos2& caret);

    _GUID m_topicUUID{};
    uint32_t m_ctrlID = 0;
    uint32_t m_itemID = 0;
    CKwzParameterSet m_set;
    // The drawing shape held for a relationship or boundary (0 none).
    uint32_t m_shapeID = 0;
    // The picture of an icon marker's sign.
    CPlvBinData m_image;
};
