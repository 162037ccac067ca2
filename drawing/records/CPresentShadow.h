// The shadow record: kind (offset, inside or perspective, by direction), colour,
// transparency, size, blur, angle and distance.
#pragma once

#include <cstdint>
#include <span>

#include "drawing/records/CPresentScalarCtx.h"
#include "drawing/records/CPresentScalarRecord.h"
#include "drawing/records/PresentRecordTables.h"

class CKwzXMLBlock;
class IKwzParameterSet;

class IPresentShadow : public IUnknown {
public:
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    virtual uint8_t GetShadowType() = 0;
    virtual uint64_t GetColor() = 0;
    virtual int32_t GetTransparency() = 0;
    virtual int32_t GetSize() = 0;
    virtual int32_t GetBlur() = 0;
    virtual int32_t GetAngle() = 0;
    virtual int32_t GetDistance() = 0;

protected:
    ~IPresentShadow() override = default;
};

struct PRESENTSHADOWFIELDS {
    uint8_t type;  // ShadowType
    uint64_t color;
    int16_t transparency;  // tenths of a percent
    int16_t size;          // tenths of a percent of the shape's size
    int32_t blur;          // 1/7200 inch, written like a percentage
    int16_t angle;         // tenths of a degree
    int32_t distance;      // 1/7200 inch
};

class CPresentShadow : public CPresentScalarRecord<CPresentShadow, PRESENTSHADOWFIELDS, IPresentShadow> {
public:
    static const std::span<const PRESENTPROP> kProps;
    static constexpr uint32_t kTag = PRESENT_TAG_SHADOW;
    static constexpr int32_t kTable = PRESENT_TBL_SHADOW;

    bool GetParameterSet(IKwzParameterSet* set) override;
    uint8_t GetShadowType() override { return m_fields.type; }
    uint64_t GetColor() override { return m_fields.color; }
    int32_t GetTransparency() override { return m_fields.transparency; }
    int32_t GetSize() override { return m_fields.size; }
    int32_t GetBlur() override { return m_fields.blur; }
    int32_t GetAngle() override { return m_fields.angle; }
    int32_t GetDistance() override { return m_fields.distance; }

    bool _Init(int kind);
    // Element "m:presentShadow".
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t index);
};

class CPresentShadowCtx : public CPresentScalarCtx<CPresentShadow, 7, PRESENT_TAG_SHADOW_CTX> {
public:
    using CPresentScalarCtx::CPresentScalarCtx;
    using CPresentScalarCtx::operator=;
};
