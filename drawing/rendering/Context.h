// A rendering context: the graphics context drawn into, with the resolution, zoom and
// cache settings the painting code reads. The graphics context belongs to its creator.
#pragma once

#include "drawing/type/Point.h"
#include "drawing/type/Size.h"

class CGraphicsContext;

namespace Present::Rendering {

using Present::Type::Point;
using Present::Type::Size;

class Context {
public:
    static constexpr float kDefaultDpi = 132;

    // ownerData is kept for the creator and never read here.
    Context(CGraphicsContext* native, void* ownerData) : m_native(native), m_ownerData(ownerData) {}

    CGraphicsContext* GetHPCGCONTEXT() const { return m_native; }
    void SetHPCGCONTEXT(CGraphicsContext* native) { m_native = native; }
    bool IsValid() const { return m_native != nullptr; }
    void* GetOwnerData() const { return m_ownerData; }
    void SetOwnerData(void* ownerData) { m_ownerData = ownerData; }

    float GetDefaultDpi() const { return m_dpi; }
    void SetDefaultDpi(float dpi) { m_dpi = dpi; }
    float GetZoomRatioX() const { return m_zoomX; }
    float GetZoomRatioY() const { return m_zoomY; }
    void SetZoomRatio(float x, float y);
    // The resolution times the zoom; the bare resolution when that product is 0.
    float GetDpiX() const;
    float GetDpiY() const;
    const Point& GetOrigin() const { return m_origin; }
    void SetOrigin(const Point& origin) { m_origin = origin; }
    const Size& GetSize() const { return m_size; }
    void SetSize(const Size& size) { m_size = size; }

    void SetUsingCache(bool use) { m_usingCache = use; }
    // The cache flag, unless caching is suppressed.
    bool IsUsingCache() const { return m_usingCache && !m_cacheSuppressed; }
    void SetCacheSuppressed(bool suppressed) { m_cacheSuppressed = suppressed; }
    void SetAntiAlias(bool antiAlias) { m_antiAlias = antiAlias; }
    bool IsAntiAlias() const { return m_antiAlias; }

private:
    CGraphicsContext* m_native;
    void* m_ownerData;
    float m_dpi = kDefaultDpi;
    float m_zoomX = 1;
    float m_zoomY = 1;
    Point m_origin;
    Size m_size;
    bool m_usingCache = true;
    bool m_antiAlias = true;
    bool m_cacheSuppressed = false;
};

}  // namespace Present::Rendering
