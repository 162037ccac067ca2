// The frame around a sheet's printed area, shared by the pages it spans.
#pragma once

#include <QSizeF>

class CGraphicsContext;

class RVPrintBorderCanvas {
public:
    // Strokes the rectangle of the frame's size at the origin of the context's user space.
    void draw(CGraphicsContext& context, const QSizeF& frame) const;

private:
    static constexpr double kLineWidth = 1.0;
    // Black, slightly see-through.
    static constexpr double kAlpha = 0.8;
};
