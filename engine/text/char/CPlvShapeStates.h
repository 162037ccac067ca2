// The state bytes of a shape context: one per parameter id of a contiguous range,
// 0 specified, 1 unset, 2 mixed (the PLV_CS_ values). A context gathers a selection by
// one merge step per property and writes back only what is specified.
#pragma once

#include <cstdint>
#include <cstring>

#include "storage/archive/CKwzDataBlock.h"

// State bytes.
inline constexpr uint8_t PLV_CS_SPECIFIED = 0;
inline constexpr uint8_t PLV_CS_UNSET = 1;
inline constexpr uint8_t PLV_CS_MIXED = 2;

template <uint32_t First, uint32_t Count>
class CPlvShapeStates {
public:
    explicit CPlvShapeStates(uint8_t state) { _SetTags(state); }

    static constexpr bool _InRange(uint32_t id) { return id >= First && id < First + Count; }

    void _SetTags(uint8_t state) { std::memset(m_states, state, sizeof m_states); }
    // Ids outside the range read as unset and are not stored.
    uint8_t _GetState(uint32_t id) const { return _InRange(id) ? m_states[id - First] : PLV_CS_UNSET; }
    void _SetState(uint32_t id, uint8_t state)
    {
        if (_InRange(id))
            m_states[id - First] = state;
    }
    bool _IsSpecified(uint32_t id) const { return _GetState(id) == PLV_CS_SPECIFIED; }

    // One merge step: an unset property takes the other value (true: the caller copies
    // it); a specified one turns mixed when the values differ; a mixed one stays mixed.
    bool _UpdateItem(uint32_t id, bool equal)
    {
        const uint8_t state = _GetState(id);
        if (state == PLV_CS_UNSET) {
            _SetState(id, PLV_CS_SPECIFIED);
            return true;
        }
        if (state == PLV_CS_SPECIFIED && !equal)
            _SetState(id, PLV_CS_MIXED);
        return false;
    }

    // The bytes as a record of the tag one level deeper, written or read by the block's
    // direction. False when reading meets another record; the states are then kept.
    bool _Serialize(CKwzDataBlock& block, uint32_t tag)
    {
        bool ok = true;
        block.IncLevel();
        if (block.IsStoring()) {
            block.BeginRecord(tag);
            block._Write(m_states, sizeof m_states);
            block.EndRecord();
        } else if (block.ReadRecord(tag) != tag) {
            ok = false;
        } else {
            uint8_t states[Count];
            block._Read(states, sizeof states);
            block.EndRecord();
            // A state a file cannot mean counts as unset.
            for (uint8_t& state : states) {
                if (state > PLV_CS_MIXED)
                    state = PLV_CS_UNSET;
            }
            std::memcpy(m_states, states, sizeof states);
        }
        block.DecLevel();
        return ok;
    }

private:
    uint8_t m_states[Count];
};
