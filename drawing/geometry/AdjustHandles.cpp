/*
 * Keeps a geometry's drag handles, moves them along with its transforms and finds the one under a
 * point. Handles keep their creation order, and that order gives both their index and their
 * precedence in the hit test.
 */
#include "drawing/geometry/AdjustHandles.h"

#include "drawing/geometry/HitRadii.h"
#include "drawing/geometry/Testee.h"
#include "drawing/type/PresentUtil.h"

namespace Present::Drawing {

AdjustHandle& AdjustHandles::Add(uint8_t kind, uint8_t knobType, uint8_t knobResource, const Point& position)
{
    if (kind == kAngularAdjust)
        m_handles.push_back(std::make_unique<AngularAdjust>(knobType, knobResource, position));
    else
        m_handles.push_back(std::make_unique<PolarAdjust>(knobType, knobResource, position));
    // Each handle is allocated separately, so the reference stays valid while the list grows,
    // until Clear or the list's destruction.
    return *m_handles.back();
}

AdjustHandle& AdjustHandles::Add(uint8_t kind, uint8_t knobType, uint8_t knobResource, const Point& position,
                                 const Point& pivot, bool guideline)
{
    AdjustHandle& handle = Add(kind, knobType, knobResource, position);
    handle.SetPivot(pivot);
    handle.SetGuideline(guideline);
    return handle;
}

const AdjustHandle* AdjustHandles::Get(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_handles[static_cast<size_t>(index)].get();
}

int32_t AdjustHandles::Move(float dx, float dy)
{
    for (auto& handle : m_handles)
        handle->Move(dx, dy);
    return 0;
}

int32_t AdjustHandles::Zoom(float sx, float sy)
{
    for (auto& handle : m_handles)
        handle->Zoom(sx, sy);
    return 0;
}

int32_t AdjustHandles::Rotate(const Point& pivot, float angle)
{
    for (auto& handle : m_handles)
        handle->Rotate(pivot, angle);
    return 0;
}

bool AdjustHandles::_HitTest(const Point& point, Testee& testee) const
{
    // Dividing by the zoom keeps the reach constant on screen: at zoom 2 it is half as long in
    // diagram units. The zoom must not be zero.
    const float radius = kKnobHitRadius / testee.m_zoomRatio;
    for (int i = 0; i < GetSize(); ++i) {
        const AdjustHandle& handle = *m_handles[static_cast<size_t>(i)];
        // Where knobs overlap, the earliest handle wins, not the nearest. A miss leaves the testee
        // untouched.
        if (Present::Util::_Distance(handle.GetPosition(), point) < radius) {
            testee.m_hitIndex = static_cast<uint32_t>(i);
            testee.m_hitKind = handle.GetKnobType();
            return true;
        }
    }
    return false;
}

}  // namespace Present::Drawing
