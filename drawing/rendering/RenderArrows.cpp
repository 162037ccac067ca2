/*
 * Strokes a polyline with a head at either end, stopping the line inside or at its heads. For a
 * headed end, _StrokeArrowLine calls _DrawArrowHead twice: first without drawing, to learn how far
 * back the line must stop, then to draw the head toward a point at least that far away. Head
 * measures come from tables in line widths, picked by width class and size. The line is stroked
 * last, since the heads need a solid style on the context and the line may be dashed.
 */
#include "drawing/rendering/RenderArrows.h"

#include "drawing/rendering/RenderShapes.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/type/Coordinate.h"
#include "drawing/type/DrawingEnums.h"
#include "drawing/type/PresentUtil.h"
#include "drawing/type/PresentUtilMath.h"
#include "platform/graphics/CGraphicsContext.h"

namespace Present::Rendering {

namespace {

using Drawing::ArrowSize;
using Drawing::ArrowType;
using Util::Coordinate;

// Head width and length in line widths, by ArrowSize.
constexpr Size kClosedHeads[9] = {{3, 3}, {3, 4}, {3, 7}, {4, 3}, {4, 4}, {4, 7}, {7, 3}, {7, 4}, {7, 7}};
// For width class 3; the ratios are smaller, so heads on thick lines grow less than in step with
// the width.
constexpr Size kClosedHeadsWide[9] = {{3, 2}, {3, 3}, {3, 5}, {4, 2}, {4, 3}, {4, 5}, {5, 2}, {5, 3}, {5, 5}};
// Open heads have three tables: this one for classes 0 and 1, the next for class 2, the last for
// class 3.
constexpr Size kOpenHeadsThin[9] = {{3, 6}, {3, 9}, {3, 13}, {4.5f, 6}, {4.5f, 9}, {4.5f, 12}, {7, 6}, {7, 8}, {7, 12}};
constexpr Size kOpenHeads[9] = {{2, 3},    {2, 5},    {2, 7},    {2.5f, 3}, {2.5f, 5},
                                {2.5f, 7}, {3.5f, 3}, {3.5f, 4}, {3.5f, 6}};
constexpr Size kOpenHeadsWide[9] = {{1.25f, 2.9f},  {1.25f, 4.3f}, {1.25f, 6.3f}, {1.75f, 2.7f}, {1.75f, 3.95f},
                                    {1.75f, 5.85f}, {2.5f, 2.6f},  {2.5f, 3.7f},  {2.5f, 5.5f}};
// How far an open head's apex lies from the tip, in line widths.
constexpr float kOpenPull[9] = {0.9f, 1.3f, 1.9f, 0.8f, 1.0f, 1.4f, 0.65f, 0.8f, 1.05f};

// Points along the line from the tip toward the reference.
struct HeadAxis {
    Point tip;
    Point reference;

