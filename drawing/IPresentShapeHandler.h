// The drawing library's handler of the process-wide present-shape table: shapes are
// found or inserted by value and counted by id. Ids 0 and 1 are fixed entries that are
// never counted.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPresentShape;

class IPresentShapeHandler : public IUnknown {
public:
    // The shape of the id; an id outside the table gives entry 0.
    virtual IPresentShape* GetShape(uint32_t id) = 0;
    // The id of an equal shape, or of a new entry holding a copy, with one reference for
    // the caller; 0xFFFFFFFF when the table cannot grow.
    virtual uint32_t FindShape(IPresentShape* shape) = 0;
    virtual void ReleaseShape(uint32_t id) = 0;
    virtual void AddShapeRef(uint32_t id) = 0;
};
