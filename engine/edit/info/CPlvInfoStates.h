// The state bytes of an information context: one per parameter id from 0x4000 (the
// PLVINFO_ states: specified, not seen yet, mixed), and the merge step that gathers one
// value of each selected object into the context.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/edit/IPlvSomaInfoCtx.h"

// The first parameter id of every information context.
inline constexpr uint32_t PLVINFO_FIRST_ID = 0x4000;

template <std::size_t N>
class CPlvInfoStates {
public:
    explicit CPlvInfoStates(uint8_t state) { m_states.fill(state); }

    void _SetTags(uint8_t state) { m_states.fill(state); }
    // An id outside the context is never seen.
    uint8_t _GetState(uint32_t id) const { return _Has(id) ? m_states[id - PLVINFO_FIRST_ID] : PLVINFO_UNSET; }
    void _SetState(uint32_t id, uint8_t state)
    {
        if (_Has(id))
            m_states[id - PLVINFO_FIRST_ID] = state;
    }
    void _SetSpecified(uint32_t id) { _SetState(id, PLVINFO_SPECIFIED); }
    bool _IsSpecified(uint32_t id) const { return _GetState(id) == PLVINFO_SPECIFIED; }
    bool _HasMixed() const { return std::find(m_states.begin(), m_states.end(), PLVINFO_MIXED) != m_states.end(); }

    // One value of a merged object, equal or not to the context's: a value not seen yet
    // is taken, a specified one that differs turns mixed.
    template <class Take>
    void _Merge(uint32_t id, bool equal, Take&& take)
    {
        const uint8_t state = _GetState(id);
        if (state == PLVINFO_UNSET) {
            take();
            _SetSpecified(id);
        } else if (state == PLVINFO_SPECIFIED && !equal) {
            _SetState(id, PLVINFO_MIXED);
        }
    }

private:
    static bool _Has(uint32_t id) { return id >= PLVINFO_FIRST_ID && id - PLVINFO_FIRST_ID < N; }

    std::array<uint8_t, N> m_states{};
};
