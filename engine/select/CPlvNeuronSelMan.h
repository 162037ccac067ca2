// The selection of whole topics (or of items of topics) that a range keeps, one entry per
// selected topic in the order of selection; the first entry has the focus.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/nerve/CPlvNervePos.h"

class CPlvSomaComponent;

// An entry: the topic's position, whose index may name one of the topic's items.
struct PLVNEURONSEL {
    CPlvNervePos m_pos;
};

// The index of the first entry on the topic whose position names the item (any entry on
// the topic when item is null); -1 when none.
int32_t PlvFindNeuronSel(const std::vector<PLVNEURONSEL>& entries, const CPlvNeuron* topic,
                         const CPlvSomaComponent* item);

// Kind is the selection kind the manager serves (6, topic selection).
template <int Kind>
class CPlvNeuronSelMan {
public:
    int32_t _GetCount() const { return static_cast<int32_t>(m_entries.size()); }
    const PLVNEURONSEL& _GetNeuronSel(int32_t index) const { return m_entries[static_cast<std::size_t>(index)]; }
    void _Add(const CPlvNervePos& pos) { m_entries.push_back(PLVNEURONSEL{pos}); }
    void _Clear() { m_entries.clear(); }
    int32_t _FindIndex(const CPlvNeuron* topic, const CPlvSomaComponent* item) const
    {
        return PlvFindNeuronSel(m_entries, topic, item);
    }

private:
    std::vector<PLVNEURONSEL> m_entries;
};
