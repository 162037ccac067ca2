// The 3D format record: top and bottom bevels, extrusion depth and colour, contour and
// colour, surface material, lighting and light angle, and a camera (preset, rotations,
// perspective, flat text, object distance).
#pragma once

#include <cstdint>
#include <span>

#include "drawing/records/CPresentScalarCtx.h"
#include "drawing/records/CPresentScalarRecord.h"
#include "drawing/records/PresentRecordTables.h"

class CKwzXMLBlock;
class IKwzParameterSet;

// Read access to one 3D format record. Getters return stored values without conversion, so lengths
// and angles keep the units of the field struct.
class IPresent3DFormat : public IUnknown {
public:
    // Returns false for a null set or when an item cannot be written.
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    virtual uint8_t GetBevelTopType() = 0;
    virtual int32_t GetBevelTopWidth() = 0;
    virtual int32_t GetBevelTopHeight() = 0;
    virtual uint8_t GetBevelBottomType() = 0;
    virtual int32_t GetBevelBottomWidth() = 0;
    virtual int32_t GetBevelBottomHeight() = 0;
    // The whole 64-bit colour value, which may name a scheme colour, as _Init's defaults do, so
    // don't treat it as plain RGB.
    virtual uint64_t GetDepthColor() = 0;
    virtual int32_t GetDepthValue() = 0;
    virtual uint64_t GetContourColor() = 0;
    virtual int32_t GetContourSize() = 0;
    virtual uint8_t GetSurfaceMaterial() = 0;
    virtual uint8_t GetSurfaceLighting() = 0;
    // Widened from a 16-bit field: 450 means 45.0, and the result stays within -32768 to 32767.
    virtual int32_t GetSurfaceAngle() = 0;
    virtual uint8_t GetSurfacePreset() = 0;
    virtual int32_t GetRotationX() = 0;
    virtual int32_t GetRotationY() = 0;
    virtual int32_t GetRotationZ() = 0;
    virtual int32_t GetPerspective() = 0;
    virtual uint8_t GetKeepTextFlat() = 0;
    virtual int32_t GetObjectDistance() = 0;

protected:
    // Protected, so holders of the interface cannot delete a record and have to give it back
    // through Release.
    ~IPresent3DFormat() override = default;
};

// Lengths in 1/7200 inch, angles in tenths.
struct PRESENT3DFORMATFIELDS {
    // The property table reaches members by offset and size, so changing a member's type also
    // means changing its row's helper. An int16_t widened to int32_t but still listed as Short
    // would have only two of its bytes handled.
    uint8_t bevelTopType;
    int32_t bevelTopWidth;
    int32_t bevelTopHeight;
    uint8_t bevelBottomType;
    int32_t bevelBottomWidth;
    int32_t bevelBottomHeight;
    uint64_t depthColor;
    int32_t depthValue;
    uint64_t contourColor;
    int32_t contourSize;
    // Zeroing the struct is not relied on for this member and the next; the constructor and _Init
    // set both to None explicitly.
    uint8_t surfaceMaterial;  // MaterialType
    uint8_t surfaceLighting;  // LightRigType
    int16_t surfaceAngle;
    uint8_t surfacePreset;  // CameraPresetType
    int16_t rotationX;
    int16_t rotationY;
    int16_t rotationZ;
    int16_t perspective;
    // Stored in XML as a decimal number, not as an enum name.
    uint8_t keepTextFlat;
    int32_t objectDistance;
};

// Passes itself to its base, which holds m_fields; this class adds the property table, defaults
// and XML form.
class CPresent3DFormat : public CPresentScalarRecord<CPresent3DFormat, PRESENT3DFORMATFIELDS, IPresent3DFormat> {
public:
    static const std::span<const PRESENTPROP> kProps;
    static constexpr uint32_t kTag = PRESENT_TAG_3DFORMAT;
    // GetPresent3DFormatTbl builds its table with the same id, so the two must change together.
    static constexpr int32_t kTable = PRESENT_TBL_3DFORMAT;

    // Material and lighting start at None.
    CPresent3DFormat();

    bool GetParameterSet(IKwzParameterSet* set) override;
    uint8_t GetBevelTopType() override { return m_fields.bevelTopType; }
    int32_t GetBevelTopWidth() override { return m_fields.bevelTopWidth; }
    int32_t GetBevelTopHeight() override { return m_fields.bevelTopHeight; }
    uint8_t GetBevelBottomType() override { return m_fields.bevelBottomType; }
    int32_t GetBevelBottomWidth() override { return m_fields.bevelBottomWidth; }
    int32_t GetBevelBottomHeight() override { return m_fields.bevelBottomHeight; }
    uint64_t GetDepthColor() override { return m_fields.depthColor; }
    int32_t GetDepthValue() override { return m_fields.depthValue; }
    uint64_t GetContourColor() override { return m_fields.contourColor; }
    int32_t GetContourSize() override { return m_fields.contourSize; }
    uint8_t GetSurfaceMaterial() override { return m_fields.surfaceMaterial; }
    uint8_t GetSurfaceLighting() override { return m_fields.surfaceLighting; }
    int32_t GetSurfaceAngle() override { return m_fields.surfaceAngle; }
    uint8_t GetSurfacePreset() override { return m_fields.surfacePreset; }
    int32_t GetRotationX() override { return m_fields.rotationX; }
    int32_t GetRotationY() override { return m_fields.rotationY; }
    int32_t GetRotationZ() override { return m_fields.rotationZ; }
    int32_t GetPerspective() override { return m_fields.perspective; }
    uint8_t GetKeepTextFlat() override { return m_fields.keepTextFlat; }
    int32_t GetObjectDistance() override { return m_fields.objectDistance; }

    // Discards all current values, then applies defaults; a nonzero kind also sets the depth and
    // contour colours. The result is true in every case.
    bool _Init(int kind);
    // Element "m:present3D" with its children "m:present3DFormat" (bevels, depth,
    // contour, surface and the two colours) and "m:present3DRotation" (camera).
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t index);
};

// The 20 is the property count and must equal the rows of kProps. The using for operator= is
// needed because this class's own implicit assignment would hide the base's overloads.
class CPresent3DFormatCtx : public CPresentScalarCtx<CPresent3DFormat, 20, PRESENT_TAG_3DFORMAT_CTX> {
public:
    using CPresentScalarCtx::CPresentScalarCtx;
    using CPresentScalarCtx::operator=;
};
