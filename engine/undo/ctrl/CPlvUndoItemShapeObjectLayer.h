// 'sola': the text wrap of one shape object, before and after a wrap command.
#pragma once

#include <cstdint>

#include "engine/undo/PlvShapeObjectUndoItems.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObject.h"

// Stores the wrap on both sides of the command, so undo and redo each set a complete value and
// need not read the object's current one.
class CPlvUndoItemShapeObjectLayer : public CPlvUndoItemShapeObject, public IPlvUndoItemShapeObjectLayer {
public:
    bool _Init(IPlvMarker* marker, CPlvShapeObject* object, uint32_t oldWrap, uint32_t newWrap) override;

    uint32_t GetTypeCode() override { return PLVUNDO_SHAPEOBJECTLAYER; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_SHAPEOBJECTLAYER, PlvNewUndoItem<CPlvUndoItemShapeObjectLayer>,
                                         nullptr};

protected:
    void _Apply(CPlvShapeObject& object, bool undo) override;

private:
    // Passed to _SetTextWrap unchanged; _Init does no range check on either value.
    uint32_t m_oldWrap = 0;
    uint32_t m_newWrap = 0;
};
