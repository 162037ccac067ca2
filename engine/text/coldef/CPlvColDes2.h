// The column descriptor of a page laid out in divisions of several column layouts each
// (the pages of the note bundle list). The first division and the first layout of each
// division live inside their owner; further ones live in blocks that keep their records
// when a count shrinks, so that a later growth reuses them.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "foundation/KwzPlatform.h"

// The most divisions a page, and column layouts a division, can have.
inline constexpr uint32_t PLVCOLDES_MAX_COUNT = 255;

// One division of a page: its column definition and its column layouts of type L
// (a PLVCOLLO with the owner's additions).
template <class L>
struct PLVCOLDIV {
    CPlvColDef* m_pColDef = nullptr;
    L m_first{};
    // Layouts 1 and up; its size is the capacity, its records beyond the count are kept.
    std::vector<L> m_extra;
    int16_t m_nGap = 0;
    // Bit 0 the division flag, bits 1 to 8 the layout count.
    uint16_t m_nWord = 1u << 1;

    uint32_t _GetCount() const { return (m_nWord >> 1) & 0xFFu; }
    void _SetCount(uint32_t count) { m_nWord = static_cast<uint16_t>((m_nWord & 1u) | ((count & 0xFFu) << 1)); }
    bool _GetFlag() const { return (m_nWord & 1u) != 0; }
    void _SetFlag(bool on) { m_nWord = static_cast<uint16_t>(on ? (m_nWord | 1u) : (m_nWord & ~1u)); }
    // Layout i; an index at or past the count is the last layout.
    L& _GetColLayout(uint32_t i)
    {
        const uint32_t count = _GetCount();
        if (i >= count)
            i = count > 0 ? count - 1 : 0;
        return i == 0 ? m_first : m_extra[i - 1];
    }
    const L& _GetColLayout(uint32_t i) const { return const_cast<PLVCOLDIV*>(this)->_GetColLayout(i); }
};

template <class L>
class CPlvColDes2 : public CPlvColDes {
public:
    void _DropLayoutFrom(uint32_t index) override
    {
        CPlvColDes::_DropLayoutFrom(index);
        m_first = PLVCOLDIV<L>{};
        m_extra.clear();
        m_nDivCount = 1;
    }
    uint32_t _GetDivCount() const override { return m_nDivCount; }
    uint32_t _GetColCount(uint32_t division) const override { return _GetDiv(division)._GetCount(); }
    const PLVCOLLO& _GetColLayout(uint32_t division, uint32_t column) const override
    {
        return _GetDiv(division)._GetColLayout(column);
    }
    CPlvColDef* _GetDivColDef(uint32_t division) const override { return _GetDiv(division).m_pColDef; }
    int16_t _GetDivValue(uint32_t division) const override { return _GetDiv(division).m_nGap; }

    bool _HasDivisions() const { return true; }
    // One division of one column; the records past them are kept for a later growth.
    void _ResetLayout() override
    {
        m_nDivCount = 1;
        m_first.m_pColDef = nullptr;
        m_first.m_nGap = 0;
        m_first.m_nWord = 1u << 1;
        m_first.m_first = L{};
    }
    // 1 to PLVCOLDES_MAX_COUNT; other counts are refused. Division records past the count
    // are kept as they are and come back with a later growth.
    bool _SetDivCount(uint32_t count) override
    {
        if (count == 0 || count > PLVCOLDES_MAX_COUNT)
            return false;
        if (count - 1 > m_extra.size() && !_Grow(m_extra, count - 1))
            return false;
        m_nDivCount = count;
        return true;
    }
    // 1 to PLVCOLDES_MAX_COUNT; other counts are refused. Layouts that a growth brings
    // into use start afresh.
    bool _SetColCount(uint32_t division, uint32_t count) override
    {
        if (count == 0 || count > PLVCOLDES_MAX_COUNT)
            return false;
        PLVCOLDIV<L>& div = _GetDiv(division);
        if (count - 1 > div.m_extra.size() && !_Grow(div.m_extra, count - 1))
            return false;
        for (uint32_t i = div._GetCount(); i < count; ++i)
            div.m_extra[i - 1] = L{};
        div._SetCount(count);
        return true;
    }
    L& _GetColLayoutAt(uint32_t division, uint32_t column) override { return _GetDiv(division)._GetColLayout(column); }
    void _SetDivColDef(uint32_t division, CPlvColDef* def) override { _GetDiv(division).m_pColDef = def; }
    void _SetDivValue(uint32_t division, int16_t gap) override { _GetDiv(division).m_nGap = gap; }
    bool _GetDivFlag(uint32_t division) const override { return _GetDiv(division)._GetFlag(); }
    void _SetDivFlag(uint32_t division, bool on) override { _GetDiv(division)._SetFlag(on); }

    // Division d; an index at or past the count is the last division.
    PLVCOLDIV<L>& _GetDiv(uint32_t division)
    {
        if (division >= m_nDivCount)
            division = m_nDivCount - 1;
        return division == 0 ? m_first : m_extra[division - 1];
    }
    const PLVCOLDIV<L>& _GetDiv(uint32_t division) const { return const_cast<CPlvColDes2*>(this)->_GetDiv(division); }
    // The records kept beyond the first division.
    uint32_t _GetDivCapacity() const { return static_cast<uint32_t>(m_extra.size()); }

private:
    // Grows a block to size records, the new ones as after construction; false, with
    // last error 2 and the block unchanged, when memory runs out.
    template <class T>
    static bool _Grow(std::vector<T>& block, uint32_t size)
    {
        try {
            block.resize(size);
        } catch (const std::bad_alloc&) {
            _IntSetLastError(2);
            return false;
        }
        return true;
    }

    uint32_t m_nDivCount = 1;
    PLVCOLDIV<L> m_first;
    std::vector<PLVCOLDIV<L>> m_extra;
};
