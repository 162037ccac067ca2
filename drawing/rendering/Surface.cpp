/*
 * Switches drawing between the attached context and an offscreen layer. After Attach, BeginCache
 * points m_current at a new layer, and EndCache points it back and draws the layer there. When
 * BeginCache answers kCacheExists, drawing stays on the context and EndCache alone replays the
 * kept layer.
 */
#include "drawing/rendering/Surface.h"

#include "drawing/rendering/Context.h"
#include "platform/graphics/CGraphicsLayer.h"

namespace Present::Rendering {

// Defined here, where CGraphicsLayer is complete, because the unique_ptr in Layer needs the whole
// type to delete it.
Layer::Layer() = default;
Layer::~Layer() = default;

bool Layer::IsValid() const
{
    return state != 0 && native != nullptr;
}

int Surface::Attach(Context* context)
{
    m_context = context;
    m_current = context ? context->GetHPCGCONTEXT() : nullptr;
    if (m_current)
        m_current->SetAllowsAntialiasing(context->IsAntiAlias());
    return 0;
}

// The layer is kept, so a later BeginCache still finds it.
int Surface::Detach()
{
    m_context = nullptr;
    m_current = nullptr;
    m_recording = false;
    return 0;
}

float Surface::GetUnitX() const
{
    return m_context ? m_context->GetDefaultDpi() : Context::kDefaultDpi;
}

float Surface::GetUnitY() const
{
    return GetUnitX();
}

bool Surface::IsUsingCache() const
{
    return m_context && m_context->IsUsingCache();
}

int Surface::BeginCache(const Rect& rect, const Point& offset)
{
    // Stored before the check for a kept layer, so that a replay uses the position of this paint.
    m_cacheRect = rect;
    m_cacheOffset = offset;
    if (m_layer.IsValid())
        return kCacheExists;
    if (!m_context || !m_context->IsValid() || rect.IsEmpty())
        return kCacheFailed;
    m_layer.native = CGraphicsLayer::Create(*m_context->GetHPCGCONTEXT(), {rect.width, rect.height});
    if (!m_layer.native)
        return kCacheFailed;
    m_layer.state = 1;
    m_layer.horizontalDpi = m_layer.verticalDpi = m_context->GetDefaultDpi();
    // The layer's origin is the rectangle's corner: what is drawn at a point of the
    // rectangle lands in the layer, and back at the same point (moved by the offset) on
    // replay, whether or not the rectangle starts at 0.
    m_layer.native->TranslateBy(-rect.left, -rect.top);
    m_layer.native->SetAllowsAntialiasing(m_context->IsAntiAlias());
    m_current = m_layer.native.get();
    m_recording = true;
    return 0;
}

int Surface::EndCache()
{
    if (!m_layer.IsValid() || !m_context || !m_context->IsValid())
        return 0;
    m_current = m_context->GetHPCGCONTEXT();
    m_recording = false;
    // The size is the layer's own, so the replay is not stretched. With left 10 and offset 5, a
    // point drawn at x 12 lies at 2 in the layer and comes back at 17.
    const Rect at(m_cacheRect.left + m_cacheOffset.x, m_cacheRect.top + m_cacheOffset.y, float(m_layer.native->Width()),
                  float(m_layer.native->Height()));
    m_current->DrawLayerInRect({at.left, at.top, at.width, at.height}, *m_layer.native);
    return 0;
}

}  // namespace Present::Rendering
