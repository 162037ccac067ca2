// The sheet's background shape changed ('mbps'): the id it had and the context applied.
// Redo applies the context again through the editing controller.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "engine/undo/look/CPlvHeldShapes.h"

inline constexpr uint32_t PLVUNDO_MAPBACKGROUND = PlvUndoTypeCode("mbps");

class CPlvUndoItemMapBackground : public CPlvUndoItem, public IPlvUndoItemMapBackground {
public:
    bool _Init(IPlvMarker* marker, const IPresentShapeCtx* context) override;

    uint32_t GetTypeCode() override { return PLVUNDO_MAPBACKGROUND; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_MAPBACKGROUND, PlvNewUndoItem<CPlvUndoItemMapBackground>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;

private:
    CPlvShapeCtxCopy m_context;
    // The former background id; none without a drawing library.
    CPlvHeldShapeIDs m_former;
};
