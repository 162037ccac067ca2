// The drawing library's handler of the process-wide shape table: shapes are found or
// inserted by value and counted by id; an editor may reserve a private entry, fill it
// and commit it. Ids 0 and 1 are fixed entries that are never counted.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPresentShape;

class IPresentShapeHandler : public IUnknown {
public:
    // Hold their places; both answer 0.
    virtual int32_t ReservedA() = 0;
    virtual int32_t ReservedB() = 0;
    // The shape of the id; an id outside the table gives entry 0.
    virtual IPresentShape* GetShape(uint32_t id) = 0;
    // The id of an equal shared shape, or of a new entry holding a copy, with one
    // reference for the caller (none for ids 0 and 1); 0xFFFFFFFF when the table cannot
    // grow.
    virtual uint32_t FindShape(IPresentShape* shape) = 0;
    // A new private entry (the empty shape) that FindShape never answers, with one
    // reference; 0xFFFFFFFF when the table cannot grow.
    virtual uint32_t ReserveShape() = 0;
    // Stores the shape into a private entry and shares it; an entry equal to one already
    // shared is marked duplicate, and FindShape keeps answering the older. 0xFFFFFFFF
    // when the id names no private entry.
    virtual uint32_t CommitShape(uint32_t id, IPresentShape* shape) = 0;
    // One reference less (at zero the entry gives its records back and becomes free), or
    // one more; ids 0, 1 and 0xFFFFFFFF, and ids beyond the table, change nothing.
    virtual void ReleaseShape(uint32_t id) = 0;
    virtual void AddShapeRef(uint32_t id) = 0;

protected:
    ~IPresentShapeHandler() override = default;
};
