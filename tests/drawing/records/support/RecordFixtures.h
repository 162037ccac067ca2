// Records with every field away from its default (lengths that the XML form's
// millimetres carry exactly), and the helpers that run a record
// through one of its forms: written by one record, read into a fresh one.
#pragma once

#include <functional>

#include "drawing/records/CPresent3DFormat.h"
#include "drawing/records/CPresentColor.h"
#include "drawing/records/CPresentFill.h"
#include "drawing/records/CPresentGradient.h"
#include "drawing/records/CPresentHatch.h"
#include "drawing/records/CPresentLine.h"
#include "drawing/records/CPresentPicture.h"
#include "drawing/records/CPresentShadow.h"
#include "drawing/records/CPresentTexture.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

// A colour record with its own content in the colour table; the caller gives the
// reference back.
inline uint32_t NewColorRecord(int16_t luminanceMod)
{
    CPresentColor color;
    color._Init(1);
    color.m_fields.type = 1;
    color.m_fields.mods[kLuminanceMod] = luminanceMod;
    return static_cast<uint32_t>(GetPresentColorTbl()->_New(color));
}

// How many references the colour table counts for the colour record id.
inline int32_t ColorRefCount(uint32_t id)
{
    return GetPresentColorTbl()->_Get(static_cast<int32_t>(id))->m_nRefCnt;
}

// RGB #336699 at opacity 200 (as the alpha too, the way XML reads it back) naming colour
// record id.
inline uint64_t ColorNaming(uint32_t id)
{
    return 0x00C80000C8336699ull | static_cast<uint64_t>(id) << 32;
}

inline CPresentGradient SampleGradient(uint64_t color)
{
    CPresentGradient g;
    g._Init(1);
    g.m_fields.type = 2;
    g.m_fields.direction = 3;
    g.m_fields.angle = 455;
    g.m_fields.stopCount = 4;
    g.m_fields.positions[3] = 750;
    g.m_fields.colors[1] = color;
    g.m_fields.colors[3] = 0x00FF0000FFFF0000ull;
    g.m_fields.transparencies[2] = 125;
    return g;
}

inline CPresentHatch SampleHatch(uint64_t color)
{
    CPresentHatch h;
    h._Init(1);
    h.m_fields.style = 17;
    h.m_fields.foreColor = color;
    return h;
}

inline CPresentShadow SampleShadow(uint64_t color)
{
    CPresentShadow s;
    s.m_fields = {7, color, 455, 1000, 30, -450, 3543};
    return s;
}

inline CPresent3DFormat Sample3D(uint64_t color)
{
    CPresent3DFormat f;
    f._Init(1);
    f.m_fields.bevelTopType = 3;
    f.m_fields.bevelTopWidth = 7200;
    f.m_fields.bevelTopHeight = 3600;
    f.m_fields.bevelBottomType = 5;
    f.m_fields.bevelBottomWidth = 1800;
    f.m_fields.bevelBottomHeight = 7200;
    f.m_fields.depthColor = color;
    f.m_fields.depthValue = 3600;
    f.m_fields.contourSize = 1800;
    f.m_fields.surfaceMaterial = 3;
    f.m_fields.surfaceLighting = 4;
    f.m_fields.surfaceAngle = 455;
    f.m_fields.surfacePreset = 25;
    f.m_fields.rotationX = 100;
    f.m_fields.rotationY = -200;
    f.m_fields.rotationZ = 305;
    f.m_fields.perspective = 450;
    f.m_fields.keepTextFlat = 1;
    f.m_fields.objectDistance = 14400;
    return f;
}

inline CPresentPicture SamplePicture(uint32_t binData, uint64_t color)
{
    CPresentPicture p;
    p._SetBinData(binData);
    p.m_fields = {3, color, -125, 250, 500};
    return p;
}

// A texture naming a stored picture; the caller's texture holds the picture reference.
inline CPresentTexture SampleTexture(uint32_t picture)
{
    CPresentTexture t;
    t._Init(1);
    t.m_picture = picture;
    t.m_fields.position = 1;
    t.m_fields.offsetX = 3543;
    t.m_fields.scaleX = 755;
    t.m_fields.offsetY = 1800;
    t.m_fields.scaleY = 1250;
    t.m_fields.alignment = 8;
    t.m_fields.mirrorType = 3;
    t.m_fields.stretchLeft = 10;
    t.m_fields.stretchRight = 20;
    t.m_fields.stretchTop = 30;
    t.m_fields.stretchBottom = 45;
    t.m_fields.transparency = 500;
    return t;
}

// A fill naming a stored gradient, texture (of the picture) and hatch, all in colour; the
// fill holds the sub-record references.
inline CPresentFill SampleFill(uint64_t color, uint32_t picture)
{
    CPresentFill f;
    f._Init(0);
    f.m_fields = {PRESENT_FILL_GRADIENT, color, 125};
    f.m_gradient._New(SampleGradient(color));
    f.m_texture._New(SampleTexture(picture));
    f.m_hatch._New(SampleHatch(color));
    return f;
}

// A dashed line with arrow heads, painted by a stored copy of the fill.
inline CPresentLine SampleLine(const CPresentFill& fill)
{
    CPresentLine l;
    l._Init(1);
    l.m_fill._New(fill);
    l.m_fields = {3543, 1, 3, 1, 2, 1, 7, 3, 2};
    return l;
}

// The bytes one writer left in a record block, and a block reading them with a mapper.
inline Bytes WriteRecord(IKwzShapeMapperCtx* mapper, const std::function<void(CKwzDataBlock&)>& write)
{
    return WrittenBlock([&](CKwzDataBlock& block) {
        block.SetShapeMapperCtx(mapper);
        write(block);
    });
}

inline void ReadRecord(const Bytes& bytes, IKwzShapeMapperCtx* mapper, const std::function<void(CKwzDataBlock&)>& read)
{
    BlockReader reader(bytes);
    reader->SetShapeMapperCtx(mapper);
    read(*reader);
}

// The XML text one writer left under "m:root", read back by another record.
template <class T>
std::string XmlRoundTrip(T& written, T& read, IKwzShapeMapperCtx* mapper, uint32_t index = 1)
{
    XmlTestDoc out;
    out.block.SetShapeMapperCtx(mapper);
    written._SerializePLVX(out.block, index);
    const std::string text = out.Out();
    XmlTestDoc in(text.c_str());
    in.block.SetShapeMapperCtx(mapper);
    read._SerializePLVX(in.block, 0);
    return text;
}
