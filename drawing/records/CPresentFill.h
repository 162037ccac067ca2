// The fill record: how the inside of a shape is painted (not at all, a solid colour, or
// a gradient, texture or hatch record of its own table, each a counted id) with its
// transparency. The fill context carries a gradient, a texture and a hatch context for
// the properties of its sub-records.
#pragma once

#include <cstdint>

#include "drawing/IPresentShape.h"
#include "drawing/records/CPresentBaseCtx.h"
#include "drawing/records/CPresentGradient.h"
#include "drawing/records/CPresentHatch.h"
#include "drawing/records/CPresentTexture.h"
#include "drawing/records/PresentRecordTables.h"
#include "drawing/records/PresentUncounted.h"
#include "foundation/CKwzShapeTbl.h"

class CKwzXMLBlock;
class IKwzParameterSet;
class IKwzShapeMapperCtx;

// Transparency in tenths of a percent.
struct PRESENTFILLFIELDS {
    uint8_t type;  // FillType
    uint64_t color;
    int16_t transparency;
};

using CPresentGradientID = CKwzShapeID<CPresentGradient, uint16_t>;
using CPresentTextureID = CKwzShapeID<CPresentTexture, uint16_t>;
using CPresentHatchID = CKwzShapeID<CPresentHatch, uint16_t>;

class CPresentFill : public CKwzShapeRefCnt, public PresentUncounted<IPresentFill> {
public:
    CPresentFill() = default;
    // Copies hold counted references of the sub-records and have no drawing object.
    CPresentFill(const CPresentFill& other)
        : CKwzShapeRefCnt(),
          m_fields(other.m_fields),
          m_gradient(other.m_gradient),
          m_texture(other.m_texture),
          m_hatch(other.m_hatch)
    {
    }
    CPresentFill& operator=(const CPresentFill& other);
    ~CPresentFill() override = default;

    bool GetParameterSet(IKwzParameterSet* set) override;
    uint8_t GetFillType() override { return m_fields.type; }
    uint64_t GetColor() override { return m_fields.color; }
    int32_t GetTransparency() override { return m_fields.transparency; }
    IPresentGradient* GetGradient() override { return m_gradient._Get(); }
    IPresentTexture* GetTexture() override { return m_texture._Get(); }
    IPresentHatch* GetHatch() override { return m_hatch._Get(); }

    // Table record operations. A table entry counts the colour record its colour names.
    bool _Init(int kind);
    bool _Assign(const CPresentFill& other);
    bool _IsEqual(const CPresentFill& other) const;
    uint64_t _Hash() const;
    void _OnRelease();
    void _CollectIds(IKwzShapeMapperCtx& collector) const;

    // Binary table form (tag 995), self-contained form (followed by the sub-records' own),
    // element "m:presentFill".
    bool _Serialize(CKwzDataBlock& block);
    bool _SerializeFull(CKwzDataBlock& block);
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t index);

    PRESENTFILLFIELDS m_fields{};
    CPresentGradientID m_gradient;
    CPresentTextureID m_texture;
    CPresentHatchID m_hatch;
    int32_t m_nCacheIndex = -1;
};

class CPresentFillCtx : public CPresentFill, public CPresentBaseCtx<CPresentFill, PRESENT_PROP_BASE, 6> {
public:
    enum Prop : uint8_t { kType, kColor, kTransparency, kGradient, kTexture, kHatch };

    CPresentFillCtx() = default;
    // Every property, and every one of the sub-contexts, specified.
    explicit CPresentFillCtx(const CPresentFill& record);
    CPresentFillCtx(const CPresentFillCtx& other) = default;
    CPresentFillCtx& operator=(const CPresentFillCtx& other);
    ~CPresentFillCtx() override = default;

    bool _GetParameterSet(IKwzParameterSet* set) override;
    bool _SetParameterSet(IKwzParameterSet* set, bool* nothingFound) override;
    // False when a sub-record cannot be stored; the record then keeps that sub-record.
    bool _ApplyTo(CPresentFill& record) override;
    void _Merge(const CPresentFill& record) override;
    bool _IsMatch(const CPresentFill& record) override;
    bool _Assign(const CPresentFill& record) override;
    bool _Serialize(CKwzDataBlock& block) override;

    CPresentGradientCtx& _GetGradientCtx() { return m_gradientCtx; }
    CPresentTextureCtx& _GetTextureCtx() { return m_textureCtx; }
    CPresentHatchCtx& _GetHatchCtx() { return m_hatchCtx; }

private:
    CPresentGradientCtx m_gradientCtx;
    CPresentTextureCtx m_textureCtx;
    CPresentHatchCtx m_hatchCtx;
};
