// The drawing facade's engine as the engine reaches it (through IPlvEngine): the parts
// of the drawing library that the engine's own objects call: the colour context, the
// present-shape table's handler and editable copies of shapes. Its other services come
// with the facade.
#pragma once

#include "foundation/IUnknown.h"

class IPresentColorCtx;
class IPresentShape;
class IPresentShapeCtx;
class IPresentShapeHandler;

class IPresentEngine : public IUnknown {
public:
    virtual IPresentShapeHandler* GetShapeHandler() = 0;
    // An editable copy of the shape (of an empty shape for null); null on failure.
    virtual IPresentShapeCtx* CreateShapeCtx(IPresentShape* shape) = 0;
    // Frees a copy; null is ignored.
    virtual void FreeShapeCtx(IPresentShapeCtx* ctx) = 0;
    // The colour context, a part of the facade engine valid until it shuts down.
    virtual IPresentColorCtx* GetColorCtx() = 0;

protected:
    virtual ~IPresentEngine() = default;
};
