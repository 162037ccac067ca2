// The editing context of a record type whose properties are all scalar fields (hatch,
// shadow, 3D format): every operation walks the record's property table T::kProps, and
// the context's binary form is its state record followed by the record's table form.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawing/records/CPresentBaseCtx.h"
#include "params/sets/IKwzParameterSet.h"

template <class T, size_t N, uint32_t Tag>
class CPresentScalarCtx : public T, public CPresentBaseCtx<T, PRESENT_PROP_BASE, N> {
public:
    CPresentScalarCtx() = default;
    // Every property specified.
    explicit CPresentScalarCtx(const T& record) : T(record) { this->_SetAllStates(PRESENT_STATE_SPECIFIED); }
    CPresentScalarCtx(const CPresentScalarCtx& other) = default;
    CPresentScalarCtx& operator=(const CPresentScalarCtx& other)
    {
        _Assign(other);
        this->m_states = other.m_states;
        return *this;
    }
    ~CPresentScalarCtx() override = default;

    bool _GetParameterSet(IKwzParameterSet* set) override
    {
        set->RemoveAll(set->GetSetID());
        return this->_WriteScalars(set, T::kProps, 0, &this->m_fields);
    }
    bool _SetParameterSet(IKwzParameterSet* set, bool* nothingFound) override
    {
        const bool found = this->_ReadScalars(set, T::kProps, 0, &this->m_fields);
        if (nothingFound)
            *nothingFound = !found;
        return true;
    }
    bool _ApplyTo(T& record) override
    {
        this->_ApplyScalars(T::kProps, 0, &this->m_fields, &record.m_fields);
        return true;
    }
    void _Merge(const T& record) override { this->_MergeScalars(T::kProps, 0, &this->m_fields, &record.m_fields); }
    bool _IsMatch(const T& record) override
    {
        return this->_MatchScalars(T::kProps, 0, &this->m_fields, &record.m_fields);
    }
    bool _Assign(const T& record) override
    {
        this->m_fields = record.m_fields;
        return true;
    }
    bool _Serialize(CKwzDataBlock& block) override
    {
        return this->_SerializeStates(block, Tag) && T::_Serialize(block);
    }
};
