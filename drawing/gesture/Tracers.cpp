/*
 * Turns a pointer drag into a pending change held in m_modify, to be read when the gesture is
 * over. OnBegin clears what the last gesture left and records the starting state, OnTrack
 * recomputes from the current pointer, and OnEnd computes once more and leaves the final values.
 * Both tracers measure from the start of the gesture rather than from the previous move, so errors
 * do not build up between moves.
 */
#include "drawing/gesture/Tracers.h"

#include <algorithm>

#include "drawing/geometry/AdjustHandles.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/gesture/EtudeList.h"
#include "drawing/paint/Canvas.h"
#include "drawing/paint/Diagram.h"

namespace Present::Gesture {

namespace {

// Knob positions: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top,
// 5 left, 6 right, 7 bottom.
bool IsLeftKnob(int32_t index)
{
    return index == 0 || index == 5 || index == 3;
}
bool IsTopKnob(int32_t index)
{
    return index == 0 || index == 4 || index == 1;
}

}  // namespace

PositionAdjustTracer& PositionAdjustTracer::GetInstance()
{
    // Built on the first call and shared from then on, so its fields outlive a gesture; OnBegin
    // has to reset them.
    static PositionAdjustTracer tracer;
    return tracer;
}

int PositionAdjustTracer::OnBegin()
{
    m_handle = nullptr;
    m_modify._Reset();
    const Drawing::Geometry* geometry = m_diagram ? m_diagram->GetGeometry() : nullptr;
    // Stays null without a diagram, a geometry or a handle at m_index; the start position is then
    // a default Point.
    m_handle = geometry ? geometry->GetAdjustHandleList().Get(m_index) : nullptr;
    m_handleStart = m_handle ? m_handle->GetPosition() : Point();
    m_modify.kind = Modify::kAdjust;
    m_modify.index = m_index;
    return 0;
}

void PositionAdjustTracer::_SetDisplacement()
{
    m_modify.dx = m_current.x - m_handleStart.x;
    m_modify.dy = m_current.y - m_handleStart.y;
}

int PositionAdjustTracer::OnTrack()
{
    if (!IsValid())
        return kInvalid;
    _SetDisplacement();
    return 0;
}

int PositionAdjustTracer::OnEnd()
{
    if (m_current != m_handleStart)
        _SetDisplacement();
    return 0;
}

ResizeTracer& ResizeTracer::GetInstance()
{
    static ResizeTracer tracer;
    return tracer;
}

int ResizeTracer::OnBegin()
{
    m_left = m_top = m_horizontal = m_vertical = false;
    m_anchorX = m_anchorY = 0;
    m_scaleX = m_scaleY = 1;
    m_modify._Reset();
    m_size = m_diagram ? m_diagram->GetSize() : Type::Size();
    m_left = IsLeftKnob(m_index);
    m_top = IsTopKnob(m_index);
    // Knobs 4 and 7 sit midway along the top and bottom, so they leave the width alone, as 5 and 6
    // leave the height; corners change both.
    m_horizontal = m_index != 4 && m_index != 7;
    m_vertical = m_index != 5 && m_index != 6;
    return 0;
}

void ResizeTracer::_ComputeScale()
{
    if (!m_diagram->IsFigure() || m_current == m_start) {
        m_scaleX = m_scaleY = 1;
        return;
    }
    // With control held the centre stays put and both sides move, so the drag counts twice. For a
    // width of 200 and a left knob dragged 50 to the left, the width becomes 250, the factor 1.25
    // and the anchor 1, the side opposite the knob; with control it is 300, 1.5 and 0.5.
    const float twice = m_control ? 2.0f : 1.0f;
    if (m_horizontal && m_size.width > 0) {
        const float width = m_size.width + (m_current.x - m_start.x) * (m_left ? -1.0f : 1.0f) * twice;
        m_scaleX = width / m_size.width;
        m_anchorX = m_control ? 0.5f : m_left ? 1.0f : 0.0f;
    }
    if (m_vertical && m_size.height > 0) {
        const float height = m_size.height + (m_current.y - m_start.y) * (m_top ? -1.0f : 1.0f) * twice;
        m_scaleY = height / m_size.height;
        m_anchorY = m_control ? 0.5f : m_top ? 1.0f : 0.0f;
    }
    // Keeps the proportions at a corner by taking the larger factor for both: 1.25 and 1.1 give
    // 1.25 twice.
    if ((m_shift || m_diagram->IsPicFrame()) && m_horizontal && m_vertical)
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
}

int ResizeTracer::OnTrack()
{
    if (!IsValid())
        return kInvalid;
    _ComputeScale();
    if (m_scaleX != 1 || m_scaleY != 1)
        for (int32_t i = 0; i < m_canvas->GetEtudeCount(); ++i)
            m_canvas->GetEtude(i).Resize(m_anchorX, m_anchorY, m_scaleX, m_scaleY);
    return 0;
}

void ResizeTracer::_ClampToPreview()
{
    // Dragging a knob past the opposite side makes the factor zero or negative; this raises it to
    // a positive least value. The size test also prevents a division by zero.
    if (m_horizontal && m_size.width > 0)
        m_scaleX = std::max(m_scaleX, Drawing::Etude::kMinSide / m_size.width);
    if (m_vertical && m_size.height > 0)
        m_scaleY = std::max(m_scaleY, Drawing::Etude::kMinSide / m_size.height);
}

int ResizeTracer::OnEnd()
{
    _ComputeScale();
    if (m_scaleX != 1 || m_scaleY != 1)
        _ClampToPreview();
    m_modify.kind = m_scaleX != 1 || m_scaleY != 1 ? Modify::kResize : Modify::kNone;
    m_modify.scaleX = m_scaleX;
    m_modify.scaleY = m_scaleY;
    return 0;
}

}  // namespace Present::Gesture
