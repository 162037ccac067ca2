// Boundaries (outlines 300-308): rings that follow all their axiom points (300-304,
// at least three) and summary brackets over four points, p0 and p3 the ends and p1 and
// p2 the outer corners (305-308). Too few points build nothing.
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
using Present::Util::MallocPoints;
using Present::Util::PointBuffer;

constexpr uint32_t kScallopVertices = 8;
constexpr uint32_t kOutlineCurveVertices = 32;
// Zigzags and scallops: 15 pt steps, 5 pt deep; waves: 10 pt steps, 7 pt deep.
constexpr float kZigzagStep = 190500.0f;
constexpr float kZigzagDepth = 63500.0f;
constexpr float kWaveStep = 127000.0f;
constexpr float kWaveDepth = 88900.0f;
// A curved ring rounds its corners by 40 % of its shortest edge, or by 15 pt once every
// edge is longer than 30 pt.
constexpr float kCurvedLongEdge = 381000.0f;
constexpr float kCurvedCorner = 190500.0f;

constexpr int kRingMinPoints = 3;
constexpr uint32_t kBracketPoints = 4;

int RingCount(const Axiom& axiom)
{
    return axiom.GetCount() >= kRingMinPoints ? static_cast<int>(std::min<uint32_t>(axiom.GetCount(), 0x7FFFFFFF)) : 0;
}

// 300.
void BuildStraightRing(const Axiom& axiom, Geometry& geometry)
{
    const int n = RingCount(axiom);
    if (n == 0)
        return;
    const Point* p = axiom.GetPoints();
    Segments& path = geometry.GetSegmentList();
    path.AddMoveTo(p[0]);
    for (int i = 1; i < n; ++i)
        path.AddLineTo(p[i]);
}

// Quadratic curves through a stepped line: each odd point controls the curve to the
// next even one.
void AddScallops(Segments& path, const MallocPoints& points, int count)
{
    path.AddMoveTo(points[0]);
    for (int i = 1; i < count - 1; i += 2)
        path.AddQuadBezierTo(points[i], points[i + 1], kScallopVertices);
}

// 301.
void BuildZigzagRing(const Axiom& axiom, Geometry& geometry)
{
    const int n = RingCount(axiom);
    int count = 0;
    const MallocPoints zigzag =
        n ? Coordinate::ZigzagPolyline(axiom.GetPoints(), n, 0, &count, kZigzagStep, kZigzagDepth) : nullptr;
    if (!zigzag)
        return;
    Segments& path = geometry.GetSegmentList();
    path.AddMoveTo(zigzag[0]);
    for (int i = 1; i < count; ++i)
        path.AddLineTo(zigzag[i]);
}

// 302.
void BuildScallopRing(const Axiom& axiom, Geometry& geometry)
{
    const int n = RingCount(axiom);
    int count = 0;
    const MallocPoints zigzag =
        n ? Coordinate::ZigzagPolyline(axiom.GetPoints(), n, 1, &count, kZigzagStep, kZigzagDepth) : nullptr;
    if (zigzag)
        AddScallops(geometry.GetSegmentList(), zigzag, count);
}

// 303.
void BuildWaveRing(const Axiom& axiom, Geometry& geometry)
{
    const int n = RingCount(axiom);
    int count = 0;
    const MallocPoints wave =
        n ? Coordinate::WavePolyline(axiom.GetPoints(), n, &count, kWaveStep, kWaveDepth) : nullptr;
    if (wave)
        AddScallops(geometry.GetSegmentList(), wave, count);
}

