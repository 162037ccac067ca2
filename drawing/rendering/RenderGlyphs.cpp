#include "drawing/rendering/RenderGlyphs.h"

#include "platform/graphics/CGraphicsContext.h"
#include "platform/text/CFontFace.h"

namespace Present::Rendering {

namespace {

// Straight pieces each curve is drawn with.
constexpr int kCurveSteps = 8;

struct Pen {
    CGraphicsContext* context;
    double x;
    double y;
    GlyphPoint last;
    double lean = 0;

    void MoveTo(GlyphPoint p)
    {
        context->MoveTo(x + p.x + lean * p.y, y - p.y);
        last = p;
    }
    void LineTo(GlyphPoint p)
    {
        context->LineTo(x + p.x + lean * p.y, y - p.y);
        last = p;
    }
};

void AddQuad(Pen& pen, GlyphPoint control, GlyphPoint to)
{
    const GlyphPoint from = pen.last;
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = double(i) / kCurveSteps, u = 1 - t;
        pen.LineTo({u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                    u * u * from.y + 2 * u * t * control.y + t * t * to.y});
    }
}

void AddCubic(Pen& pen, GlyphPoint c1, GlyphPoint c2, GlyphPoint to)
{
    const GlyphPoint from = pen.last;
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = double(i) / kCurveSteps, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        pen.LineTo({a * from.x + b * c1.x + c * c2.x + d * to.x, a * from.y + b * c1.y + c * c2.y + d * to.y});
    }
}

void AddOutline(Pen& pen, const CGlyphPath& path)
{
    for (const GlyphPathElement& element : path.Elements()) {
        switch (element.op) {
            case GlyphPathOp::MoveTo: pen.MoveTo(element.points[0]); break;
            case GlyphPathOp::LineTo: pen.LineTo(element.points[0]); break;
            case GlyphPathOp::QuadTo: AddQuad(pen, element.points[0], element.points[1]); break;
            case GlyphPathOp::CubicTo: AddCubic(pen, element.points[0], element.points[1], element.points[2]); break;
            case GlyphPathOp::Close: pen.context->ClosePath(); break;
        }
    }
}

}  // namespace

float _GetGlyphRunAdvance(const CFontFace& face, std::u32string_view text)
{
    double advance = 0;
    for (const char32_t c : text)
        advance += face.Advance(face.GlyphForChar(c)).value_or(0);
    return float(advance);
}

float _FillGlyphRun(CGraphicsContext* context, const CFontFace& face, std::u32string_view text, const Point& origin)
{
    Pen pen{context, origin.x, origin.y, {}};
    context->BeginPath();
    for (const char32_t c : text) {
        const GlyphIndex glyph = face.GlyphForChar(c);
        if (const std::optional<CGlyphPath> outline = face.Outline(glyph))
            AddOutline(pen, *outline);
        pen.x += face.Advance(glyph).value_or(0);
    }
    context->FillPath();
    return float(pen.x - origin.x);
}

void _AddGlyphOutline(CGraphicsContext* context, const CGlyphPath& outline, const Point& origin, float lean)
{
    Pen pen{context, origin.x, origin.y, {}, lean};
    AddOutline(pen, outline);
}

}  // namespace Present::Rendering
