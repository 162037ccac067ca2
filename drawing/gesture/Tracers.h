// The tracers the editor handler runs: the resize tracer previews a new size on the
// canvas's etudes while a resize knob is dragged and leaves the factors; the
// position-adjust tracer leaves the displacement of a dragged adjust handle. Crop and
// rotate tracers exist but implement no step. Each is a process-wide object.
#pragma once

#include <cstdint>

#include "drawing/gesture/Tracer.h"
#include "drawing/type/Size.h"

namespace Present::Drawing {
class AdjustHandle;
}

namespace Present::Gesture {

class PositionAdjustTracer final : public Tracer {
public:
    static PositionAdjustTracer& GetInstance();

protected:
    int OnBegin() override;
    int OnTrack() override;
    int OnEnd() override;

private:
    void _SetDisplacement();

    const Drawing::AdjustHandle* m_handle = nullptr;
    // Measured from the handle's own position, not from the press.
    Point m_handleStart;
};

class ResizeTracer final : public Tracer {
public:
    static ResizeTracer& GetInstance();

protected:
    int OnBegin() override;
    int OnTrack() override;
    int OnEnd() override;

private:
    void _ComputeScale();
    // Never below what the etudes show: their least side over the size at the press.
    void _ClampToPreview();

    bool m_left = false;
    bool m_top = false;
    bool m_horizontal = false;
    bool m_vertical = false;
    Type::Size m_size;
    float m_anchorX = 0;
    float m_anchorY = 0;
    float m_scaleX = 1;
    float m_scaleY = 1;
};

class CropTracer final : public Tracer {};
class RotateTracer final : public Tracer {};

}  // namespace Present::Gesture
