// A drawing context of the drawing library: an object the designer makes and frees,
// bound to the host's graphics context at a resolution, whose text measurer measures
// runs of characters. Callers hold it by pointer and compare it by identity.
#pragma once

#include <cstdint>

class CGraphicsContext;

class IPresentContext {
public:
    virtual ~IPresentContext() = default;

    // The host's graphics context drawn into; null while none is set.
    virtual CGraphicsContext* GetNativeContext() = 0;
    // Engine units (1/7200 inch) to device pixels at the context's resolution, in place,
    // each rounded half away from zero.
    virtual void LogicalToDevice(int32_t* x, int32_t* y) = 0;
};
