// The lists of a chain by id, as a walk along the chain from its head finds them (the
// first list with the id). A walk costs the lists before the one wanted, and a run of
// records each naming its list by id (an undo step of many text items) would walk the
// map's chain once per record; the index walks it once and answers from the walk until
// the head changes or a list of any map changes its place or id in a chain, or goes
// (CPlvList::_GetChainStamp). Like the walk, it is asked only after the map's link pass.
#pragma once

#include <cstdint>
#include <unordered_map>

class CPlvList;

class CPlvListIdIndex {
public:
    // The first list with the id along the chain from head, or null.
    CPlvList* _Find(CPlvList* head, uint32_t id);

private:
    void Build(CPlvList* head);

    CPlvList* m_head = nullptr;
    uint64_t m_stamp = 0;
    bool m_built = false;
    std::unordered_map<uint32_t, CPlvList*> m_lists;
};
