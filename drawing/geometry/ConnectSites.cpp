/*
 * Transforms and hit-tests the attachment points of a figure. Each transform changes the sites in
 * place, so a site keeps its index.
 */
#include "drawing/geometry/ConnectSites.h"

#include "drawing/geometry/HitRadii.h"
#include "drawing/geometry/Testee.h"
#include "drawing/type/PresentUtil.h"

namespace Present::Drawing {

Point ConnectSites::GetPoint(int index) const
{
    // Tested before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= GetSize())
        return {};
    return m_sites[static_cast<size_t>(index)].GetPosition();
}

int32_t ConnectSites::Move(float dx, float dy)
{
    for (ConnectSite& site : m_sites)
        site.Move(dx, dy);
    return 0;
}

int32_t ConnectSites::Zoom(float sx, float sy)
{
    for (ConnectSite& site : m_sites)
        site.Zoom(sx, sy);
    return 0;
}

int32_t ConnectSites::Rotate(const Point& pivot, float angle)
{
    for (ConnectSite& site : m_sites)
        site.Rotate(pivot, angle);
    return 0;
}

bool ConnectSites::_HitTest(const Point& point, Testee& testee) const
{
    // At a zoom ratio of 2 the radius is half of kKnobHitRadius.
    const float radius = kKnobHitRadius / testee.m_zoomRatio;
    for (int i = 0; i < GetSize(); ++i) {
        // The first match wins even if a later site is nearer; a miss leaves the testee untouched.
        if (Present::Util::_Distance(m_sites[static_cast<size_t>(i)].GetPosition(), point) < radius) {
            testee.m_hitIndex = static_cast<uint32_t>(i);
            testee.m_hitKind = 0;
            return true;
        }
    }
    return false;
}

}  // namespace Present::Drawing
