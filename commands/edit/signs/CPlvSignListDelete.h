// Taking the request's signs off the text marker or resource item of the caret topic or
// of each selected topic (topics without an item are passed over on a selection). The
// view's pointer mode ends first. Each kind decides per item what goes: a changed list,
// or the whole item, deleted once every item has been looked at.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/edit/signs/CPlvSignListAxon.h"

class CPlvCtrl;
class CPlvMarker;

class CPlvSignListDelete : public CPlvSignListAxon {
protected:
    // showKind: hidden items of the kind are shown first.
    CPlvSignListDelete(uint32_t ctrlID, uint32_t setID, bool showKind)
        : CPlvSignListAxon(ctrlID, setID), m_showKind(showKind)
    {
    }

    // False without a caret topic or its item, for other selection kinds, and at the first
    // refused change or deletion (the changes before stay).
    bool OnExecute(CKwzParameterSet& set) override;
    // The item's list changed through the marker, or the item put on the doomed list;
    // false when refused.
    virtual bool _TakeOff(CPlvMarker* marker, CPlvCtrl* item, const CKwzParameterSet& set,
                          std::vector<CPlvCtrl*>& doomed) = 0;
    // The item's properties changed to the kept list (none when the item listed nothing),
    // starting from the changed set.
    static bool _WriteKept(CPlvMarker* marker, CPlvCtrl* item, CKwzParameterSet& changed, bool hasList,
                           const PlvSignList& kept);

private:
    bool m_showKind;
};
