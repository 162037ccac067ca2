// A context that keeps only how much of each pixel is covered: whatever the hue drawn,
// each pixel holds its coverage from 0 (untouched) to 255 (covered whole) times the
// colour's opacity, so a shape drawn here once in an opaque colour can be laid onto any
// bitmap again in any colour (CGraphicsContext::FillCoverage).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics/CGraphicsContext.h"

// One byte a pixel, rows from the top; user space has one unit per pixel with the origin
// at the bottom-left corner, as a bitmap's.
class CCoverageContext final : public CGraphicsContext {
public:
    // Cleared to no coverage. Null when the size is not allowed (IsGraphicsSizeAllowed) or
    // the memory cannot be had.
    static std::unique_ptr<CCoverageContext> Create(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The coverage with every drawing so far applied.
    GCoverage Coverage() const;

private:
    CCoverageContext(cairo_surface_t* surface, int width, int height);

    int m_width;
    int m_height;
};
