/*
 * Keeps eight frame points and their extent in step, and answers hits on knobs, edges and the move
 * zone. Initialize lays the points out, and Move, Zoom and Rotate pass through TransformAll, which
 * changes them in place and rebuilds the extent. The move-zone point is not among the transformed
 * points; it is set through SetMoveZone.
 */
#include "drawing/geometry/Guideline.h"

#include <algorithm>
#include <cmath>

#include "drawing/geometry/HitRadii.h"
#include "drawing/geometry/Testee.h"
#include "drawing/type/Coordinate.h"
#include "drawing/type/PresentUtil.h"

namespace Present::Drawing {

using Present::Util::_Distance;
using Present::Util::Coordinate;

void Guideline::Initialize(const Point& min, const Point& max)
{
    m_angle = 0;
    m_points[0] = min;
    m_points[1] = {max.x, min.y};
    m_points[2] = max;
    m_points[3] = {min.x, max.y};
    // For min (0, 0) and max (100, 40), across is 100 and down is 40, so the top middle is (50, 0)
    // and the left middle (0, 20). Distances carry no sign, so min must not lie right of or below
    // max.
    const float across = _Distance(m_points[0], m_points[1]);
    const float down = _Distance(m_points[0], m_points[3]);
    m_points[4] = {min.x + across / 2, min.y};
    m_points[5] = {min.x, min.y + down / 2};
    m_points[6] = {max.x, max.y - down / 2};
    m_points[7] = {max.x - across / 2, max.y};
    m_extent.Clear();
    m_extent.Add(min, max);
}

Size Guideline::GetSize() const
{
    // Measured along the sides, so a turn leaves the size alone while the extent rectangle
    // changes.
    return {_Distance(m_points[0], m_points[1]), _Distance(m_points[0], m_points[3])};
}

Rect Guideline::_GetExtentRect() const
{
    const Point& min = m_extent.GetMin();
    const Point& max = m_extent.GetMax();
    return {min.x, min.y, std::fabs(max.x - min.x), std::fabs(max.y - min.y)};
}

template <class Transform>
void Guideline::TransformAll(const Transform& transform)
{
    // Cleared first, or the extent would still cover the old positions.
    m_extent.Clear();
    for (Point& point : m_points) {
        transform(point);
        m_extent.Add(point);
    }
}

int32_t Guideline::Move(float dx, float dy)
{
    TransformAll([&](Point& point) { point += Point(dx, dy); });
    return 0;
}

int32_t Guideline::Zoom(float sx, float sy)
{
    TransformAll([&](Point& point) { point = {point.x * sx, point.y * sy}; });
    return 0;
}

int32_t Guideline::Rotate(const Point& pivot, float angle)
{
    TransformAll([&](Point& point) { Coordinate::RotatePoint(point, pivot, angle); });
    // The sum is not wrapped: two turns of 270 leave 540.
    m_angle += angle;
    return 0;
}

bool Guideline::_HitTestKnobs(const Point& point, Testee& testee) const
{
    const float radius = kKnobHitRadius / testee.m_zoomRatio;
    for (int i = 0; i < kPointCount; ++i) {
        // The first knob in index order wins, not the nearest, so corners go before middles. The
        // testee is written only on a hit.
        if (m_showKnob[i] && _Distance(m_points[i], point) < radius) {
            testee.m_hitIndex = static_cast<uint32_t>(i);
            testee.m_hitKind = kHitKnob;
            return true;
        }
    }
    // Edges answer their middle knob: top 4, bottom 7, left 5, right 6.
    const struct {
        int from, to, knob;
    } edges[] = {{0, 1, 4}, {3, 2, 7}, {0, 3, 5}, {1, 2, 6}};
    // Edges do not look at m_showKnob, so an edge still answers with its middle knob while that
    // knob is hidden.
    for (const auto& edge : edges) {
        const Point nearest = Coordinate::ClosestPointOnLine(m_points[edge.from], m_points[edge.to], point);
        if (_Distance(nearest, point) <= radius) {
            testee.m_hitIndex = static_cast<uint32_t>(edge.knob);
            testee.m_hitKind = kHitKnob;
            return true;
        }
    }
    return false;
}

Point Guideline::_GetMoveZoneOutward() const
{
    switch (m_type) {
        case 1: return {0, -1};
        case 2: return {0, 1};
        case 3: return {-1, 0};
        case 4: return {1, 0};
        default: return {0, 0};
    }
}

bool Guideline::_IsHitMoveZone(const Point& point, const Testee& testee) const
{
    if (IsTypeNone())
        return false;
    const float half = kMoveZoneHalfSize / testee.m_zoomRatio;
    // Type 1 at (0, 0) and zoom 1 puts the centre at (0, -123825), so the square runs from y =
    // -247650 down to 0.
    const Point centre = m_moveZone + _GetMoveZoneOutward() * half;
    const Rect zone(centre.x - half, centre.y - half, 2 * half, 2 * half);
    return zone.Contains(point);
}

}  // namespace Present::Drawing
