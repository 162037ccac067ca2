/*
 * Translates the drawing library's colours, clips and line styles into calls on the graphics
 * context, which holds all the state; nothing is remembered here. Clips and saves nest, so each
 * needs its own _RestoreGState, in reverse order. _SetLineStyle takes its dashes from
 * _GetDashPattern, which picks one of two constant tables by cap and width.
 */
#include "drawing/rendering/RenderState.h"

#include "drawing/type/Color.h"
#include "drawing/type/DrawingEnums.h"
#include "platform/graphics/CGraphicsContext.h"

namespace Present::Rendering {

namespace {

using Drawing::CapType;
using Drawing::DashType;
using Drawing::JoinType;

// Alternating drawn and skipped lengths in multiples of the line width; only the first count
// entries are meaningful.
struct DashPattern {
    int count;
    float lengths[CGraphicsContext::kMaxDashes];
};

// By DashType, Solid first.
constexpr DashPattern kFlatDashes[] = {
    {0, {}},     {2, {1, 1}},       {2, {3, 1}},
    {2, {4, 3}}, {4, {4, 3, 1, 3}}, {6, {4, 3, 1, 3, 1, 3}},
    {2, {8, 3}}, {4, {8, 3, 1, 3}}, {6, {8, 3, 1, 3, 1, 3}},
};
// Round caps add half a line width at both ends of a dash, so dashes here are 1 shorter and gaps 1
// longer than in the flat table: {2, 2} looks like {3, 1}. A dot shrinks to 0.01, leaving almost
// only its two caps.
constexpr DashPattern kRoundDashes[] = {
    {0, {}},     {2, {0.01f, 2}},       {2, {2, 2}},
    {2, {3, 3}}, {4, {3, 3, 0.01f, 3}}, {6, {3, 3, 0.01f, 3, 0.01f, 3}},
    {2, {7, 3}}, {4, {7, 3, 0.01f, 3}}, {6, {7, 3, 0.01f, 3, 0.01f, 3}},
};
// Bounds the index into both tables, so they must keep the same number of rows in the same order.
constexpr int kDashKinds = sizeof kFlatDashes / sizeof kFlatDashes[0];

void SetColor(CGraphicsContext* context, uint32_t argb, bool fill)
{
    Type::Color color(argb);
    const double red = color.GetRed() / 255.0, green = color.GetGreen() / 255.0, blue = color.GetBlue() / 255.0;
    const double alpha = color.GetAlpha() / 255.0;
    if (fill)
        context->SetRGBFillColor(red, green, blue, alpha);
    else
        context->SetRGBStrokeColor(red, green, blue, alpha);
}

}  // namespace

void _SaveGState(CGraphicsContext* context)
{
    context->SaveState();
}

void _RestoreGState(CGraphicsContext* context)
{
    context->RestoreState();
}

void _ClipRect(CGraphicsContext* context, const Rect& rect)
{
    context->SaveState();
    context->ClipToRect({rect.left, rect.top, rect.width, rect.height});
}

void _ClipEllipse(CGraphicsContext* context, const Rect& rect)
{
    context->SaveState();
    context->BeginPath();
    context->AddEllipseInRect({rect.left, rect.top, rect.width, rect.height});
    context->Clip();
}

// The state is saved even when there are no points, so the caller's restore stays balanced.
void _ClipPolygon(CGraphicsContext* context, const Point* points, int count)
{
    context->SaveState();
    context->BeginPath();
    if (count >= 1) {
        context->MoveTo(points[0].x, points[0].y);
        for (int i = 1; i < count; ++i)
            context->LineTo(points[i].x, points[i].y);
        context->ClosePath();
    }
    context->Clip();
}

Rect _GetClipBounds(CGraphicsContext* context)
{
    const GRect box = context->ClipBoundingBox();
    return {float(box.x), float(box.y), float(box.width), float(box.height)};
}

void _SetStrokeColor(CGraphicsContext* context, uint32_t argb)
{
    SetColor(context, argb, false);
}

void _SetFillColor(CGraphicsContext* context, uint32_t argb)
{
    SetColor(context, argb, true);
}

void _SetLineWidth(CGraphicsContext* context, float width)
{
    context->SetLineWidth(width < 1 ? 1 : width);
}

void _SetSolidLine(CGraphicsContext* context, float width)
{
    _SetLineWidth(context, width);
    context->SetLineDash(nullptr, 0);
}

int _GetDashPattern(uint8_t dash, uint8_t cap, float width, double* lengths)
{
    if (dash >= kDashKinds)
        return 0;
    // Widths up to 1 use the flat lengths as they stand, even with a round cap. At width 2, the
    // flat pattern {4, 3} becomes 8 and 6; the round {3, 3} becomes 6 and 6.
    const bool scaled = width > 1;
    const DashPattern& pattern = scaled && cap == CapType::Round ? kRoundDashes[dash] : kFlatDashes[dash];
    for (int i = 0; i < pattern.count; ++i)
        lengths[i] = scaled ? double(pattern.lengths[i]) * width : double(pattern.lengths[i]);
    return pattern.count;
}

void _SetLineStyle(CGraphicsContext* context, uint8_t dash, uint8_t cap, uint8_t join, float width)
{
    static constexpr GLineCap kCaps[] = {GLineCap::Butt, GLineCap::Round, GLineCap::Square};
    static constexpr GLineJoin kJoins[] = {GLineJoin::Round, GLineJoin::Bevel, GLineJoin::Miter};
    // A cap or join outside its table is skipped, and the context keeps the one it had.
    if (cap <= CapType::Square)
        context->SetLineCap(kCaps[cap]);
    if (join <= JoinType::Miter)
        context->SetLineJoin(kJoins[join]);
    double lengths[CGraphicsContext::kMaxDashes];
    const int count = _GetDashPattern(dash, cap, width, lengths);
    // A count of 0 means either solid or unknown. Solid must clear the dashes left by an earlier
    // style; an unknown style leaves them alone. The line width itself is not set here.
    if (count > 0)
        context->SetLineDash(lengths, count);
    else if (dash == DashType::Solid)
        context->SetLineDash(nullptr, 0);
}

}  // namespace Present::Rendering
