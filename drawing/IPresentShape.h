// The records of the drawing library's process-wide shape table and the fill and line
// records it names, as the engine reads them. A shape names, by counted ids, a line, a
// fill, a shadow, a picture and a 3D format; a line has a fill of its own. The records
// belong to their tables: AddRef and Release count nothing.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CKwzDataBlock;
class CKwzXMLBlock;
class IKwzParameterSet;
class IKwzShapeMapperCtx;
class IPresent3DFormat;
class IPresentGradient;
class IPresentHatch;
class IPresentPicture;
class IPresentShadow;
class IPresentTexture;

// Fill types of a fill record.
inline constexpr uint8_t PRESENT_FILL_NONE = 0;
inline constexpr uint8_t PRESENT_FILL_SOLID = 1;
inline constexpr uint8_t PRESENT_FILL_GRADIENT = 2;
inline constexpr uint8_t PRESENT_FILL_TEXTURE = 3;
inline constexpr uint8_t PRESENT_FILL_HATCH = 4;
// The line takes its look from elsewhere (the branch line, the map master).
inline constexpr uint8_t PRESENT_FILL_AUTO = 5;

class IPresentFill : public IUnknown {
public:
    // Every property into the set; false for a null set.
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    virtual uint8_t GetFillType() = 0;
    // The solid colour, a packed colour value.
    virtual uint64_t GetColor() = 0;
    // Tenths of a percent.
    virtual int32_t GetTransparency() = 0;
    // The sub-records themselves (entry 0 for an id outside its table).
    virtual IPresentGradient* GetGradient() = 0;
    virtual IPresentTexture* GetTexture() = 0;
    virtual IPresentHatch* GetHatch() = 0;

protected:
    ~IPresentFill() override = default;
};

class IPresentLine : public IUnknown {
public:
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    // The line's fill record, the very record of the fill table.
    virtual IPresentFill* GetFill() = 0;
    // 1/7200 inch.
    virtual int32_t GetWidth() = 0;
    virtual uint8_t GetCompoundType() = 0;
    virtual uint8_t GetDashType() = 0;
    virtual uint8_t GetCapType() = 0;
    virtual uint8_t GetJoinType() = 0;
    virtual uint8_t GetBeginArrowType() = 0;
    virtual uint8_t GetBeginArrowSize() = 0;
    virtual uint8_t GetEndArrowType() = 0;
    virtual uint8_t GetEndArrowSize() = 0;

protected:
    ~IPresentLine() override = default;
};

class IPresentShape : public IUnknown {
public:
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    virtual IPresentLine* GetLine() = 0;
    virtual IPresentFill* GetFill() = 0;
    virtual IPresentShadow* GetShadow() = 0;
    virtual IPresentPicture* GetPicture() = 0;
    virtual IPresent3DFormat* Get3DFormat() = 0;
    // Same fill, shadow, picture and 3D format ids, and a line of the same look.
    virtual bool IsEqual(IPresentShape* other) = 0;
    // Notes every id the shape uses with the collector of a save.
    virtual void _CollectIds(IKwzShapeMapperCtx& collector) = 0;
    // Binary table form, ids through the block's mapper.
    virtual bool _Serialize(CKwzDataBlock& block) = 0;
    // Element "m:presentShape": writing appends one; reading takes the index-th.
    virtual void _SerializePLVX(CKwzXMLBlock& block, uint32_t index) = 0;
    // Self-contained binary form (the sub-records follow it).
    virtual bool _SerializeFull(CKwzDataBlock& block) = 0;

protected:
    ~IPresentShape() override = default;
};
