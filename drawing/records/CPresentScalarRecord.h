// The table-record side of the record types made of scalar fields only (hatch, shadow,
// 3D format): a field block described by Derived::kProps, the cache index of the record's
// drawing object, and the table operations that follow from the table: equality and
// hashing over every field, the slot copy (which counts the colour records the entry's
// colours name) and the release hook (which gives them and the drawing object back).
#pragma once

#include <cstdint>

#include "drawing/records/IPresentRecordHost.h"
#include "drawing/records/PresentRecordProps.h"
#include "drawing/records/PresentUncounted.h"
#include "foundation/CKwzShapeTbl.h"

template <class Derived, class Fields, class I>
class CPresentScalarRecord : public CKwzShapeRefCnt, public PresentUncounted<I> {
public:
    CPresentScalarRecord() = default;
    // A copy is no table entry and has no drawing object of its own.
    CPresentScalarRecord(const CPresentScalarRecord& other) : CKwzShapeRefCnt(), m_fields(other.m_fields) {}
    CPresentScalarRecord& operator=(const CPresentScalarRecord& other)
    {
        m_fields = other.m_fields;
        return *this;
    }
    ~CPresentScalarRecord() override = default;

    bool _Assign(const Derived& other)
    {
        m_fields = other.m_fields;
        PresentPropsAddColorRefs(&m_fields, Derived::kProps);
        return true;
    }
    bool _IsEqual(const Derived& other) const { return PresentPropsEqual(&m_fields, &other.m_fields, Derived::kProps); }
    uint64_t _Hash() const { return PresentPropsHash(&m_fields, Derived::kProps); }
    void _OnRelease()
    {
        PresentReleaseCachedObject(Derived::kTable, m_nCacheIndex);
        PresentPropsReleaseColors(&m_fields, Derived::kProps);
    }
    void _CollectIds(IKwzShapeMapperCtx& collector) const
    {
        PresentPropsCollectColors(collector, &m_fields, Derived::kProps);
    }
    // The binary table form inside a record of the type's tag.
    bool _Serialize(CKwzDataBlock& block)
    {
        return PresentSerializeProps(block, Derived::kTag, &m_fields, Derived::kProps);
    }
    bool _SerializeFull(CKwzDataBlock& block)
    {
        return PresentSerializePropsFull(block, Derived::kTag, &m_fields, Derived::kProps);
    }

    Fields m_fields{};
    int32_t m_nCacheIndex = -1;
};
