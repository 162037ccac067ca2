// The selection of inline controls (kind 4): one record per selected control, with the
// control's place in its paragraph. A control selection has no topics: it answers the
// topic queries as empty and survives every topic edit.
#pragma once

#include <cstdint>

#include "engine/select/range/CPlvSelMan.h"

struct PLVCTRLSEL {
    CPlvListPos m_pos;
    CPlvCtrl* m_ctrl = nullptr;
};
static_assert(PlvIsSelRecord<PLVCTRLSEL>);

class CPlvCtrlSelMan : public CPlvSelMan {
public:
    CPlvCtrlSelMan(CPlvRange* range, std::vector<uint8_t>& records) : CPlvSelMan(range, sizeof(PLVCTRLSEL), records) {}
    ~CPlvCtrlSelMan() override;

    PLVCTRLSEL* _GetCtrlSel(int32_t index) const { return static_cast<PLVCTRLSEL*>(_GetItem(index)); }
    // Nothing is held per record.
    void _ClearCtrlSel(PLVCTRLSEL*) {}
    // The index of the record of the control, or -1.
    int32_t _Find(const CPlvCtrl* ctrl) const;
    // The index of the record of the control, of a control holding it in its text or of
    // one standing in its text (at any depth), or -1.
    int32_t _FindRelated(CPlvCtrl* ctrl) const;
    // A record for the control's place at the front, made the base; false for a control
    // in no text or when the record cannot be stored.
    bool _Select(CPlvCtrl* ctrl);
    // Moves the record to the front, tells the controller and puts the caret on the
    // control.
    void _SetBase(int32_t index);
    // Clears and removes the record; the next becomes the base, and the last one going
    // cancels the selection.
    void _Unselect(int32_t index);

    void _UnselectAll(bool redraw) override;
    // Count, a flag byte, then each control from the last record to the first as its text
    // place and control id; restoring selects them in turn, so the stored base is the base
    // again. A control that is gone or of another id ends the restore.
    void _Serialize(CKwzArchive& archive, bool storing, bool createDiagrams) override;
};