// 304: straight edges whose corners are rounded by quadratic curves; the last point is
// rounded toward the start of the first edge.
void BuildCurvedRing(const Axiom& axiom, Geometry& geometry)
{
    const int n = RingCount(axiom);
    if (n == 0)
        return;
    const Point* p = axiom.GetPoints();
    float shortest = _Distance(p[0], p[1]);
    for (int i = 1; i + 1 < n; ++i)
        shortest = std::min(shortest, _Distance(p[i], p[i + 1]));
    const float r = shortest > kCurvedLongEdge ? kCurvedCorner : 0.4f * shortest;
    PointBuffer buffer(2 * static_cast<size_t>(n));
    Point* v = buffer.Get();
    if (!v)
        return;
    for (int i = 0; i + 1 < n; ++i) {
        v[2 * i] = Coordinate::DistancePointOnBeeline(p[i], p[i + 1], r, 1);
        v[2 * i + 1] = Coordinate::DistancePointOnBeeline(p[i + 1], p[i], r, 1);
    }
    v[2 * n - 2] = v[0];
    Segments& path = geometry.GetSegmentList();
    path.AddMoveTo(v[0]);
    for (int i = 1; i < n; ++i) {
        path.AddLineTo(v[2 * i - 1]);
        path.AddQuadBezierTo(p[i], v[2 * i], kOutlineCurveVertices);
    }
}

// The points brackets are built from: the midpoints of the two ends' edges (a, b), of
// the outer edge (t), and the points along a-b.
struct BracketFrame {
    explicit BracketFrame(const Point* points)
        : p(points), a((p[0] + p[1]) * 0.5f), b((p[3] + p[2]) * 0.5f), t((p[1] + p[2]) * 0.5f)
    {
    }
    Point Along(float ratio) const { return a + (b - a) * ratio; }

    const Point* p;
    Point a;
    Point b;
    Point t;
};

template <class Build>
void WithBracket(const Axiom& axiom, Geometry& geometry, const Build& build)
{
    WithPoints(axiom, kBracketPoints, geometry,
               [&](const Point* points, Segments& path) { build(BracketFrame(points), path); });
}

// 305.
void BuildElbowBracket(const Axiom& axiom, Geometry& geometry)
{
    WithBracket(axiom, geometry, [](const BracketFrame& f, Segments& path) {
        const Point m = (f.a + f.b) * 0.5f;
        path.AddMoveTo(f.p[0]);
        for (const Point& point : {f.a, m, f.t, m, f.b, f.p[3]})
            path.AddLineTo(point);
    });
}

// 306.
void BuildShearedBracket(const Axiom& axiom, Geometry& geometry)
{
    WithBracket(axiom, geometry, [](const BracketFrame& f, Segments& path) {
        path.AddMoveTo(f.p[0]);
        for (const Point& point : {f.Along(0.1f), f.Along(0.4f), f.t, f.Along(0.6f), f.Along(0.9f), f.p[3]})
            path.AddLineTo(point);
    });
}

// 307.
void BuildBrace(const Axiom& axiom, Geometry& geometry)
{
    WithBracket(axiom, geometry, [](const BracketFrame& f, Segments& path) {
        const Point middle = f.Along(0.5f);
        path.AddMoveTo(f.p[0]);
        path.AddQuadBezierTo(f.a, f.Along(0.1f), kOutlineCurveVertices);
        path.AddLineTo(f.Along(0.4f));
        path.AddQuadBezierTo(middle, f.t, kOutlineCurveVertices);
        path.AddQuadBezierTo(middle, f.Along(0.6f), kOutlineCurveVertices);
        path.AddLineTo(f.Along(0.9f));
        path.AddQuadBezierTo(f.b, f.p[3], kOutlineCurveVertices);
    });
}

// 308.
void BuildArcBracket(const Axiom& axiom, Geometry& geometry)
{
    WithBracket(axiom, geometry, [](const BracketFrame& f, Segments& path) {
        const Point& p1 = f.p[1];
        const Point& p2 = f.p[2];
        path.AddMoveTo(f.p[0]);
        path.AddCubicBezierTo(p1 + (p2 - p1) * 0.3f, p1 + (p2 - p1) * 0.7f, f.p[3], kOutlineCurveVertices);
    });
}

// One entry per catalogue, 300 to 308.
constexpr Builder kOutlineBuilders[] = {
    BuildStraightRing, BuildZigzagRing,     BuildScallopRing, BuildWaveRing,   BuildCurvedRing,
    BuildElbowBracket, BuildShearedBracket, BuildBrace,       BuildArcBracket,
};

}  // namespace

Builder OutlineBuilder(uint32_t catalog)
{
    return BuilderAt(kOutlineBuilders, 300, catalog);
}

}  // namespace Present::Drawing::Presets
