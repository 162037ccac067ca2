// What the commands that edit the sign list of a topic's text marker or resource item
// share: the kind they edit, a scratch set that each run renews and reads the items'
// current properties into, the item's list without the request's signs, and the end of
// the view's pointer mode before a deletion.
#pragma once

#include <cstdint>

#include "commands/edit/signs/PlvSignLists.h"
#include "params/axon/CKwzAxon.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvCtrl;
class CPlvMarker;
class CPlvNeuron;

class CPlvSignListAxon : public CKwzAxon {
protected:
    CPlvSignListAxon(uint32_t ctrlID, uint32_t setID) : m_ctrlID(ctrlID), m_setID(setID) {}

    uint32_t _GetKind() const { return m_ctrlID; }
    // A new empty set of the kind's properties; an empty wrapper when none can be made.
    CKwzParameterSet _NewSet() const;
    // The scratch set replaced by a new one; false when none can be made.
    bool _RenewScratch();
    // The topic's item of the kind; null for none or a null topic.
    CPlvCtrl* _ItemOf(CPlvNeuron* topic) const;
    // The item's properties read into the scratch set through the marker, and its list
    // (false for an unreadable item; hasList false when it lists nothing).
    bool _ReadItem(CPlvMarker* marker, CPlvCtrl* item, PlvSignList& list, bool& hasList);
    const CKwzParameterSet& _Scratch() const { return m_scratch; }
    // The scratch item's list without the request's signs (a request without a list keeps
    // the item's list); false when nothing remains or the item listed nothing.
    bool _Subtract(const CKwzParameterSet& request, PlvSignList& kept) const;
    // Whether the scratch item holds task information worth keeping: a start or due date,
    // a duration above 0 or a completion rate. Text markers hold none.
    bool _ScratchHoldsTask() const;
    // A view's controller ends its view's pointer mode; a child or view-less one has none.
    static void _EndViewPointerMode(CPlvMarker* marker);

private:
    uint32_t m_ctrlID;
    uint32_t m_setID;
    CKwzParameterSet m_scratch;
};
