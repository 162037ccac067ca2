// The drawing facade's engine as the engine reaches it (through IPlvEngine): the parts
// of the drawing library that the engine's own objects call. Its other services come
// with the facade.
#pragma once

#include "foundation/IUnknown.h"

class IPresentColorCtx;

class IPresentEngine : public IUnknown {
public:
    // The colour context, a part of the facade engine valid until it shuts down.
    virtual IPresentColorCtx* GetColorCtx() = 0;

protected:
    virtual ~IPresentEngine() = default;
};
