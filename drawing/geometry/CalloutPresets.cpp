// Callouts (figures 408-410): a rectangle, rounded rectangle or ellipse with a pointer
// toward the tip, the axiom's first point. The pointer leaves through the side where
// the line from the centre to the tip crosses the frame; a tip inside the frame, or a
// crossing on no side, gives the plain shape.
#include <algorithm>
#include <cmath>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/FigurePaths.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/type/Coordinate.h"
#include "drawing/type/PresentUtil.h"

namespace Present::Drawing::Presets {

namespace {

using Present::Util::Coordinate;

struct Pointer {
    RectSide side;
    // The crossing lies on the left half of a horizontal side, or the upper half of a
    // vertical one (the middle included).
    bool firstHalf;
    Point tip;
    // The length of the side it leaves through.
    float sideLength;
    // From the crossing to the tip.
    float distance;
};

bool FindPointer(const Axiom& axiom, Pointer& pointer)
{
    if (axiom.GetCount() < 1)
        return false;
    const float w = axiom.GetWidth();
    const float h = axiom.GetHeight();
    const Rect frame(0, 0, w, h);
    const Point centre = frame.GetCenter();
    const Point tip = axiom.GetPoints()[0];
    Point exit;
    if (!Coordinate::Intersect(frame, tip, exit))
        return false;
    if (std::fabs(h - exit.y) < 1)
        pointer.side = kSideBottom;
    else if (std::fabs(exit.y) < 1)
        pointer.side = kSideTop;
    else if (std::fabs(exit.x) < 1)
        pointer.side = kSideLeft;
    else if (std::fabs(w - exit.x) < 1)
        pointer.side = kSideRight;
    else
        return false;
    const bool horizontal = pointer.side == kSideBottom || pointer.side == kSideTop;
    pointer.firstHalf = horizontal ? exit.x <= centre.x : exit.y <= centre.y;
    pointer.tip = tip;
    pointer.sideLength = horizontal ? w : h;
    pointer.distance = Present::Util::_Distance(tip, exit);
    return true;
}

// The base of the pointer is 22 % of its side, at most as long as the pointer.
float BaseOf(const Pointer& pointer)
{
    return std::min(0.22f * pointer.sideLength, pointer.distance);
}

// 408: the corners clockwise from the top-left, with base end, tip and base end on the
// pointer's side, its base 18 % of the side in from the nearer corner.
void AddRectanglePointerPath(Segments& path, float w, float h, const Pointer& pointer)
{
    const float o = 0.18f * pointer.sideLength;
    const float b = BaseOf(pointer);
    const Point& t = pointer.tip;
    const bool first = pointer.firstHalf;
    path.AddMoveTo({0, 0});
    auto pointerAt = [&](const Point& from, const Point& to) {
        path.AddLineTo(from);
        path.AddLineTo(t);
        path.AddLineTo(to);
    };
    switch (pointer.side) {
        case kSideBottom:
            path.AddLineTo({w, 0});
            path.AddLineTo({w, h});
            if (first)
                pointerAt({o + b, h}, {o, h});
            else
                pointerAt({w - o, h}, {w - o - b, h});
            path.AddLineTo({0, h});
            break;
        case kSideTop:
            if (first)
                pointerAt({o, 0}, {o + b, 0});
            else
                pointerAt({w - o - b, 0}, {w - o, 0});
            path.AddLineTo({w, 0});
            path.AddLineTo({w, h});
            path.AddLineTo({0, h});
            break;
        case kSideLeft:
            path.AddLineTo({w, 0});
            path.AddLineTo({w, h});
            path.AddLineTo({0, h});
            if (first)
                pointerAt({0, o + b}, {0, o});
            else
                pointerAt({0, h - o}, {0, h - o - b});
            break;
        case kSideRight:
            path.AddLineTo({w, 0});
            if (first)
                pointerAt({w, o}, {w, o + b});
            else
                pointerAt({w, h - o - b}, {w, h - o});
            path.AddLineTo({w, h});
            path.AddLineTo({0, h});
            break;
    }
    path.AddLineTo({0, 0});
}

// 409: the pointer's base touches the end of the corner arc on the crossing's half.
RoundRectSides PointerSides(float w, float h, float r, const Pointer& pointer)
{
    RoundRectSides sides = PlainSides(w, h, r);
    SideRun& run = sides.runs[pointer.side];
    run = SideRun();
    const float b = BaseOf(pointer);
    const Point& t = pointer.tip;
    const bool first = pointer.firstHalf;
    auto add = [&](const Point& a, const Point& c, const Point& e) {
        run.Add(a);
        run.Add(c);
        run.Add(e);
    };
    switch (pointer.side) {
        case kSideTop:
            if (first)
                add(t, {r + b, 0}, {w - r, 0});
            else
                add({w - r - b, 0}, t, {w - r, 0});
            break;
        case kSideRight:
            if (first)
                add(t, {w, r + b}, {w, h - r});
            else
                add({w, h - r - b}, t, {w, h - r});
            break;
        case kSideBottom:
            if (first)
                add({r + b, h}, t, {r, h});
            else
                add(t, {w - r - b, h}, {r, h});
            break;
        case kSideLeft:
            if (first)
                add({0, r + b}, t, {0, r});
            else
                add(t, {0, h - r - b}, {0, r});
            break;
    }
    return sides;
}

// 410: the ellipse's quarters clockwise from a start point; the quarter on the
// crossing's side and half carries the pointer, its base 18 degrees wide and 18 degrees
// from the axis point of that side.
struct EllipsePointer {
    int start;    // axis point the path starts at: 0 top, 1 right, 2 bottom, 3 left
    int quarter;  // the quarter from axis point q to q + 1 that holds the pointer
    bool nearStart;
};

EllipsePointer EllipsePointerOf(const Pointer& pointer)
{
    switch (pointer.side) {
        case kSideBottom: return pointer.firstHalf ? EllipsePointer{0, 2, true} : EllipsePointer{0, 1, false};
        case kSideTop: return pointer.firstHalf ? EllipsePointer{1, 3, false} : EllipsePointer{1, 0, true};
        case kSideLeft: return pointer.firstHalf ? EllipsePointer{0, 3, true} : EllipsePointer{0, 2, false};
        case kSideRight:
        default: return pointer.firstHalf ? EllipsePointer{2, 0, false} : EllipsePointer{2, 1, true};
    }
}

// A control point on the axis line through an axis point (horizontal through the top
// and bottom points, vertical through the left and right ones), level with a point of
// the curve.
Point OnAxisLine(const Point& axisPoint, int axisIndex, const Point& level)
{
    return axisIndex % 2 == 0 ? Point(level.x, axisPoint.y) : Point(axisPoint.x, level.y);
}

void AddEllipsePointerPath(Segments& path, float w, float h, const Pointer& pointer)
{
    const Point centre(w / 2, h / 2);
    const Point axis[4] = {{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}};
    const EllipsePointer layout = EllipsePointerOf(pointer);
    const float base = 90 * 0.2f;
    const float alpha = layout.nearStart ? 90 - base - 90 * 0.6f : 90 * 0.6f;
    path.AddMoveTo(axis[layout.start]);
    for (int step = 0; step < 4; ++step) {
        const int q = (layout.start + step) % 4;
        const int e = (q + 1) % 4;
        if (q != layout.quarter) {
            AddQuarterArc(path, centre, axis[e]);
            continue;
        }
        const Point p1 = Coordinate::EllipsePoint(centre, axis[q], axis[e], alpha);
        const Point p2 = Coordinate::EllipsePoint(centre, axis[q], axis[e], alpha + base);
        path.AddQuadBezierTo(OnAxisLine(axis[q], q, p1), p1, kFigureCurveVertices);
        path.AddLineTo(pointer.tip);
        path.AddLineTo(p2);
        path.AddQuadBezierTo(OnAxisLine(axis[e], e, p2), axis[e], kFigureCurveVertices);
    }
}

void AddRoundRectPointerPath(Segments& path, float w, float h, const Pointer& pointer)
{
    AddRoundRectPath(path, w, h, kCornerRadius, PointerSides(w, h, kCornerRadius, pointer));
}

void AddPlainRoundRectPath(Segments& path, float w, float h)
{
    AddRoundRectPath(path, w, h, kCornerRadius, PlainSides(w, h, kCornerRadius));
}

// The shape with its pointer when the tip gives one, else the plain shape; then the
// sites of the plain shape.
void BuildCallout(const Axiom& axiom, Geometry& geometry, void (*pointed)(Segments&, float, float, const Pointer&),
                  void (*plain)(Segments&, float, float), void (*sites)(ConnectSites&, float, float))
{
    const float w = axiom.GetWidth();
    const float h = axiom.GetHeight();
    Pointer pointer;
    if (FindPointer(axiom, pointer))
        pointed(geometry.GetSegmentList(), w, h, pointer);
    else
        plain(geometry.GetSegmentList(), w, h);
    sites(geometry.GetConnectSiteList(), w, h);
}

}  // namespace

void BuildRectangleCallout(const Axiom& axiom, Geometry& geometry)
{
    BuildCallout(axiom, geometry, AddRectanglePointerPath, AddRectanglePath, AddEightSites);
}

void BuildRoundRectCallout(const Axiom& axiom, Geometry& geometry)
{
    BuildCallout(axiom, geometry, AddRoundRectPointerPath, AddPlainRoundRectPath, AddFourSites);
}

void BuildEllipseCallout(const Axiom& axiom, Geometry& geometry)
{
    BuildCallout(axiom, geometry, AddEllipsePointerPath, AddEllipsePath, AddFourSites);
}

}  // namespace Present::Drawing::Presets
