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

// The item ids (bits 0 to 29) that the controls of a link pass's chain carry, so that
// checking an id costs the same however long the chain has grown. Each look takes in
// the controls appended since the last one; while it is in use the chain only grows at
// its end and a control keeps the id it joined with, as during one link pass.
class CPlvChainIDs {
public:
    // Whether a control of the chain that starts at first carries the id.
    bool _Carries(CPlvCtrl* first, uint32_t id);
    // From now on each look walks the chain and keeps nothing: for a pass that gives ids
    // to the few controls of one topic at the end of a long chain, walking it once or
    // twice costs less than gathering its ids.
    void _WalkEachLook() { m_walk = true; }

private:
    bool m_walk = false;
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
