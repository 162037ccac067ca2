// The sheet's theme colour scheme replaced ('tclr'): the scheme as it was and the values
// the new one was made from. The step needs no place on the map, so the item is
// position-free and runs on a map of any shape.
#pragma once

#include <cstdint>

#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "params/sets/CKwzParameterSet.h"

inline constexpr uint32_t PLVUNDO_CHANGETHEMECOLOR = PlvUndoTypeCode("tclr");

class CPlvUndoItemChangeThemeColor : public CPlvUndoItem, public IPlvUndoItemChangeThemeColor {
public:
    bool _Init(IPlvMarker* marker, IKwzParameterSet* set) override;

    uint32_t GetTypeCode() override { return PLVUNDO_CHANGETHEMECOLOR; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{PLVUNDO_CHANGETHEMECOLOR, PlvNewUndoItem<CPlvUndoItemChangeThemeColor>,
                                         nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;

private:
    CKwzParameterSet m_values;
    CPlvThemeColor m_old;
    bool m_hasOld = false;
};
