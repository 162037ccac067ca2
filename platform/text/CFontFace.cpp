/*
 * Pairs a font file with a checked size and turns design units into points by one factor, size
 * over em: 1024 units of a 2048-unit em at 12 points give 6.
 */
#include "platform/text/CFontFace.h"

#include <cmath>

std::optional<CFontFace> CFontFace::Make(std::shared_ptr<const CFontFile> file, double pointSize)
{
    // NaN would pass both comparisons with pointSize, so isfinite has to catch it.
    if (!file || !std::isfinite(pointSize) || pointSize <= 0 || pointSize > kMaxPointSize)
        return std::nullopt;
    return CFontFace(std::move(file), pointSize);
}

std::optional<double> CFontFace::Advance(GlyphIndex glyph) const
{
    const std::optional<std::int32_t> units = AdvanceInUnits(glyph);
    if (!units)
        return std::nullopt;
    return *units * Scale();
}

FontMetrics CFontFace::Metrics() const
{
    const FontMetrics& units = MetricsInUnits();
    const double scale = Scale();
    return {units.ascent * scale,
            units.descent * scale,
            units.leading * scale,
            units.capHeight * scale,
            units.xHeight * scale,
            units.underlinePosition * scale,
            units.underlineThickness * scale};
}
