// The texture record: a picture record (a counted id in the picture table) and how it is
// laid into a shape: placed, tiled with offsets, scales, alignment and mirroring, or
// stretched with four edge offsets; with a transparency and whether it turns with the
// shape. The texture context carries a picture context for the picture's properties.
#pragma once

#include <cstdint>

#include "drawing/records/CPresentBaseCtx.h"
#include "drawing/records/CPresentPicture.h"
#include "drawing/records/PresentRecordTables.h"
#include "drawing/records/PresentUncounted.h"
#include "foundation/CKwzShapeTbl.h"

class CKwzXMLBlock;
class IKwzParameterSet;
class IKwzShapeMapperCtx;

class IPresentTexture : public IUnknown {
public:
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    virtual IPresentPicture* GetPicture() = 0;
    virtual uint8_t GetPosition() = 0;
    virtual int32_t GetOffsetX() = 0;
    virtual int32_t GetScaleX() = 0;
    virtual int32_t GetOffsetY() = 0;
    virtual int32_t GetScaleY() = 0;
    virtual uint8_t GetAlignment() = 0;
    virtual uint8_t GetMirrorType() = 0;
    virtual int32_t GetStretchLeft() = 0;
    virtual int32_t GetStretchRight() = 0;
    virtual int32_t GetStretchTop() = 0;
    virtual int32_t GetStretchBottom() = 0;
    virtual int32_t GetTransparency() = 0;
    virtual uint8_t GetRotateWithShape() = 0;

protected:
    ~IPresentTexture() override = default;
};

// Offsets in 1/7200 inch; scales, stretch offsets and transparency in tenths of a percent.
struct PRESENTTEXTUREFIELDS {
    uint8_t position;  // TexturePosition
    int32_t offsetX;
    int16_t scaleX;
    int32_t offsetY;
    int16_t scaleY;
    uint8_t alignment;   // TextureAlignment
    uint8_t mirrorType;  // MirrorType
    int16_t stretchLeft;
    int16_t stretchRight;
    int16_t stretchTop;
    int16_t stretchBottom;
    int16_t transparency;
    uint8_t rotateWith;
};

using CPresentPictureID = CKwzShapeID<CPresentPicture, uint16_t>;

class CPresentTexture : public CKwzShapeRefCnt, public PresentUncounted<IPresentTexture> {
public:
    CPresentTexture() = default;
    // Copies hold a counted reference of the picture.
    CPresentTexture(const CPresentTexture& other)
        : CKwzShapeRefCnt(), m_picture(other.m_picture), m_fields(other.m_fields)
    {
    }
    CPresentTexture& operator=(const CPresentTexture& other)
    {
        m_picture = other.m_picture;
        m_fields = other.m_fields;
        return *this;
    }
    ~CPresentTexture() override = default;

    bool GetParameterSet(IKwzParameterSet* set) override;
    IPresentPicture* GetPicture() override { return m_picture._Get(); }
    uint8_t GetPosition() override { return m_fields.position; }
    int32_t GetOffsetX() override { return m_fields.offsetX; }
    int32_t GetScaleX() override { return m_fields.scaleX; }
    int32_t GetOffsetY() override { return m_fields.offsetY; }
    int32_t GetScaleY() override { return m_fields.scaleY; }
    uint8_t GetAlignment() override { return m_fields.alignment; }
    uint8_t GetMirrorType() override { return m_fields.mirrorType; }
    int32_t GetStretchLeft() override { return m_fields.stretchLeft; }
    int32_t GetStretchRight() override { return m_fields.stretchRight; }
    int32_t GetStretchTop() override { return m_fields.stretchTop; }
    int32_t GetStretchBottom() override { return m_fields.stretchBottom; }
    int32_t GetTransparency() override { return m_fields.transparency; }
    uint8_t GetRotateWithShape() override { return m_fields.rotateWith; }

    // Table record operations.
    bool _Init(int kind);
    bool _Assign(const CPresentTexture& other);
    bool _IsEqual(const CPresentTexture& other) const;
    uint64_t _Hash() const;
    void _OnRelease();
    void _CollectIds(IKwzShapeMapperCtx& collector) const;

    // Binary table form (tag 993), self-contained form (followed by the picture's own),
    // element "m:presentTexture".
    bool _Serialize(CKwzDataBlock& block);
    bool _SerializeFull(CKwzDataBlock& block);
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t index);

    CPresentPictureID m_picture;
    PRESENTTEXTUREFIELDS m_fields{};
    int32_t m_nCacheIndex = -1;
};

class CPresentTextureCtx : public CPresentTexture, public CPresentBaseCtx<CPresentTexture, PRESENT_PROP_BASE, 14> {
public:
    static constexpr size_t kPicture = 0;

    CPresentTextureCtx() = default;
    // Every property, and every one of the picture context, specified.
    explicit CPresentTextureCtx(const CPresentTexture& record);
    CPresentTextureCtx(const CPresentTextureCtx& other) = default;
    CPresentTextureCtx& operator=(const CPresentTextureCtx& other);
    ~CPresentTextureCtx() override = default;

    bool _GetParameterSet(IKwzParameterSet* set) override;
    bool _SetParameterSet(IKwzParameterSet* set, bool* nothingFound) override;
    // False when the picture cannot be stored; the record then keeps its picture.
    bool _ApplyTo(CPresentTexture& record) override;
    void _Merge(const CPresentTexture& record) override;
    bool _IsMatch(const CPresentTexture& record) override;
    bool _Assign(const CPresentTexture& record) override;
    bool _Serialize(CKwzDataBlock& block) override;

    CPresentPictureCtx& _GetPictureCtx() { return m_pictureCtx; }

private:
    CPresentPictureCtx m_pictureCtx;
};
