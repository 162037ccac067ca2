/*
 * Converts between platform colours and the engine's raw colours, keeping the shown alpha in step
 * with the stored transparency. Going to raw is computed here and fills the cache; going back
 * tries that entry first and then asks the engine.
 */
#include "frame/properties/colour/RVColor.h"

#include "app/bridge/FrameColorUtil.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"

namespace {

constexpr uint8_t kOpaque = 255;
constexpr double kThousandths = 1000;
// A platform colour keeps each component in 16 bits, a little off the value it was given
// (0.25 comes back as 0.2500038); half a step restores what truncating the given value
// yields.
constexpr double kHalfStep = 0.5 / 65535;

struct ConversionCache {
    uint64_t raw = 0;
    QColor color;
};

// The latest platform-to-raw conversion; main thread only.
ConversionCache& Cache()
{
    static ConversionCache cache;
    return cache;
}

uint8_t Channel(double value)
{
    // The cast cuts off the fraction: 1.0 becomes 255.002 and then 255.
    return static_cast<uint8_t>(static_cast<int>((value + kHalfStep) * 255) & 0xFF);
}

float AlphaOf(uint64_t transparency)
{
    return 1.0f - static_cast<float>(transparency) / static_cast<float>(kThousandths);
}

}  // namespace

RVColor::RVColor(const QColor& color, uint64_t colorType) : m_type(colorType), m_nscolor(color)
{
    uint64_t transparency = 0;
    m_raw = rawColorFromColor(color, &transparency);
    // Rewrites the shown alpha from whole thousandths, so both agree: alpha 0.3337 is stored as
    // 666 and shown as 0.334.
    setTransparency(transparency);
}

RVColor RVColor::fromRawColor(uint64_t rawColor, uint64_t transparency, uint64_t colorType, uint64_t windowID)
{
    RVColor color(rawColor, 0, colorType, windowID);
    color.m_nscolor = colorFromRawColor(rawColor, windowID);
    // Has to follow the lookup, since a cached colour still carries the alpha of the colour it was
    // converted from.
    color.setTransparency(transparency);
    return color;
}

void RVColor::setTransparency(uint64_t transparency)
{
    m_transparency = transparency;
    if (m_nscolor.isValid())
        m_nscolor.setAlphaF(AlphaOf(transparency));
}

uint64_t RVColor::rawColorFromColor(const QColor& color, uint64_t* transparency)
{
    const QColor rgb = color.toRgb();
    const uint64_t raw =
        FrameColorUtil::FromAlpha(kOpaque, Channel(rgb.redF()), Channel(rgb.greenF()), Channel(rgb.blueF()));
    Cache() = ConversionCache{raw, rgb};
    // Alpha 0.6 gives about 0.4000076 * 1000, cut to 400.
    if (transparency != nullptr)
        *transparency = static_cast<uint64_t>((1 - rgb.alphaF() + kHalfStep) * kThousandths);
    return raw;
}

QColor RVColor::colorFromRawColor(uint64_t rawColor, uint64_t windowID)
{
    // Raw 0 marks the empty cache, so a request for 0 goes to the engine instead of matching the
    // unused entry.
    if (Cache().raw != 0 && Cache().raw == rawColor)
        return Cache().color;
    PLVPACKEDCOLOR record{rawColor, 0};
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_PACKED_COLOR, windowID, 0, &record)))
        return {};
    return FrameColorUtil::FromCOLORREF(record.color);
}
