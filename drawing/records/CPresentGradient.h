// The gradient record: type, direction, angle, whether it turns with the shape, and up
// to ten colour stops (position, colour, transparency). Only the first stop-count stops
// are used; equality, the XML form and the context ignore the others. A stop count from
// outside (a file, a parameter set) is clamped to 0..10 wherever it is read.
#pragma once

#include <cstdint>

#include "drawing/records/CPresentBaseCtx.h"
#include "drawing/records/PresentUncounted.h"
#include "foundation/CKwzShapeTbl.h"

class CKwzDataBlock;
class CKwzXMLBlock;
class IKwzParameterSet;
class IKwzShapeMapperCtx;

inline constexpr int PRESENT_GRADIENT_STOPS = 10;

class IPresentGradient : public IUnknown {
public:
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    virtual uint8_t GetGradientType() = 0;
    virtual uint8_t GetDirection() = 0;
    virtual int32_t GetAngle() = 0;
    virtual int32_t GetStopCount() = 0;
    // index below 10.
    virtual int32_t GetStopPosition(int index) = 0;
    virtual uint64_t GetStopColor(int index) = 0;
    virtual int32_t GetStopTransparency(int index) = 0;
    virtual uint8_t GetRotateWithShape() = 0;

protected:
    ~IPresentGradient() override = default;
};

struct PRESENTGRADIENTFIELDS {
    uint8_t type;
    uint8_t direction;
    int16_t angle;  // tenths of a degree
    int8_t stopCount;
    int16_t positions[PRESENT_GRADIENT_STOPS];  // tenths of a percent
    uint64_t colors[PRESENT_GRADIENT_STOPS];
    int16_t transparencies[PRESENT_GRADIENT_STOPS];
    uint8_t rotateWith;
};

class CPresentGradient : public CKwzShapeRefCnt, public PresentUncounted<IPresentGradient> {
public:
    CPresentGradient() = default;
    CPresentGradient(const CPresentGradient& other) : CKwzShapeRefCnt(), m_fields(other.m_fields) {}
    CPresentGradient& operator=(const CPresentGradient& other)
    {
        m_fields = other.m_fields;
        return *this;
    }
    ~CPresentGradient() override = default;

    bool GetParameterSet(IKwzParameterSet* set) override;
    uint8_t GetGradientType() override { return m_fields.type; }
    uint8_t GetDirection() override { return m_fields.direction; }
    int32_t GetAngle() override { return m_fields.angle; }
    int32_t GetStopCount() override { return m_fields.stopCount; }
    int32_t GetStopPosition(int index) override { return m_fields.positions[index]; }
    uint64_t GetStopColor(int index) override { return m_fields.colors[index]; }
    int32_t GetStopTransparency(int index) override { return m_fields.transparencies[index]; }
    uint8_t GetRotateWithShape() override { return m_fields.rotateWith; }

    // Table record operations. A table entry counts the colour records its used stops
    // name: the slot copy takes the references, the release hook gives them back.
    bool _Init(int kind);
    bool _Assign(const CPresentGradient& other);
    bool _IsEqual(const CPresentGradient& other) const;
    uint64_t _Hash() const;
    void _OnRelease();
    void _CollectIds(IKwzShapeMapperCtx& collector) const;

    // Binary table form (tag 992), self-contained form and the "m:presentGradient" element.
    bool _Serialize(CKwzDataBlock& block);
    bool _SerializeFull(CKwzDataBlock& block);
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t index);

    int _UsedStops() const;
    void _SetStopCount(int count);

    PRESENTGRADIENTFIELDS m_fields{};
    int32_t m_nCacheIndex = -1;
};

class CPresentGradientCtx : public CPresentGradient, public CPresentBaseCtx<CPresentGradient, PRESENT_PROP_BASE, 8> {
public:
    enum Prop : uint8_t { kType, kDirection, kAngle, kStopCount, kPositions, kColors, kTransparencies, kRotateWith };

    CPresentGradientCtx() = default;
    // Every property specified.
    explicit CPresentGradientCtx(const CPresentGradient& record);
    CPresentGradientCtx(const CPresentGradientCtx& other) = default;
    CPresentGradientCtx& operator=(const CPresentGradientCtx& other);
    ~CPresentGradientCtx() override = default;

    bool _GetParameterSet(IKwzParameterSet* set) override;
    bool _SetParameterSet(IKwzParameterSet* set, bool* nothingFound) override;
    bool _ApplyTo(CPresentGradient& record) override;
    void _Merge(const CPresentGradient& record) override;
    bool _IsMatch(const CPresentGradient& record) override;
    bool _Assign(const CPresentGradient& record) override;
    bool _Serialize(CKwzDataBlock& block) override;
};
