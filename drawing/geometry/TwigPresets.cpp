// Branch lines (twigs 100-107) over four axiom points p0..p3, drawn from p3, where the
// line leaves its parent, toward p0. Fewer than four points build nothing.
#include <algorithm>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/geometry/PresetBuilders.h"
#include "drawing/type/Coordinate.h"
#include "drawing/type/PresentUtil.h"

namespace Present::Drawing::Presets {

namespace {

using Present::Util::_Distance;
using Present::Util::Coordinate;

constexpr uint32_t kTwigCurveVertices = 32;
constexpr uint32_t kTaperVertices = 128;
// The tapered branch is 4 % of its length wide, within 3 pt and 13 pt, and one pixel
// wide at its far end.
constexpr float kTaperMinWidth = 38100.0f;
constexpr float kTaperMaxWidth = 165100.0f;
constexpr float kTaperTip = 9525.0f;

Point Midpoint(const Point& a, const Point& b)
{
    return (a + b) * 0.5f;
}

constexpr uint32_t kTwigPoints = 4;

// 100.
void BuildStraight(const Axiom& axiom, Geometry& geometry)
{
    WithPoints(axiom, kTwigPoints, geometry, [](const Point* p, Segments& path) {
        path.AddMoveTo(p[3]);
        path.AddLineTo(p[0]);
    });
}

// 101: one quadratic curve through the corner of p3's row and p0's column, or of p3's
// column and p0's row when the line departs vertically.
void BuildCornerCurve(const Axiom& axiom, Geometry& geometry)
{
    WithPoints(axiom, kTwigPoints, geometry, [](const Point* p, Segments& path) {
        const Point control = p[2].x != p[3].x ? Point(p[0].x, p[3].y) : Point(p[3].x, p[0].y);
        path.AddMoveTo(p[3]);
        path.AddQuadBezierTo(control, p[0], kTwigCurveVertices);
    });
}

// 102.
void BuildCurve(const Axiom& axiom, Geometry& geometry)
{
    WithPoints(axiom, kTwigPoints, geometry, [](const Point* p, Segments& path) {
        path.AddMoveTo(p[3]);
        path.AddCubicBezierTo(p[2], p[1], p[0], kTwigCurveVertices);
    });
}

// 103.
void BuildElbow(const Axiom& axiom, Geometry& geometry)
{
    WithPoints(axiom, kTwigPoints, geometry, [](const Point* p, Segments& path) {
        path.AddMoveTo(p[3]);
        path.AddLineTo(p[2]);
        path.AddLineTo(p[1]);
        path.AddLineTo(p[0]);
    });
}

// 104 (rounded) and 105 (sheared): the corner at p2 is cut from the midpoint of p3-p2
// to a point as far from p2 toward p1.
void AddCutElbow(const Point* p, Segments& path, bool rounded)
{
    const Point m = Midpoint(p[3], p[2]);
    const Point k = Coordinate::DistancePointOnBeeline(p[2], p[1], _Distance(p[2], m), 0.7f);
    path.AddMoveTo(p[3]);
    path.AddLineTo(m);
    if (rounded)
        path.AddQuadBezierTo(p[2], k, kTwigCurveVertices);
    else
        path.AddLineTo(k);
    path.AddLineTo(p[1]);
    path.AddLineTo(p[0]);
}

void BuildRoundedElbow(const Axiom& axiom, Geometry& geometry)
{
    WithPoints(axiom, kTwigPoints, geometry, [](const Point* p, Segments& path) { AddCutElbow(p, path, true); });
}

void BuildShearedElbow(const Axiom& axiom, Geometry& geometry)
{
    WithPoints(axiom, kTwigPoints, geometry, [](const Point* p, Segments& path) { AddCutElbow(p, path, false); });
}

// 106.
void BuildAngle(const Axiom& axiom, Geometry& geometry)
{
    WithPoints(axiom, kTwigPoints, geometry, [](const Point* p, Segments& path) {
        path.AddMoveTo(p[3]);
        path.AddLineTo(Midpoint(p[3], p[2]));
        path.AddLineTo(p[1]);
        path.AddLineTo(p[0]);
    });
}

// The two sides of a tapered branch: the polyline moved by e to either side.
void TaperSides(const Point* p, float e, Point (&a)[4], Point (&b)[4])
{
    const bool sameX = p[0].x == p[1].x && p[1].x == p[2].x && p[2].x == p[3].x;
    const bool sameY = p[0].y == p[1].y && p[1].y == p[2].y && p[2].y == p[3].y;
    for (int k = 0; k < 4; ++k) {
        if (sameX) {
            a[k] = {p[k].x + e, p[k].y};
            b[k] = {p[k].x - e, p[k].y};
        } else if (sameY) {
            a[k] = {p[k].x, p[k].y - e};
            b[k] = {p[k].x, p[k].y + e};
        } else {
            a[k] = b[k] = p[k];
        }
    }
    if (!sameX && !sameY) {
        Coordinate::OffsetPolyline(a, 4, 0, e);
        Coordinate::OffsetPolyline(b, 4, 1, e);
    }
}

// 107: a filled branch, full width at p0 and narrowing to one pixel at p3.
void BuildTaper(const Axiom& axiom, Geometry& geometry)
{
    WithPoints(axiom, kTwigPoints, geometry, [](const Point* p, Segments& path) {
        const float length = _Distance(p[0], p[1]) + _Distance(p[1], p[2]) + _Distance(p[2], p[3]);
        const float width = std::clamp(0.04f * length, kTaperMinWidth, kTaperMaxWidth);
        Point a[4];
        Point b[4];
        TaperSides(p, width / 2, a, b);
        for (Point* side : {a, b}) {
            side[3] = Coordinate::DistancePointOnBeeline(p[3], side[3], kTaperTip, 0.5f);
            side[2] = Coordinate::RatioPointOnBeeline(p[2], side[2], 0.4f);
            side[1] = Coordinate::RatioPointOnBeeline(p[1], side[1], 0.9f);
        }
        path.AddMoveTo(a[3]);
        path.AddCubicBezierTo(a[2], a[1], a[0], kTaperVertices);
        path.AddLineTo(b[0]);
        path.AddCubicBezierTo(b[1], b[2], b[3], kTaperVertices);
        path.AddMoveTo(a[3]);
    });
}

constexpr Builder kTwigBuilders[] = {
    BuildStraight,     BuildCornerCurve,  BuildCurve, BuildElbow,
    BuildRoundedElbow, BuildShearedElbow, BuildAngle, BuildTaper,
};

}  // namespace

Builder TwigBuilder(uint32_t catalog)
{
    return BuilderAt(kTwigBuilders, 100, catalog);
}

}  // namespace Present::Drawing::Presets
