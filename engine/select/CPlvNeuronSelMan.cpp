#include "engine/select/CPlvNeuronSelMan.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/CPlvRange.h"

template <int Kind>
CPlvNeuronSelMan<Kind>::~CPlvNeuronSelMan()
{
    for (int32_t i = 0; i < _GetCount(); ++i)
        _ClearNeuronSel(_GetNeuronSel(i));
}

template <int Kind>
int32_t CPlvNeuronSelMan<Kind>::_FindIndex(const CPlvNeuron* topic, const CPlvSomaComponent* item) const
{
    if (topic == nullptr)
        return -1;
    const int32_t itemIndex = item != nullptr ? topic->_FindSomaComponentPos(item) : -1;
    if (item != nullptr && itemIndex < 0)
        return -1;
    for (int32_t i = 0; i < _GetCount(); ++i) {
        const CPlvNervePos& pos = _GetNeuronSel(i)->m_pos._GetNervePos();
        if (pos._GetNeuron() == topic && (item == nullptr || pos._GetIndex() == itemIndex))
            return i;
    }
    return -1;
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_Select(bool redraw, CPlvNeuron* topic, CPlvSomaComponent* item, uint32_t diagram,
                                     bool dropExisting)
{
    if (topic == nullptr)
        return false;
    if (dropExisting) {
        const int32_t existing = _FindIndex(topic, nullptr);
        if (existing >= 0)
            _Unselect(existing);
    }
    PLVNEURONSEL record;
    const int32_t index = item != nullptr ? topic->_FindSomaComponentPos(item) : 0;
    record.m_pos._GetNervePos()._Set(topic->_GetParentNerve(), topic, index > 0 ? index : 0);
    record.m_neuron = topic;
    if (redraw && _GetCount() > 0)
        _SetBase(true, _GetNeuronSel(0), diagram, false);
    if (!_InsertItem(0, &record))
        return false;
    IPlvMarker* marker = _GetMarker();
    IPlvView* view = marker != nullptr && marker->_GetMarkerType() == PLV_MARKER_VIEW ? marker->_GetView() : nullptr;
    if (view != nullptr) {
        _GetRange()->_SetComponentSel(view, true, topic, index > 0 ? index : 0, diagram);
        _GetNeuronSel(0)->m_view = view;
    }
    return true;
}

template <int Kind>
void CPlvNeuronSelMan<Kind>::_SetBase(bool redraw, PLVNEURONSEL* record, uint32_t diagram, bool make)
{
    int32_t index = -1;
    for (int32_t i = 0; i < _GetCount(); ++i)
        if (_GetNeuronSel(i) == record)
            index = i;
    if (index < 0)
        return;
    CPlvRange* range = _GetRange();
    if (index != 0 && make) {
        PLVNEURONSEL* base = _GetNeuronSel(0);
        if (base->m_view != nullptr)
            range->_SetComponentBase(base->m_view, false, base->m_neuron, base->m_pos._GetNervePos()._GetIndex(),
                                     diagram);
        const PLVNEURONSEL moved = *record;
        _RemoveItem(index, 1);
        _InsertItem(0, &moved);
        index = 0;
    }
    PLVNEURONSEL* at = _GetNeuronSel(index);
    if (redraw) {
        if (at->m_view != nullptr)
            range->_SetComponentBase(at->m_view, make, at->m_neuron, at->m_pos._GetNervePos()._GetIndex(), diagram);
        range->_NotifySelection();
    }
    if (make) {
        const CPlvTopicPos2 caret = _GetNeuronSel(0)->m_pos;
        range->_SetTopicPos(&caret, PLV_CARET_KEEP_MARKS);
    }
}

template <int Kind>
void CPlvNeuronSelMan<Kind>::_ClearNeuronSel(PLVNEURONSEL* record)
{
    if (record->m_view == nullptr)
        return;
    _GetRange()->_SetComponentSel(record->m_view, false, record->m_neuron, record->m_pos._GetNervePos()._GetIndex(), 0);
    record->m_view = nullptr;
}

template <int Kind>
void CPlvNeuronSelMan<Kind>::_Unselect(int32_t index)
{
    if (PLVNEURONSEL* record = _GetNeuronSel(index)) {
        _ClearNeuronSel(record);
        _RemoveItem(index, 1);
    }
}

template <int Kind>
void CPlvNeuronSelMan<Kind>::_UnselectAll(bool)
{
    while (_GetCount() > 0)
        _Unselect(_GetCount() - 1);
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_GetTopicSel(int32_t index, CPlvTopicPos2* pos)
{
    const PLVNEURONSEL* record = _GetNeuronSel(index);
    if (record == nullptr)
        return false;
    if (pos != nullptr)
        *pos = record->m_pos;
    return true;
}

template <int Kind>
CPlvNeuron* CPlvNeuronSelMan<Kind>::_GetSelNeuron(int32_t index)
{
    const PLVNEURONSEL* record = _GetNeuronSel(index);
    return record != nullptr ? record->m_neuron : nullptr;
}

template class CPlvNeuronSelMan<6>;
