// The engine's handle on a rendering context: the native graphics context with its
// resolution and zoom, and the conversions between engine units (1/7200 inch) and device
// pixels at the context's effective resolutions.
#pragma once

#include "drawing/IPresentContext.h"
#include "drawing/records/PresentUncounted.h"
#include "drawing/rendering/Context.h"

// Nearly everything is forwarded to the one rendering context held by value, so settings made here
// are seen at once by whoever holds GetRenderingContext.
class PresentContext : public PresentUncounted<IPresentContext> {
public:
    // Starts without a native context; SetNativeContext has to supply one before there is anything
    // to draw onto.
    PresentContext() : m_context(nullptr, nullptr) {}

    void SetNativeContext(CGraphicsContext* native) override { m_context.SetHPCGCONTEXT(native); }
    CGraphicsContext* GetNativeContext() override { return m_context.GetHPCGCONTEXT(); }
    void SetOwnerData(void* data) override { m_context.SetOwnerData(data); }
    void* GetOwnerData() override { return m_context.GetOwnerData(); }
    void SetResolution(uint32_t dpi) override { m_context.SetDefaultDpi(static_cast<float>(dpi)); }
    // Uniform zoom goes through SetScaleXY, so both share the same ten-thousandths unit.
    void SetScale(uint32_t scale) override { SetScaleXY(scale, scale); }
    void SetScaleXY(uint32_t scaleX, uint32_t scaleY) override;
    void SetOrigin(int32_t x, int32_t y) override;
    void SetSize(int32_t width, int32_t height) override;
    void SetNoCache(bool noCache) override { m_context.SetCacheSuppressed(noCache); }
    bool IsValid() override { return m_context.IsValid(); }
    void LogicalToDevice(int32_t* x, int32_t* y) override;
    void DeviceToLogical(int32_t* x, int32_t* y) override;
    void LogicalToDevicePoints(tagPOINT* points, int32_t count) override;
    void DeviceToLogicalPoints(tagPOINT* points, int32_t count) override;
    void ReservedA() override {}
    int32_t ReservedB() override { return 0; }

    // PresentCanvas::Draw passes the address of this object to its canvas, bypassing the
    // interface. It refers to a member, so it is good only as long as this PresentContext exists.
    Present::Rendering::Context& GetRenderingContext() { return m_context; }

private:
    Present::Rendering::Context m_context;
};
