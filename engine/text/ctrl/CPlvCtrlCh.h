// The eight cells of an extended control in paragraph text: the control code, three
// 32-bit values spread over two cells each (high half first), and the code again, so
// that a backward walk can read a group's code from its last cell. Codes that carry a
// control object keep its pointer in the cells of value 1 and the control's
// four-character id in value 0.
#pragma once

#include <cstdint>

#include "params/KwzCtrlChar.h"

// Codes as bit masks (bit n for code n).
inline constexpr uint32_t KWZ_CTRLMASK_EXTENDED = 0xFFDBFE;  // eight-cell groups
inline constexpr uint32_t KWZ_CTRLMASK_OBJECT = 0xE7D80E;    // groups that carry a control object
inline constexpr uint32_t KWZ_CTRLMASK_VALUES = 0x1803F0;    // groups with values but no object

// Control codes that the text model itself gives a meaning.
inline constexpr uint32_t KWZ_CH_COLDEF = 2;  // column definition at a paragraph's start
inline constexpr uint32_t KWZ_CH_FIELDBEGIN = 3;
inline constexpr uint32_t KWZ_CH_FIELDEND = 4;
inline constexpr uint32_t KWZ_CH_TAB = 9;
inline constexpr uint32_t KWZ_CH_LINEBREAK = 10;
inline constexpr uint32_t KWZ_CH_SHAPEOBJ = 11;
inline constexpr uint32_t KWZ_CH_PARAEND = 13;
inline constexpr uint32_t KWZ_CH_HYPHEN = 24;
inline constexpr uint32_t KWZ_CH_RESERVED29 = 29;  // kept in plain text like 10 and 13
inline constexpr uint32_t KWZ_CH_NBSPACE = 30;
inline constexpr uint32_t KWZ_CH_FWSPACE = 31;

// The groups that join a map's control links or its field numbering: a control object or
// a field's end.
inline constexpr uint32_t KWZ_CTRLMASK_LINKED = KWZ_CTRLMASK_OBJECT | (1u << KWZ_CH_FIELDEND);

// Whether a cell value is a control code whose bit is set in mask.
constexpr bool KwzIsCtrlInMask(uint32_t cell, uint32_t mask)
{
    return cell < 32 && ((mask >> cell) & 1u) != 0;
}

// Cells that the group starting with this cell occupies: 8 for an extended control,
// 1 for anything else.
constexpr uint32_t KwzCellGroupSize(uint32_t cell)
{
    return KwzIsCtrlInMask(cell, KWZ_CTRLMASK_EXTENDED) ? static_cast<uint32_t>(KWZ_CTRL_CHAR_UNITS) : 1u;
}

struct CPlvCtrlCh {
    uint32_t m_cells[KWZ_CTRL_CHAR_UNITS];

    uint32_t _GetCtrlCh() const { return m_cells[0]; }
    // Writes the code into the first and last cell and clears the values.
    void _SetCtrlCh(uint32_t code)
    {
        m_cells[0] = code;
        for (int k = 1; k < KWZ_CTRL_CHAR_UNITS - 1; ++k)
            m_cells[k] = 0;
        m_cells[KWZ_CTRL_CHAR_UNITS - 1] = code;
    }

    // Value k (0 to 2), 16 bits in each of its two cells.
    uint32_t _GetDWord(int k) const { return ((m_cells[2 * k + 1] & 0xFFFF) << 16) | (m_cells[2 * k + 2] & 0xFFFF); }
    void _SetDWord(int k, uint32_t value)
    {
        m_cells[2 * k + 1] = value >> 16;
        m_cells[2 * k + 2] = value & 0xFFFF;
    }
    // The two cells of value k taken whole, as one 64-bit value.
    uint64_t _GetDWordPtr(int k) const
    {
        return (static_cast<uint64_t>(m_cells[2 * k + 1]) << 32) | m_cells[2 * k + 2];
    }

    // The control object of an object-carrying code.
    void* _GetPtr() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(_GetDWordPtr(1))); }
    void _SetPtr(const void* object)
    {
        const uint64_t bits = reinterpret_cast<uintptr_t>(object);
        m_cells[3] = static_cast<uint32_t>(bits >> 32);
        m_cells[4] = static_cast<uint32_t>(bits);
    }

    uint32_t _GetCtrlID() const { return _GetDWord(0); }
    void _SetCtrlID(uint32_t id) { _SetDWord(0, id); }
};

static_assert(sizeof(CPlvCtrlCh) == 32, "a control group is eight 32-bit cells");
