// A rendering context of the drawing library as the engine holds it: a native graphics
// context handed to the library with its resolution, zoom, origin and size, converting
// lengths between engine units (1/7200 inch) and device pixels. Made and freed by the
// designer; callers compare contexts by identity.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"
#include "foundation/IUnknown.h"

class CGraphicsContext;

class IPresentContext : public IUnknown {
public:
    // The native context is borrowed: the context never releases it.
    virtual void SetNativeContext(CGraphicsContext* native) = 0;
    virtual CGraphicsContext* GetNativeContext() = 0;
    // A value kept for the caller.
    virtual void SetOwnerData(void* data) = 0;
    virtual void* GetOwnerData() = 0;
    // Dots per inch.
    virtual void SetResolution(uint32_t dpi) = 0;
    // Ten-thousandths: both scales, or each.
    virtual void SetScale(uint32_t scale) = 0;
    virtual void SetScaleXY(uint32_t scaleX, uint32_t scaleY) = 0;
    virtual void SetOrigin(int32_t x, int32_t y) = 0;
    virtual void SetSize(int32_t width, int32_t height) = 0;
    virtual void SetNoCache(bool noCache) = 0;
    // True while a native context is set.
    virtual bool IsValid() = 0;
    // In place, each rounded half away from zero; null pointers are skipped.
    virtual void LogicalToDevice(int32_t* x, int32_t* y) = 0;
    virtual void DeviceToLogical(int32_t* x, int32_t* y) = 0;
    // Every point in place; a count of 0 or less changes nothing.
    virtual void LogicalToDevicePoints(tagPOINT* points, int32_t count) = 0;
    virtual void DeviceToLogicalPoints(tagPOINT* points, int32_t count) = 0;
    virtual void ReservedA() = 0;
    virtual int32_t ReservedB() = 0;

protected:
    ~IPresentContext() override = default;
};