    Point At(float distance) const
    {
        return distance == 0 ? tip : Coordinate::DistancePointOnBeeline(tip, reference, distance);
    }
};

Point Turned(Point point, const Point& centre, float degrees)
{
    Coordinate::RotatePoint(point, centre, degrees);
    return point;
}

// The two back corners of a head whose base centre lies at base and whose side seed lies
// at seed along the axis.
void HeadSides(const HeadAxis& axis, float base, float seed, Point& left, Point& right)
{
    // The seed lies half a head's width beyond the base, so a quarter turn about the base centre
    // swings it out to a corner. With base 8 and seed 12, the corners sit 4 to either side of the
    // axis.
    const Point centre = axis.At(base);
    const Point side = axis.At(seed);
    left = Turned(side, centre, 270);
    right = Turned(side, centre, 90);
}

}  // namespace

int _ArrowWidthClass(float width)
{
    // A width of exactly 2.5 rounds to 3 as well, and one below 0.5 gives 0, which the callers'
    // comparisons treat like 1.
    return width > 2.5f ? 3 : int(Util::_FpRound(width));
}

Size _GetArrowHeadSize(uint8_t kind, uint8_t size, float width)
{
    // size indexes tables of nine entries, so a larger value is turned away here with an empty
    // size.
    if (size > ArrowSize::LargeLarge)
        return {};
    const int widthClass = _ArrowWidthClass(width);
    const Size* table;
    if (kind == ArrowType::Open)
        table = widthClass <= 1 ? kOpenHeadsThin : widthClass == 2 ? kOpenHeads : kOpenHeadsWide;
    else
        table = widthClass <= 2 ? kClosedHeads : kClosedHeadsWide;
    return {table[size].width * width, table[size].height * width};
}

int _StealthNotch(uint8_t size, int widthClass)
{
    const bool longHead =
        size == ArrowSize::SmallLarge || size == ArrowSize::MediumLarge || size == ArrowSize::LargeLarge;
    if (!longHead)
        return 1;
    return widthClass >= 2 ? 2 : 3;
}

Point _DrawArrowHead(CGraphicsContext* context, const Point& tip, const Point& reference, uint8_t kind, uint8_t size,
                     float width, bool draw)
{
    // Unknown kinds leave here too, so the default case below is left with Oval. Answering the tip
    // keeps the line at full length.
    if (kind == ArrowType::None || kind > ArrowType::Oval || size > ArrowSize::LargeLarge)
        return tip;
    const HeadAxis axis{tip, reference};
    const Size head = _GetArrowHeadSize(kind, size, width);
    const float hw = head.width, hl = head.height;
    Point left, right;
    switch (kind) {
        case ArrowType::Arrow:
            if (draw) {
                HeadSides(axis, hl, hl + hw / 2, left, right);
                const Point polygon[3] = {left, tip, right};
                _FillStrokePolygon(context, polygon, 3);
            }
            // Stops short of the head's base, so the last 30% of the head overlaps the line and no
            // gap shows between them.
            return axis.At(0.7f * hl);
        case ArrowType::Open: {
            // A mitre join reaches ahead of its vertex, so the apex is set back from the tip to
            // make room for it.
            const float pull = kOpenPull[size];
            if (draw) {
                HeadSides(axis, hl, hl + hw / 2 + width, left, right);
                context->SetLineCap(GLineCap::Round);
                context->SetLineJoin(GLineJoin::Miter);
                const Point polyline[3] = {left, axis.At(width * pull), right};
                _StrokePolyline(context, polyline, 3);
            }
            return axis.At(width * (0.7f + pull));
        }
        case ArrowType::Stealth: {
            const float notch = float(_StealthNotch(size, _ArrowWidthClass(width)));
            if (draw) {
                HeadSides(axis, hl, hl + hw / 2, left, right);
                const Point polygon[4] = {left, tip, right, axis.At(hl - notch * width)};
                _FillStrokePolygon(context, polygon, 4);
            }
            // Slightly nearer the tip than the notch, so line and head overlap. With length 7,
            // notch 3 and width 1 the notch is 4 from the tip and the line ends at 3.4.
            return axis.At(hl - 1.2f * notch * width);
        }
        case ArrowType::Diamond:
            if (draw) {
                // Front and side are measured toward the reference and turned about the tip, which
                // centres the diamond on it; the line can therefore run right up to the tip.
                const Point front = axis.At(hl / 2);
                const Point side = axis.At(hw / 2);
                const Point polygon[4] = {front, Turned(side, tip, 90), Turned(front, tip, 180),
                                          Turned(side, tip, 270)};
                _FillStrokePolygon(context, polygon, 4);
            }
            return tip;
        default:  // Oval
            if (draw)
                _FillEllipse(context, Rect(tip.x - hw / 2, tip.y - hl / 2, hw, hl));
            return tip;
    }
}

void _StrokeArrowLine(CGraphicsContext* context, const Point* points, int count, uint8_t startKind, uint8_t startSize,
                      uint8_t endKind, uint8_t endSize, float width, uint8_t dash, uint8_t cap, uint8_t join)
{
    if (count < 2)
        return;
    const int last = count - 1;
    Point start = points[0], end = points[last];
    // first..inner is the range of points between the two ends. For two points it is 1..0, so the
    // loop below adds nothing and the stroke goes straight from start to end.
    int first = 1, inner = count - 2;
    // Heads are solid whatever dash an earlier line left on the context.
    _SetSolidLine(context, width);
    if (startKind != ArrowType::None) {
        // A point equal to the tip gives no direction, so duplicates are skipped before measuring.
        int i = 1;
        while (i < last && points[i] == points[0])
            ++i;
        const float reach = Util::_Distance(
            _DrawArrowHead(context, points[0], points[i], startKind, startSize, width, false), points[0]);
        first = 1;
        // A point closer than reach would make the line double back under the head. For points at
        // x = 0, 1 and 10, width 2 and an Arrow of {4, 4}, reach is 0.7 * 8 = 5.6: the point at 1
        // is dropped and the line starts at 5.6.
        for (int k = i; k <= last; ++k)
            if (Util::_Distance(points[0], points[k]) >= reach) {
                first = k;
                break;
            }
        // Aimed at the point the line goes to next, so head and first segment share one direction.
        start = _DrawArrowHead(context, points[0], points[first], startKind, startSize, width, true);
    }
    if (endKind != ArrowType::None) {
        int i = last - 1;
        while (i > 0 && points[i] == points[last])
            --i;
        const float reach = Util::_Distance(
            _DrawArrowHead(context, points[last], points[i], endKind, endSize, width, false), points[last]);
        inner = count - 2;
        // Mirrors the search at the start, walking backward. inner may fall below first, which
        // leaves the range empty.
        for (int k = i; k >= 0; --k)
            if (Util::_Distance(points[last], points[k]) >= reach) {
                inner = k;
                break;
            }
        end = _DrawArrowHead(context, points[last], points[inner], endKind, endSize, width, true);
    }
    // Has to follow the heads: an open head sets its own cap and join on the context, and a dash
    // set earlier would break up the heads' strokes.
    _SetLineStyle(context, dash, cap, join, width);
    context->BeginPath();
    context->MoveTo(start.x, start.y);
    for (int k = first; k <= inner; ++k)
        context->LineTo(points[k].x, points[k].y);
    context->LineTo(end.x, end.y);
    context->StrokePath();
}

}  // namespace Present::Rendering
