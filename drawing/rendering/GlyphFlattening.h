// A glyph outline cut into straight pieces, as every glyph of the drawing library is
// drawn: each curve in kCurveSteps pieces, each point (x, y) of the y-up outline placed at
// (x + lean * y, -y) from the glyph's origin, in a user space whose y grows downward.
#pragma once

#include "platform/text/CGlyphPath.h"

namespace Present::Rendering {

// Straight pieces each curve is drawn with.
inline constexpr int kCurveSteps = 8;

// Calls sink.MoveTo(x, y), sink.LineTo(x, y) and sink.Close() for the outline's pieces,
// in offsets from the glyph's origin.
template <class Sink>
void FlattenOutline(const CGlyphPath& path, double lean, Sink& sink)
{
    GlyphPoint last;
    const auto place = [&](GlyphPoint p, bool move) {
        if (move)
            sink.MoveTo(p.x + lean * p.y, -p.y);
        else
            sink.LineTo(p.x + lean * p.y, -p.y);
        last = p;
    };
    for (const GlyphPathElement& element : path.Elements()) {
        const GlyphPoint from = last;
        switch (element.op) {
            case GlyphPathOp::MoveTo: place(element.points[0], true); break;
            case GlyphPathOp::LineTo: place(element.points[0], false); break;
            case GlyphPathOp::QuadTo: {
                const GlyphPoint c = element.points[0], to = element.points[1];
                for (int i = 1; i <= kCurveSteps; ++i) {
                    const double t = double(i) / kCurveSteps, u = 1 - t;
                    place({u * u * from.x + 2 * u * t * c.x + t * t * to.x,
                           u * u * from.y + 2 * u * t * c.y + t * t * to.y},
                          false);
                }
                break;
            }
            case GlyphPathOp::CubicTo: {
                const GlyphPoint c1 = element.points[0], c2 = element.points[1], to = element.points[2];
                for (int i = 1; i <= kCurveSteps; ++i) {
                    const double t = double(i) / kCurveSteps, u = 1 - t;
                    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                    place({a * from.x + b * c1.x + c * c2.x + d * to.x, a * from.y + b * c1.y + c * c2.y + d * to.y},
                          false);
                }
                break;
            }
            case GlyphPathOp::Close: sink.Close(); break;
        }
    }
}

}  // namespace Present::Rendering
