// A tab in paragraph text: an extended control whose values the formatter rewrites each
// time it lays the tab out: value 0 the tab's width, value 1 its leader (low byte) and
// the type of the stop it reached plus one (second byte; 0 while unresolved).
#pragma once

#include <cstdint>

#include "engine/text/ctrl/CPlvCtrlCh.h"

struct CPlvTab : CPlvCtrlCh {
    int32_t _GetWidth() const { return static_cast<int32_t>(_GetDWord(0)); }
    void _SetWidth(int32_t width) { _SetDWord(0, static_cast<uint32_t>(width)); }
    uint8_t _GetLeader() const { return static_cast<uint8_t>(_GetDWord(1) & 0xFF); }
    void _SetLeader(uint8_t leader) { _SetDWord(1, (_GetDWord(1) & ~0xFFu) | leader); }
    // 0 unresolved, else the stop type + 1 (1 left, 2 right, 3 centre, 4 decimal).
    uint8_t _GetType() const { return static_cast<uint8_t>((_GetDWord(1) >> 8) & 0xFF); }
    void _SetType(uint8_t type) { _SetDWord(1, (_GetDWord(1) & ~0xFF00u) | (uint32_t{type} << 8)); }
};
static_assert(sizeof(CPlvTab) == sizeof(CPlvCtrlCh), "a tab is the cells of its control");
