/*
 * Stores the zoom factors as given and works out each axis's resolution on request, so a later
 * SetDefaultDpi shows at once.
 */
#include "drawing/rendering/Context.h"

namespace Present::Rendering {

void Context::SetZoomRatio(float x, float y)
{
    m_zoomX = x;
    m_zoomY = y;
}

float Context::GetDpiX() const
{
    const float dpi = m_dpi * m_zoomX;
    return dpi == 0 ? m_dpi : dpi;
}

float Context::GetDpiY() const
{
    const float dpi = m_dpi * m_zoomY;
    return dpi == 0 ? m_dpi : dpi;
}

}  // namespace Present::Rendering
