// Item ids and serials of the controls of a map. Both come from PlvGenerateID (30 bits,
// never 0); the link pass gives new ones to controls whose id is unassigned and marks
// what it gives with bit 30.
#pragma once

#include <cstdint>
#include <unordered_set>

class CPlvCtrl;

inline constexpr uint32_t PLVCTRL_ID_MASK = 0x3FFFFFFF;
inline constexpr uint32_t PLVCTRL_ID_LINKED = 0x40000000;
inline constexpr uint32_t PLVCTRL_ID_INVALID = 0x80000000;

// An id counts as assigned when one of its bits 0 to 29 is set and bit 31 is clear.
constexpr bool PlvIsAssignedID(uint32_t id)
{
    return (id & PLVCTRL_ID_MASK) != 0 && (id & PLVCTRL_ID_INVALID) == 0;
}

// Gives ctrl an item id when its own is unassigned: its bits 0 to 29 when any is set,
// else a generated id, replaced by further generated ids while a control of the chain
// that starts at first (following _GetNextLink) carries the same bits 0 to 29; stored
// with bit 30. An assigned id is kept even when another control carries it. Answers
// whether the id changed.
bool PlvValidateItemID(CPlvCtrl* ctrl, CPlvCtrl* first);

// Tells that the item id of a control is being written: a write to a control that is in
// a map's control chain (linked to a neighbour) moves the count that CPlvChainIDIndex
// checks. Every writer of an item id calls it.
void PlvNoteItemIDWrite(const CPlvCtrl* ctrl);

// The item ids (bits 0 to 29) that a map's control chain carried when they were taken,
// kept from one link pass to the next: linking one new topic then checks its ids without
// walking every control of the map. What is kept stands while no control of a chain has
// had its id written since (stale ids of controls that left the chain only make a
// generated id be drawn again).
class CPlvChainIDIndex {
public:
    // Whether the ids kept are the chain's.
    bool _Stands() const;
    // Takes the ids of the chain that starts at first; they stand from then on only for a
    // chain of two controls or more.
    void _Take(CPlvCtrl* first);
    void _Add(uint32_t id) { m_ids.insert(id & PLVCTRL_ID_MASK); }
    bool _Carries(uint32_t id) const { return m_ids.contains(id); }
    void _Forget();

private:
    std::unordered_set<uint32_t> m_ids;
    uint64_t m_writes = 0;
    bool m_taken = false;
};

// The item ids (bits 0 to 29) that the controls of a link pass's chain carry, so that
// checking an id costs the same however long the chain has grown. Each look takes in
// the controls appended since the last one; while it is in use the chain only grows at
// its end and a control keeps the id it joined with, as during one link pass.
class CPlvChainIDs {
public:
    // Whether a control of the chain that starts at first carries the id.
    bool _Carries(CPlvCtrl* first, uint32_t id);
    // From now on the ids are looked up in the map's kept index, which each control
    // joining the chain is added to (_Joined): for a pass that links one topic into a
    // long chain.
    void _UseIndex(CPlvChainIDIndex* index) { m_index = index; }
    // The control has joined the chain.
    void _Joined(const CPlvCtrl* ctrl);

private:
    CPlvChainIDIndex* m_index = nullptr;
    // The last control taken in; null while none is.
    CPlvCtrl* m_last = nullptr;
    std::unordered_set<uint32_t> m_ids;
};

// PlvValidateItemID for a control that is not yet in the chain, with the chain's ids
// looked up in the pass's record of them instead of walking the chain.
bool PlvValidateItemID(CPlvCtrl* ctrl, CPlvCtrl* first, CPlvChainIDs& chainIDs);

// Gives ctrl a generated serial with bit 30 when its own is unassigned; serials are not
// compared with the chain. Answers whether the serial changed.
bool PlvValidateCtrlSerial(CPlvCtrl* ctrl);
