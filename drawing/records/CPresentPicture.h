// The picture record: which stored image a shape shows (an id of the host's binary-data
// manager) and how it is recoloured, brightened, contrasted and faded. Every record and
// context holds its own id of the image: copies ask the manager for a new id of the same
// data and give it back when they end, so no two holders ever share one reference.
#pragma once

#include <cstdint>

#include "drawing/records/CPresentBaseCtx.h"
#include "drawing/records/PresentRecordTables.h"
#include "drawing/records/PresentUncounted.h"
#include "foundation/CKwzShapeTbl.h"

class CKwzXMLBlock;
class IKwzParameterSet;
class IKwzShapeMapperCtx;

class IPresentPicture : public IUnknown {
public:
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    virtual uint32_t GetBinDataID() = 0;
    virtual uint8_t GetRecolor() = 0;
    virtual uint64_t GetRecolorColor() = 0;
    virtual int32_t GetBrightness() = 0;
    virtual int32_t GetContrast() = 0;
    virtual int32_t GetTransparency() = 0;

protected:
    ~IPresentPicture() override = default;
};

// Tenths of a percent for the three adjustments.
struct PRESENTPICTUREFIELDS {
    uint8_t recolor;  // RecolorType
    uint64_t recolorColor;
    int16_t brightness;
    int16_t contrast;
    int16_t transparency;
};

class CPresentPicture : public CKwzShapeRefCnt, public PresentUncounted<IPresentPicture> {
public:
    CPresentPicture() = default;
    // Holds a new id of the other's image.
    CPresentPicture(const CPresentPicture& other);
    CPresentPicture& operator=(const CPresentPicture& other);
    // Gives the image id back.
    ~CPresentPicture() override;

    bool GetParameterSet(IKwzParameterSet* set) override;
    uint32_t GetBinDataID() override { return m_nBinData; }
    uint8_t GetRecolor() override { return m_fields.recolor; }
    uint64_t GetRecolorColor() override { return m_fields.recolorColor; }
    int32_t GetBrightness() override { return m_fields.brightness; }
    int32_t GetContrast() override { return m_fields.contrast; }
    int32_t GetTransparency() override { return m_fields.transparency; }

    // Holds a new id of that image in place of the one held (0: no image).
    void _SetBinData(uint32_t id);
    // Takes over an id the caller holds a reference for.
    void _AdoptBinData(uint32_t id);

    // Table record operations; equal images are those the manager finds the same.
    bool _Init(int kind);
    bool _Assign(const CPresentPicture& other);
    bool _IsEqual(const CPresentPicture& other) const;
    uint64_t _Hash() const;
    void _OnRelease();
    void _CollectIds(IKwzShapeMapperCtx& collector) const;

    // Binary table form (tag 998), self-contained form, element "m:presentPicture".
    bool _Serialize(CKwzDataBlock& block);
    bool _SerializeFull(CKwzDataBlock& block);
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t index);

    uint32_t m_nBinData = 0;
    PRESENTPICTUREFIELDS m_fields{};
    int32_t m_nCacheIndex = -1;
};

class CPresentPictureCtx : public CPresentPicture, public CPresentBaseCtx<CPresentPicture, PRESENT_PROP_BASE, 6> {
public:
    enum Prop : uint8_t { kBinData, kRecolor, kRecolorColor, kBrightness, kContrast, kTransparency };

    CPresentPictureCtx() = default;
    explicit CPresentPictureCtx(const CPresentPicture& record);
    CPresentPictureCtx(const CPresentPictureCtx& other) = default;
    CPresentPictureCtx& operator=(const CPresentPictureCtx& other);
    ~CPresentPictureCtx() override = default;

    // Without a host manager the image cannot be written: false.
    bool _GetParameterSet(IKwzParameterSet* set) override;
    bool _SetParameterSet(IKwzParameterSet* set, bool* nothingFound) override;
    bool _ApplyTo(CPresentPicture& record) override;
    void _Merge(const CPresentPicture& record) override;
    // The image compared by id.
    bool _IsMatch(const CPresentPicture& record) override;
    bool _Assign(const CPresentPicture& record) override;
    bool _Serialize(CKwzDataBlock& block) override;
};
