// Hit tests of a geometry: which part lies under a point, in the order and with the
// radii the pointer work relies on, and the rubber-band test.
#include <algorithm>

#include "drawing/geometry/Geometry.h"
#include "drawing/geometry/HitRadii.h"
#include "drawing/type/Coordinate.h"
#include "drawing/type/PointBuffer.h"
#include "drawing/type/PresentUtil.h"

namespace Present::Drawing {

using Present::Util::Coordinate;
using Present::Util::PointBuffer;

uint8_t Geometry::_HitTest(const Point& point, Testee& testee) const
{
    return testee.m_framed ? HitTestFramed(point, testee) : HitTestPlain(point, testee);
}

uint8_t Geometry::HitTestFramed(const Point& point, Testee& testee) const
{
    // The collapse marker and the move zone are tested before the box, because both can lie
    // outside it and the box test would drop them.
    if (_IsHitCollapse(point, testee))
        return kHitCollapse;
    if (m_guideline._IsHitMoveZone(point, testee))
        return kHitMoveZone;
    Rect box = m_guideline._GetExtentRect();
    // The margin is the larger of the tolerance and half the knob radius, so points just off the
    // frame still reach the tests below. At zoom 2 the second value is 0.5 * 66675 / 2 = 16668.75.
    const float margin = std::max(testee.m_tolerance, 0.5f * kKnobHitRadius / testee.m_zoomRatio);
    box.Inflate(margin, margin);
    if (!box.Contains(point))
        return kHitNone;
    if (testee.IsMarked()) {
        if (testee.IsSelected() && m_handles._HitTest(point, testee))
            return kHitHandle;
        if (m_guideline._HitTestKnobs(point, testee))
            return kHitKnob;
        if (testee.IsHovered() && m_sites._HitTest(point, testee))
            return kHitSite;
    }
    // The outline goes first, so a point within the tolerance of an edge is an outline hit even
    // when it is also inside.
    if (_IsOnOutline(point, testee.m_tolerance))
        return kHitOutline;
    return _IsInside(point) ? kHitInside : kHitNone;
}

uint8_t Geometry::HitTestPlain(const Point& point, Testee& testee) const
{
    if (testee.IsMarked() && testee.IsSelected() && m_handles._HitTest(point, testee))
        return kHitHandle;
    Rect box = GetSegmentLayout();
    // Without the tolerance this early exit would drop points that the outline test accepts.
    box.Inflate(testee.m_tolerance, testee.m_tolerance);
    if (!box.Contains(point))
        return kHitNone;
    return _IsOnOutline(point, testee.m_tolerance) ? kHitOutline : kHitNone;
}

uint8_t Geometry::_HitTestRect(const Rect& band, Testee&) const
{
    Rect common = m_guideline._GetExtentRect();
    if (!common.Intersect(band))
        return kHitNone;
    // Only the end positions of segments are checked, so a curve that crosses the band with no end
    // in it gives kHitBand.
    for (auto segment = m_path.Begin(); segment != m_path.End(); ++segment) {
        if (band.Contains(segment->GetPosition()))
            return kHitInside;
    }
    return kHitBand;
}

bool Geometry::_IsHitCollapse(const Point& point, const Testee&) const
{
    return m_collapse.IsRunning() && Present::Util::_Distance(point, m_collapse.GetEndPosition()) < kCollapseHitRadius;
}

bool Geometry::_IsOnOutline(const Point& point, float tolerance) const
{
    if (m_path.GetSize() <= 1)
        return false;
    // The buffer is sized by the count that _GetPolygon fills it to. A failed allocation or a
    // saturated count gives no hit.
    PointBuffer polygon(m_path.GetPolygonCount());
    if (!polygon.Get() || !m_path._GetPolygon(polygon.Get()))
        return false;
    return Coordinate::IsOnPolygon(polygon.Get(), static_cast<int>(m_path.GetPolygonCount()), point, tolerance);
}

bool Geometry::_IsInside(const Point& point) const
{
    // An open path has no inside, so it can be hit only on its outline.
    if (!m_path._IsClosed())
        return false;
    PointBuffer polygon(m_path.GetPolygonCount());
    if (!polygon.Get() || !m_path._GetPolygon(polygon.Get()))
        return false;
    return Coordinate::IsInPolygon(polygon.Get(), static_cast<int>(m_path.GetPolygonCount()), point);
}

}  // namespace Present::Drawing
