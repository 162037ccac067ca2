// The frame of a geometry: four corners and four side middles that carry the resize
// knobs, the frame's rotation, and the move zone a figure is dragged by.
#pragma once

#include <cstdint>

#include "drawing/geometry/Extent.h"
#include "drawing/geometry/Transformer.h"
#include "drawing/type/Rect.h"

namespace Present::Drawing {

using Present::Type::Point;
using Present::Type::Rect;
using Present::Type::Size;
struct Testee;

class Guideline final : public Transformer {
public:
    // Frame points: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top
    // middle, 5 left middle, 6 right middle, 7 bottom middle.
    static constexpr int kPointCount = 8;

    // The frame of the rectangle from min to max, angle 0.
    void Initialize(const Point& min, const Point& max);

    const Point& GetPosition(unsigned index) const { return m_points[index % kPointCount]; }
    float GetAngle() const { return m_angle; }
    // The distances from point 0 to points 1 and 3.
    Size GetSize() const;
    // Knobs are shown until the frame painter hides those under the move zone.
    void SetShowKnob(unsigned index, bool show) { m_showKnob[index % kPointCount] = show; }
    bool IsShowKnob(unsigned index) const { return m_showKnob[index % kPointCount]; }
    uint8_t GetType() const { return m_type; }
    void SetType(uint8_t type) { m_type = type; }
    bool IsTypeNone() const { return m_type == 0; }
    // The point the move zone stands beside: where the topic meets its branch line.
    const Point& GetMoveZone() const { return m_moveZone; }
    void SetMoveZone(const Point& point) { m_moveZone = point; }
    // The way from the move-zone point to the zone's centre, one unit long: towards the
    // parent, against the direction the type names (1 down, 2 up, 3 right, 4 left), so
    // that a zone centred half its side that way covers nothing inside the frame: no
    // letter of the title, no sign beside it. (0, 0) for any other type.
    Point _GetMoveZoneOutward() const;
    void _InitMinMax() { m_extent.Clear(); }
    // The rectangle of the frame points' extremes.
    Rect _GetExtentRect() const;

    int32_t Move(float dx, float dy) override;
    int32_t Zoom(float sx, float sy) override;
    // Also adds the angle to the frame's angle.
    int32_t Rotate(const Point& pivot, float angle) override;

    // A shown knob closer than the knob radius (over the zoom), else a frame edge within
    // that radius (answering its middle knob); hit kind 3.
    bool _HitTestKnobs(const Point& point, Testee& testee) const;
    // Whether the point lies in the move zone's square, which stands beside the
    // move-zone point towards the parent; never for a frame of type 0.
    bool _IsHitMoveZone(const Point& point, const Testee& testee) const;

private:
    template <class Transform>
    void TransformAll(const Transform& transform);

    Point m_points[kPointCount];
    bool m_showKnob[kPointCount] = {true, true, true, true, true, true, true, true};
    float m_angle = 0;
    Extent m_extent;
    uint8_t m_type = 0;
    Point m_moveZone;
};

}  // namespace Present::Drawing
