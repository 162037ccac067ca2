// A view on the eight cells of a field end (control character 4). The end carries no
// control object; its three words hold the field's attribute byte and kind, its flags
// and the z-order number that pairs it with its field begin.
#pragma once

#include <cstdint>

#include "engine/text/ctrl/CPlvCtrlCh.h"

class CPlvFieldEnd {
public:
    explicit CPlvFieldEnd(CPlvCtrlCh& cells) : m_cells(cells) {}

    // Word 0: the attribute byte in bits 24 to 31, the kind id's low 24 bits below.
    void _Init(uint32_t value) { m_cells._SetDWord(0, value); }
    uint32_t _GetFieldProp() const { return m_cells._GetDWord(0) >> 24; }
    // The kind's four-character id: '%' and the stored low 24 bits.
    uint32_t _GetFieldID() const { return (m_cells._GetDWord(0) & 0xFFFFFF) | (uint32_t{'%'} << 24); }

    bool _GetEditable() const { return (m_cells._GetDWord(1) & kEditable) != 0; }
    void _SetEditable(bool on) { _SetFlag(kEditable, on); }
    bool _GetUnmatched() const { return (m_cells._GetDWord(1) & kUnmatched) != 0; }
    void _SetUnmatched(bool on) { _SetFlag(kUnmatched, on); }

    uint32_t _GetZOrder() const { return m_cells._GetDWord(2); }
    void _SetZOrder(uint32_t zOrder) { m_cells._SetDWord(2, zOrder); }

private:
    static constexpr uint32_t kEditable = 0x1;
    static constexpr uint32_t kUnmatched = 0x2;

    void _SetFlag(uint32_t bit, bool on)
    {
        const uint32_t flags = m_cells._GetDWord(1);
        m_cells._SetDWord(1, on ? (flags | bit) : (flags & ~bit));
    }

    CPlvCtrlCh& m_cells;
};
