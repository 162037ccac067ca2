// The colour record: the colour modulations a packed colour value names through its
// colour-record id (alpha, red, green, blue, hue, saturation and luminance modulations
// and offsets, shade, tint, complement, gray, inverse), kept once per distinct content
// in the colour table.
#pragma once

#include <cstdint>

#include "drawing/records/PresentUncounted.h"
#include "foundation/CKwzShapeTbl.h"

class CKwzArchive;
class CKwzDataBlock;
class CKwzXMLBlock;
class IKwzParameterSet;

class IPresentColor : public IUnknown {
public:
    // Every property into the set (which is not emptied first); false for a null set.
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    virtual uint8_t GetColorType() = 0;
    virtual int32_t GetAlphaMod() = 0;
    virtual int32_t GetAlphaOffset() = 0;
    virtual int32_t GetRedMod() = 0;
    virtual int32_t GetRedOffset() = 0;
    virtual int32_t GetGreenMod() = 0;
    virtual int32_t GetGreenOffset() = 0;
    virtual int32_t GetBlueMod() = 0;
    virtual int32_t GetBlueOffset() = 0;
    virtual int32_t GetHueMod() = 0;
    virtual int32_t GetHueOffset() = 0;
    virtual int32_t GetSaturationMod() = 0;
    virtual int32_t GetSaturationOffset() = 0;
    virtual int32_t GetLuminanceMod() = 0;
    virtual int32_t GetLuminanceOffset() = 0;
    virtual int32_t GetShade() = 0;
    virtual int32_t GetTint() = 0;
    virtual uint8_t GetComplement() = 0;
    virtual uint8_t GetGray() = 0;
    virtual uint8_t GetInverse() = 0;

protected:
    ~IPresentColor() override = default;
};

// The sixteen modulation fields, in tenths of a percent, in their stored order.
enum PresentColorMod : uint8_t {
    kAlphaMod,
    kAlphaOffset,
    kRedMod,
    kRedOffset,
    kGreenMod,
    kGreenOffset,
    kBlueMod,
    kBlueOffset,
    kHueMod,
    kHueOffset,
    kSaturationMod,
    kSaturationOffset,
    kLuminanceMod,
    kLuminanceOffset,
    kShade,
    kTint,
    kColorModCount
};

struct PRESENTCOLORFIELDS {
    uint8_t type;  // 0 None, 1 Custom
    int16_t mods[kColorModCount];
    uint8_t complement;
    uint8_t gray;
    uint8_t inverse;
};

class CPresentColor : public CKwzShapeRefCnt, public PresentUncounted<IPresentColor> {
public:
    CPresentColor() = default;
    CPresentColor(const CPresentColor& other) : CKwzShapeRefCnt(), m_fields(other.m_fields) {}
    CPresentColor& operator=(const CPresentColor& other)
    {
        m_fields = other.m_fields;
        return *this;
    }
    ~CPresentColor() override = default;

    bool GetParameterSet(IKwzParameterSet* set) override;
    uint8_t GetColorType() override { return m_fields.type; }
    int32_t GetAlphaMod() override { return m_fields.mods[kAlphaMod]; }
    int32_t GetAlphaOffset() override { return m_fields.mods[kAlphaOffset]; }
    int32_t GetRedMod() override { return m_fields.mods[kRedMod]; }
    int32_t GetRedOffset() override { return m_fields.mods[kRedOffset]; }
    int32_t GetGreenMod() override { return m_fields.mods[kGreenMod]; }
    int32_t GetGreenOffset() override { return m_fields.mods[kGreenOffset]; }
    int32_t GetBlueMod() override { return m_fields.mods[kBlueMod]; }
    int32_t GetBlueOffset() override { return m_fields.mods[kBlueOffset]; }
    int32_t GetHueMod() override { return m_fields.mods[kHueMod]; }
    int32_t GetHueOffset() override { return m_fields.mods[kHueOffset]; }
    int32_t GetSaturationMod() override { return m_fields.mods[kSaturationMod]; }
    int32_t GetSaturationOffset() override { return m_fields.mods[kSaturationOffset]; }
    int32_t GetLuminanceMod() override { return m_fields.mods[kLuminanceMod]; }
    int32_t GetLuminanceOffset() override { return m_fields.mods[kLuminanceOffset]; }
    int32_t GetShade() override { return m_fields.mods[kShade]; }
    int32_t GetTint() override { return m_fields.mods[kTint]; }
    uint8_t GetComplement() override { return m_fields.complement; }
    uint8_t GetGray() override { return m_fields.gray; }
    uint8_t GetInverse() override { return m_fields.inverse; }

    // Each property the set holds replaces its field (the low 8 or 16 bits of the item
    // read as unsigned); absent ones leave it.
    bool _SetParameterSet(IKwzParameterSet* set);

    // Table record operations.
    bool _Init(int kind);
    bool _Assign(const CPresentColor& other);
    bool _IsEqual(const CPresentColor& other) const;
    uint64_t _Hash() const;
    void _OnRelease() {}

    // Binary table form (tag 1001); a record of another tag raises the archive's error
    // and leaves the record as it was.
    bool _Serialize(CKwzDataBlock& block);
    // The fields alone, in the current record (the self-contained form of a colour value).
    void _SerializeFields(CKwzArchive& archive);
    // Element "m:presentColor": writing appends one with "m:id" = index; reading takes the
    // index-th below the block's current element (none: nothing changes).
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t index);

    PRESENTCOLORFIELDS m_fields{};
};
