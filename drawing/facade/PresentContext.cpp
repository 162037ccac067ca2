/*
 * Feeds a rendering context with the engine's integer settings and converts coordinates between
 * engine units and device pixels. The conversions read the context's resolution at the time of the
 * call, separately for each axis, so resolution and scale have to be set before points are
 * converted.
 */
#include "drawing/facade/PresentContext.h"

#include "drawing/type/PresentUtilMath.h"

namespace {

constexpr float kEngineUnitsPerInch = 7200;

// value × numerator / denominator in floats, rounded half away from zero.
int32_t Convert(int64_t value, float numerator, float denominator)
{
    // At 96 dpi, 100 units give 100 × 96 / 7200 = 1.33, so 1 pixel, and that pixel converts back
    // to 75 units: a round trip does not restore the value.
    return Present::Util::_FpTruncate(Present::Util::_FpRound(static_cast<float>(value) * numerator / denominator));
}

}  // namespace

void PresentContext::SetScaleXY(uint32_t scaleX, uint32_t scaleY)
{
    // Scales come in ten-thousandths: 10000 is a ratio of 1 and 15000 is 1.5.
    m_context.SetZoomRatio(static_cast<float>(scaleX) / 10000, static_cast<float>(scaleY) / 10000);
}

void PresentContext::SetOrigin(int32_t x, int32_t y)
{
    m_context.SetOrigin({static_cast<float>(x), static_cast<float>(y)});
}

void PresentContext::SetSize(int32_t width, int32_t height)
{
    m_context.SetSize({static_cast<float>(width), static_cast<float>(height)});
}

void PresentContext::LogicalToDevice(int32_t* x, int32_t* y)
{
    // Either pointer may be null, which converts the other axis alone.
    if (x)
        *x = Convert(*x, m_context.GetDpiX(), kEngineUnitsPerInch);
    if (y)
        *y = Convert(*y, m_context.GetDpiY(), kEngineUnitsPerInch);
}

void PresentContext::DeviceToLogical(int32_t* x, int32_t* y)
{
    if (x)
        *x = Convert(*x, kEngineUnitsPerInch, m_context.GetDpiX());
    if (y)
        *y = Convert(*y, kEngineUnitsPerInch, m_context.GetDpiY());
}

void PresentContext::LogicalToDevicePoints(tagPOINT* points, int32_t count)
{
    // Converts in place; a null array or a count of zero or less does nothing.
    for (int32_t i = 0; points && i < count; ++i) {
        points[i].x = Convert(points[i].x, m_context.GetDpiX(), kEngineUnitsPerInch);
        points[i].y = Convert(points[i].y, m_context.GetDpiY(), kEngineUnitsPerInch);
    }
}

void PresentContext::DeviceToLogicalPoints(tagPOINT* points, int32_t count)
{
    for (int32_t i = 0; points && i < count; ++i) {
        points[i].x = Convert(points[i].x, kEngineUnitsPerInch, m_context.GetDpiX());
        points[i].y = Convert(points[i].y, kEngineUnitsPerInch, m_context.GetDpiY());
    }
}
