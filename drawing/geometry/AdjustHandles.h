// Adjust handles: the control points of a diagram the user drags (a relationship's
// ends and curve controls), each with the knob it is drawn and reported as and an
// optional guide line from its position to a pivot.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/geometry/PlacedPoint.h"
#include "drawing/geometry/Transformer.h"
#include "drawing/type/Point.h"

namespace Present::Drawing {

using Present::Type::Point;
struct Testee;

enum AdjustKind : uint8_t { kAngularAdjust = 0, kPolarAdjust = 1 };

class AdjustHandle : public PlacedPoint {
public:
    virtual ~AdjustHandle() = default;

    uint8_t GetKind() const { return m_kind; }
    // Reported by the hit test as the hit kind.
    uint8_t GetKnobType() const { return m_knobType; }
    // The knob picture it is drawn with.
    uint8_t GetKnobResource() const { return m_knobResource; }
    const Point& GetPivot() const { return m_pivot; }
    void SetPivot(const Point& pivot) { m_pivot = pivot; }
    bool IsGuideline() const { return m_guideline; }
    void SetGuideline(bool guideline) { m_guideline = guideline; }

protected:
    // The transforms move the position only; the pivot stays.
    AdjustHandle(uint8_t kind, uint8_t knobType, uint8_t knobResource, const Point& position)
        : PlacedPoint(position), m_kind(kind), m_knobType(knobType), m_knobResource(knobResource)
    {
    }

private:
    uint8_t m_kind;
    uint8_t m_knobType;
    uint8_t m_knobResource;
    Point m_pivot;
    bool m_guideline = false;
};

class AngularAdjust final : public AdjustHandle {
public:
    AngularAdjust(uint8_t knobType, uint8_t knobResource, const Point& position)
        : AdjustHandle(kAngularAdjust, knobType, knobResource, position)
    {
    }
};

class PolarAdjust final : public AdjustHandle {
public:
    PolarAdjust(uint8_t knobType, uint8_t knobResource, const Point& position)
        : AdjustHandle(kPolarAdjust, knobType, knobResource, position)
    {
    }
};

// The handles of a geometry in creation order.
class AdjustHandles final : public Transformer {
public:
    // Kind 0 makes an angular handle, any other a polar one.
    AdjustHandle& Add(uint8_t kind, uint8_t knobType, uint8_t knobResource, const Point& position);
    AdjustHandle& Add(uint8_t kind, uint8_t knobType, uint8_t knobResource, const Point& position, const Point& pivot,
                      bool guideline);

    int GetSize() const { return static_cast<int>(m_handles.size()); }
    // Null for an index outside the list.
    const AdjustHandle* Get(int index) const;
    void Clear() { m_handles.clear(); }

    int32_t Move(float dx, float dy) override;
    int32_t Zoom(float sx, float sy) override;
    int32_t Rotate(const Point& pivot, float angle) override;

    // The first handle closer than the knob radius (over the zoom) to the point; its
    // index and knob type go into the testee.
    bool _HitTest(const Point& point, Testee& testee) const;

private:
    std::vector<std::unique_ptr<AdjustHandle>> m_handles;
};

}  // namespace Present::Drawing
