// Curves sampled into points: elliptic arcs by whole degrees, Bezier curves at equal
// parameter steps, and the outlines of rounded and bevelled rectangles.
#include <algorithm>

#include "drawing/type/Coordinate.h"
#include "drawing/type/PresentUtil.h"
#include "drawing/type/PresentUtilMath.h"

namespace Present::Util {

namespace {

// Degrees between two arc points.
constexpr int kArcStep = 3;
// Points of one rounded corner: a quarter arc with both ends.
constexpr int kCornerPoints = 90 / kArcStep + 1;

// One correction step toward 0..360, as for a 16-bit degree.
int InCircle(int degree)
{
    if (degree < 0)
        return degree + 360;
    if (degree > 360)
        return degree - 360;
    return degree;
}

Point ArcPoint(const Point& centre, const Point& u, const Point& v, int degree)
{
    const int d = InCircle(degree);
    return centre + u * static_cast<float>(_Cos(d)) + v * static_cast<float>(_Sin(d));
}

// The ten corner points K0..K7 of a rectangle cut by ratio times its shorter side, with
// the corners Q0..Q3 they belong to, the first side Q0-Q1 being the shorter one.
struct CutCorners {
    Point q[4];
    Point k[8];
};

bool CutRect(const Rect& rect, float ratio, CutCorners& cut)
{
    if (!(ratio >= 0 && ratio <= 0.5f))
        return false;
    Point* q = cut.q;
    q[0] = rect.GetLeftTop();
    q[1] = rect.GetRightTop();
    q[2] = rect.GetRightBottom();
    q[3] = rect.GetLeftBottom();
    if (_Distance(q[0], q[3]) < _Distance(q[0], q[1])) {
        const Point last = q[3];
        q[3] = q[2];
        q[2] = q[1];
        q[1] = q[0];
        q[0] = last;
    }
    Point* k = cut.k;
    const Point d = (q[1] - q[0]) * ratio;
    k[0] = q[0] + d;
    k[1] = q[1] - d;
    k[4] = q[2] - d;
    k[5] = q[3] + d;
    const float e = _Distance(q[0], q[1]) * ratio / _Distance(q[0], q[3]);
    const Point across = (q[2] - q[1]) * e;
    k[2] = q[1] + across;
    k[3] = q[2] - across;
    k[6] = q[3] - across;
    k[7] = q[0] + across;
    return true;
}

}  // namespace

int Coordinate::GetArcPoints(const Point& centre, const Point& a, const Point& b, short startDegree, short sweepDegree,
                             Point* out)
{
    const int count = sweepDegree / kArcStep;
    const Point u = a - centre;
    const Point v = b - centre;
    for (int i = 0; i < count; ++i)
        out[i] = ArcPoint(centre, u, v, startDegree + kArcStep * i);
    return count > 0 ? count : 0;
}

void Coordinate::GetCubicBezierPoints(const Point& p0, const Point& p1, const Point& p2, const Point& p3, int count,
                                      Point* out)
{
    const Point c = (p1 - p0) * 3;
    const Point b = (p2 - p1) * 3 - c;
    const Point a = p3 - p0 - c - b;
    const float step = 1.0f / static_cast<float>(count - 1);
    float t = 0;
    for (int i = 0; i < count; ++i, t += step)
        out[i] = a * (t * t * t) + b * (t * t) + c * t + p0;
}

void Coordinate::GetQuadBezierPoints(const Point& p0, const Point& p1, const Point& p2, int count, Point* out)
{
    const Point b = (p1 - p0) * 2;
    const Point a = p2 - p0 - b;
    const float step = 1.0f / static_cast<float>(count - 1);
    float t = 0;
    for (int i = 0; i < count; ++i, t += step)
        out[i] = a * (t * t) + b * t + p0;
}

bool Coordinate::GetRoundRectPoints(const Rect& rect, Point* out, float ratio)
{
    CutCorners cut;
    if (!CutRect(rect, ratio, cut))
        return false;
    // Each corner Q turns from one cut point to the next about from + to - Q.
    const int ends[4][2] = {{7, 0}, {1, 2}, {3, 4}, {5, 6}};
    Point* point = out;
    for (int corner = 0; corner < 4; ++corner) {
        const Point& from = cut.k[ends[corner][0]];
        const Point& to = cut.k[ends[corner][1]];
        const Point centre = from + to - cut.q[corner];
        for (int i = 0; i + 1 < kCornerPoints; ++i)
            *point++ = ArcPoint(centre, from - centre, to - centre, kArcStep * i);
        *point++ = to;
    }
    *point = out[0];
    return true;
}

bool Coordinate::GetBevelRectPoints(const Rect& rect, Point* out, float ratio)
{
    CutCorners cut;
    if (!CutRect(rect, ratio, cut))
        return false;
    std::copy(cut.k, cut.k + 8, out);
    return true;
}

}  // namespace Present::Util
