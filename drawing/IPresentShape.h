// A record of the drawing library's process-wide present-shape table and the records
// it names, as the engine reads them: a shape names a line, a fill and a picture (and a
// shadow and a 3D format, which the engine does not read); a line has a fill of its
// own and a width; the picture is the picture table's record. The records belong to
// their tables: AddRef and Release count nothing.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;
class IPresentPicture;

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
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    virtual uint8_t GetFillType() = 0;
};

class IPresentLine : public IUnknown {
public:
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    // The line's fill record, the very record of the fill table.
    virtual IPresentFill* GetFill() = 0;
    virtual int32_t GetWidth() = 0;
};

class IPresentShape : public IUnknown {
public:
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    virtual IPresentLine* GetLine() = 0;
    virtual IPresentFill* GetFill() = 0;
    virtual IPresentPicture* GetPicture() = 0;
    // Same fill, shadow, picture and 3D format, and a line of the same look.
    virtual bool IsEqual(IPresentShape* other) = 0;
};
