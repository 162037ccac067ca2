// The hatch record: a pattern style drawn in a fore colour over a back colour, and
// whether the pattern turns with the shape.
#pragma once

#include <cstdint>
#include <span>

#include "drawing/records/CPresentScalarCtx.h"
#include "drawing/records/CPresentScalarRecord.h"
#include "drawing/records/PresentRecordTables.h"

class CKwzXMLBlock;
class IKwzParameterSet;

class IPresentHatch : public IUnknown {
public:
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    virtual uint8_t GetHatchStyle() = 0;
    virtual uint64_t GetForeColor() = 0;
    virtual uint64_t GetBackColor() = 0;
    virtual uint8_t GetRotateWithShape() = 0;

protected:
    ~IPresentHatch() override = default;
};

struct PRESENTHATCHFIELDS {
    uint8_t style;  // HatchStyle, 0 to 52
    uint64_t foreColor;
    uint64_t backColor;
    uint8_t rotateWith;
};

class CPresentHatch : public CPresentScalarRecord<CPresentHatch, PRESENTHATCHFIELDS, IPresentHatch> {
public:
    static const std::span<const PRESENTPROP> kProps;
    static constexpr uint32_t kTag = PRESENT_TAG_HATCH;
    static constexpr int32_t kTable = PRESENT_TBL_HATCH;

    bool GetParameterSet(IKwzParameterSet* set) override;
    uint8_t GetHatchStyle() override { return m_fields.style; }
    uint64_t GetForeColor() override { return m_fields.foreColor; }
    uint64_t GetBackColor() override { return m_fields.backColor; }
    uint8_t GetRotateWithShape() override { return m_fields.rotateWith; }

    bool _Init(int kind);
    // Element "m:presentHatch", whose "m:id" holds the style's name.
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t index);
};

class CPresentHatchCtx : public CPresentScalarCtx<CPresentHatch, 4, PRESENT_TAG_HATCH_CTX> {
public:
    using CPresentScalarCtx::CPresentScalarCtx;
    using CPresentScalarCtx::operator=;
};
