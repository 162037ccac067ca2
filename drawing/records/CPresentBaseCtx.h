// The base of every shape-format editing context: one state byte per property of the
// record type T (specified, unset, mixed) and the seven context operations. Property k
// has the parameter id Base + k. A context derives from its record (the values) first
// and from this base second.
//
// The scalar steps shared by all types work on a property table (PRESENTPROP) over the
// record's field block: a specified property is written and applied, an unset one takes
// the first merged record's value, and a value that differs among the merged records
// turns its property mixed, which is then neither written, applied nor matched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "drawing/records/PresentRecordIO.h"
#include "drawing/records/PresentRecordProps.h"
#include "storage/archive/CKwzDataBlock.h"

class IKwzParameterSet;

inline constexpr uint8_t PRESENT_STATE_SPECIFIED = 0;
inline constexpr uint8_t PRESENT_STATE_UNSET = 1;
inline constexpr uint8_t PRESENT_STATE_MIXED = 2;
inline constexpr uint32_t PRESENT_PROP_BASE = 28672;  // 0x7000

template <class T, uint32_t Base, size_t N>
class CPresentBaseCtx {
public:
    static constexpr size_t kPropCount = N;
    static constexpr uint32_t PropID(size_t k) { return Base + static_cast<uint32_t>(k); }

    CPresentBaseCtx() { m_states.fill(PRESENT_STATE_UNSET); }
    CPresentBaseCtx(const CPresentBaseCtx&) = default;
    CPresentBaseCtx& operator=(const CPresentBaseCtx&) = default;
    virtual ~CPresentBaseCtx() = default;

    // Empties the set and writes the specified properties; false at the first item that
    // cannot be written.
    virtual bool _GetParameterSet(IKwzParameterSet* set) = 0;
    // Takes every property the set holds (each becomes specified); nothingFound tells that
    // the set held none of them.
    virtual bool _SetParameterSet(IKwzParameterSet* set, bool* nothingFound) = 0;
    // Copies the specified properties onto the record.
    virtual bool _ApplyTo(T& record) = 0;
    // Gathers the record into the context.
    virtual void _Merge(const T& record) = 0;
    // Every specified property equals the record's.
    virtual bool _IsMatch(const T& record) = 0;
    // Takes all the record's values; the states stay.
    virtual bool _Assign(const T& record) = 0;
    virtual bool _Serialize(CKwzDataBlock& block) = 0;

    uint8_t _GetState(size_t k) const { return m_states[k]; }
    void _SetState(size_t k, uint8_t state) { m_states[k] = state; }
    void _SetAllStates(uint8_t state) { m_states.fill(state); }
    const std::array<uint8_t, N>& _GetStates() const { return m_states; }

protected:
    // The state bytes as raw bytes inside a record of the tag, in the block's direction;
    // false when reading met another tag.
    bool _SerializeStates(CKwzDataBlock& block, uint32_t tag);

    // The scalar steps for property k over the context's and another record's fields.
    bool _WriteScalar(IKwzParameterSet* set, size_t k, const PRESENTPROP& prop, const void* fields) const
    {
        return m_states[k] != PRESENT_STATE_SPECIFIED || PresentWriteProp(set, PropID(k), fields, prop);
    }
    bool _ReadScalar(IKwzParameterSet* set, size_t k, const PRESENTPROP& prop, void* fields)
    {
        if (!PresentReadProp(set, PropID(k), fields, prop))
            return false;
        m_states[k] = PRESENT_STATE_SPECIFIED;
        return true;
    }
    void _ApplyScalar(size_t k, const PRESENTPROP& prop, const void* fields, void* target) const
    {
        if (m_states[k] == PRESENT_STATE_SPECIFIED)
            PresentSetPropBits(target, prop, PresentPropBits(fields, prop));
    }
    void _MergeScalar(size_t k, const PRESENTPROP& prop, void* fields, const void* other)
    {
        if (m_states[k] == PRESENT_STATE_UNSET) {
            PresentSetPropBits(fields, prop, PresentPropBits(other, prop));
            m_states[k] = PRESENT_STATE_SPECIFIED;
        } else if (m_states[k] == PRESENT_STATE_SPECIFIED && !PresentPropEqual(fields, other, prop)) {
            m_states[k] = PRESENT_STATE_MIXED;
        }
    }
    bool _MatchScalar(size_t k, const PRESENTPROP& prop, const void* fields, const void* other) const
    {
        return m_states[k] != PRESENT_STATE_SPECIFIED || PresentPropEqual(fields, other, prop);
    }

    // The same over a run of properties whose table rows are props[first..].
    bool _WriteScalars(IKwzParameterSet* set, std::span<const PRESENTPROP> props, size_t first,
                       const void* fields) const
    {
        for (size_t i = 0; i < props.size(); ++i) {
            if (!_WriteScalar(set, first + i, props[i], fields))
                return false;
        }
        return true;
    }
    // Answers whether any item was found.
    bool _ReadScalars(IKwzParameterSet* set, std::span<const PRESENTPROP> props, size_t first, void* fields)
    {
        bool found = false;
        for (size_t i = 0; i < props.size(); ++i)
            found = _ReadScalar(set, first + i, props[i], fields) || found;
        return found;
    }
    void _ApplyScalars(std::span<const PRESENTPROP> props, size_t first, const void* fields, void* target) const
    {
        for (size_t i = 0; i < props.size(); ++i)
            _ApplyScalar(first + i, props[i], fields, target);
    }
    void _MergeScalars(std::span<const PRESENTPROP> props, size_t first, void* fields, const void* other)
    {
        for (size_t i = 0; i < props.size(); ++i)
            _MergeScalar(first + i, props[i], fields, other);
    }
    bool _MatchScalars(std::span<const PRESENTPROP> props, size_t first, const void* fields, const void* other) const
    {
        for (size_t i = 0; i < props.size(); ++i) {
            if (!_MatchScalar(first + i, props[i], fields, other))
                return false;
        }
        return true;
    }

    std::array<uint8_t, N> m_states;
};

template <class T, uint32_t Base, size_t N>
bool CPresentBaseCtx<T, Base, N>::_SerializeStates(CKwzDataBlock& block, uint32_t tag)
{
    if (!PresentBeginRecord(block, tag))
        return false;
    for (uint8_t& state : m_states) {
        if (block.IsStoring())
            block._WriteByte(state);
        else
            state = block._ReadByte();
    }
    return PresentEndRecord(block);
}
