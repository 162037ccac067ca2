// 'sops': the offsets (position set) or the width and height of one shape object,
// before and after a nudge or resize.
#pragma once

#include <cstdint>

#include "engine/undo/PlvShapeObjectUndoItems.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObject.h"

class CPlvUndoItemShapeObjectPosSize : public CPlvUndoItemShapeObject, public IPlvUndoItemShapeObjectPosSize {
public:
    bool _Init(IPlvMarker* marker, CPlvShapeObject* object, int32_t oldFirst, int32_t oldSecond, int32_t newFirst,
               int32_t newSecond, bool position) override;

    uint32_t GetTypeCode() override { return PLVUNDO_SHAPEOBJECTPOSSIZE; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_SHAPEOBJECTPOSSIZE, PlvNewUndoItem<CPlvUndoItemShapeObjectPosSize>,
                                         nullptr};

protected:
    void _Apply(CPlvShapeObject& object, bool undo) override;

private:
    bool m_position = false;
    int32_t m_old[2] = {0, 0};
    int32_t m_new[2] = {0, 0};
};
