/*
 * Keeps one scratch parameter set into which an item's properties are read, and answers questions
 * about the item read last. _RenewScratch has to succeed before _ReadItem can. _Subtract and
 * _ScratchHoldsTask look at whatever the latest _ReadItem left, so they belong right after it,
 * before the next item is read.
 */
#include "commands/edit/signs/CPlvSignListAxon.h"

#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "params/PlvHostIds.h"

namespace {

// The controller of a view, as against a child or a view-less one.
constexpr int kViewMarker = 0;

}  // namespace

CKwzParameterSet CPlvSignListAxon::_NewSet() const
{
    return CKwzParameterSet(KwzCreateParameterSet(m_setID), false);
}

bool CPlvSignListAxon::_RenewScratch()
{
    m_scratch = _NewSet();
    return !m_scratch.IsEmpty();
}

CPlvCtrl* CPlvSignListAxon::_ItemOf(CPlvNeuron* topic) const
{
    return PlvGetTopicSoma(topic, m_ctrlID);
}

bool CPlvSignListAxon::_ReadItem(CPlvMarker* marker, CPlvCtrl* item, PlvSignList& list, bool& hasList)
{
    // A topic without an item arrives here as the null from _ItemOf, so callers may pass that
    // result straight in.
    if (item == nullptr || m_scratch.IsEmpty())
        return false;
    // Items write only what they hold: the previous item's list must not pass for this one's.
    m_scratch.RemoveAll(m_setID);
    if (!marker->_GetCtrlProperty(item, m_scratch.GetInterface()))
        return false;
    hasList = PlvGetSignList(m_scratch, list);
    return true;
}

bool CPlvSignListAxon::_Subtract(const CKwzParameterSet& request, PlvSignList& kept) const
{
    // An item listing A and B with a request for B keeps A and gives true; a request for both
    // leaves kept empty and gives false.
    PlvSignList removed;
    const bool itemLists = PlvGetSignList(m_scratch, kept);
    if (itemLists && PlvGetSignList(request, removed))
        kept = PlvListWithout(kept, removed);
    return itemLists && !kept.empty();
}

bool CPlvSignListAxon::_ScratchHoldsTask() const
{
    CKwzParameterSet task;
    return m_scratch.GetItemSet(PLVSOMARESOURCE_ITEM_TASK, task) && PlvTaskHasValue(task);
}

void CPlvSignListAxon::_EndViewPointerMode(CPlvMarker* marker)
{
    if (marker->_GetMarkerType() == kViewMarker)
        PlvEndPointerMode(marker);
}
