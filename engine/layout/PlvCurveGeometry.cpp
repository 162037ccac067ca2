/*
 * Evaluates cubic curves at their middle and finds the outermost edge of a polygon, keeping no
 * state between calls. Curves are worked out one axis at a time, from integer coordinates through
 * single-precision steps back to integers. The spline path first derives the control points of its
 * middle segment, then passes them with the two inner knots to the same half-way evaluation a
 * plain cubic uses. The polygon edge is independent of this and stays in integers.
 */
#include "engine/layout/PlvCurveGeometry.h"

#include <algorithm>

namespace {

int64_t BezierMid(int64_t p0, int64_t p1, int64_t p2, int64_t p3)
{
    // Power form of the cubic, so the weights at 0.5 are 1/8, 1/4 and 1/2. Only the distance from
    // p0 passes through float, and its fraction is cut toward p0. For 0, 0, 100, 100: a is 0, b is
    // 300, c is -200, giving -25 + 75 = 50.
    const int64_t a = 3 * (p1 - p0);
    const int64_t b = 3 * (p2 - p1) - a;
    const int64_t c = p3 - p0 - a - b;
    const float half = 0.125f * static_cast<float>(c) + 0.25f * static_cast<float>(b) + 0.5f * static_cast<float>(a);
    return p0 + static_cast<int64_t>(half);
}

// The middle segment's control points on one axis (a tridiagonal sweep over the three
// segments of the spline).
void CurveControls(float k0, float k1, float k2, float k3, int64_t* first, int64_t* second)
{
    const float r0 = k0 + 2.0f * k1;
    const float r1 = 4.0f * k1 + 2.0f * k2;
    const float r2 = (8.0f * k2 + k3) * 0.5f;
    float beta = 2.0f;
    float x0 = r0 / beta;
    const float t1 = 1.0f / beta;
    beta = 4.0f - t1;
    float x1 = (r1 - x0) / beta;
    const float t2 = 1.0f / beta;
    beta = 3.5f - t2;
    const float x2 = (r2 - x1) / beta;
    // Back substitution stops at x1, because x0 serves only the first segment. The second control
    // is x2 mirrored at k2, which keeps the slope continuous there. Knots 0, 30, 60, 90 give x1 =
    // 60 - 20 = 40 and x2 = 70, so the controls are 40 and 50.
    x1 -= t2 * x2;
    *first = static_cast<int64_t>(x1);
    *second = static_cast<int64_t>(2.0f * k2 - x2);
}

}  // namespace

CKwzPoint _GetBezierMidPoint(const CKwzPoint& p0, const CKwzPoint& p1, const CKwzPoint& p2, const CKwzPoint& p3)
{
    return CKwzPoint(BezierMid(p0.x, p1.x, p2.x, p3.x), BezierMid(p0.y, p1.y, p2.y, p3.y));
}

void _GetCurveControlPoints(const CKwzPoint& k0, const CKwzPoint& k1, const CKwzPoint& k2, const CKwzPoint& k3,
                            CKwzPoint* first, CKwzPoint* second)
{
    CurveControls(static_cast<float>(k0.x), static_cast<float>(k1.x), static_cast<float>(k2.x),
                  static_cast<float>(k3.x), &first->x, &second->x);
    CurveControls(static_cast<float>(k0.y), static_cast<float>(k1.y), static_cast<float>(k2.y),
                  static_cast<float>(k3.y), &first->y, &second->y);
}

CKwzPoint _GetCurveMidPoint(const CKwzPoint& k0, const CKwzPoint& k1, const CKwzPoint& k2, const CKwzPoint& k3)
{
    CKwzPoint first;
    CKwzPoint second;
    _GetCurveControlPoints(k0, k1, k2, k3, &first, &second);
    return _GetBezierMidPoint(k1, first, second, k2);
}

CKwzRect _GetSummaryEdgeRect(const std::vector<CKwzPoint>& points, int side)
{
    if (points.size() < 2)
        return CKwzRect(0, 0, 0, 0);
    CKwzRect edge(std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y),
                  std::max(points[0].x, points[1].x), std::max(points[0].y, points[1].y));
    if (side < 0 || side > 3)
        return edge;
    const bool horz = side <= 1;
    // How far a point lies toward the side, and the edge's coordinate there.
    auto reach = [side](const CKwzPoint& p) { return side == 0 ? -p.x : side == 1 ? p.x : side == 2 ? -p.y : p.y; };
    auto edgeReach = [side, &edge]() {
        return side == 0 ? -edge.left : side == 1 ? edge.right : side == 2 ? -edge.top : edge.bottom;
    };
    // A strictly farther point replaces the edge by itself alone; a tie is left to the next loop,
    // because the extreme is final only after all points are seen.
    for (std::size_t i = 2; i < points.size(); ++i) {
        if (reach(points[i]) > edgeReach())
            edge = CKwzRect(points[i].x, points[i].y, points[i].x, points[i].y);
    }
    // Ties with the extreme widen the edge across the side. For side 1 and points (0,0), (0,20),
    // (10,0), (10,20), the first loop leaves (10,0) and this one stretches it down to (10,20).
    for (std::size_t i = 2; i < points.size(); ++i) {
        if (reach(points[i]) != edgeReach())
            continue;
        if (horz) {
            edge.top = std::min(edge.top, points[i].y);
            edge.bottom = std::max(edge.bottom, points[i].y);
        } else {
            edge.left = std::min(edge.left, points[i].x);
            edge.right = std::max(edge.right, points[i].x);
        }
    }
    return edge;
}
