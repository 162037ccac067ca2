// The geometry of a diagram: the path that is painted and hit-tested, the adjust
// handles, the connection sites, the frame (guideline), the collapse marker and the
// bounds keeper. A geometry is built once from a catalogue and an axiom (see Geometer)
// and afterwards only transformed.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/geometry/AdjustHandles.h"
#include "drawing/geometry/Collapse.h"
#include "drawing/geometry/ConnectSites.h"
#include "drawing/geometry/Guideline.h"
#include "drawing/geometry/Sanctuary.h"
#include "drawing/geometry/Segments.h"
#include "drawing/geometry/Testee.h"
#include "drawing/geometry/Transformer.h"

namespace Present::Drawing {

class Geometry final : public Transformer {
public:
    // While free, transforms leave the handles and sites where they are.
    bool IsFreedom() const { return m_freedom == 1; }

    AdjustHandles& GetAdjustHandleList() { return m_handles; }
    const AdjustHandles& GetAdjustHandleList() const { return m_handles; }
    ConnectSites& GetConnectSiteList() { return m_sites; }
    const ConnectSites& GetConnectSiteList() const { return m_sites; }
    Segments& GetSegmentList() { return m_path; }
    const Segments& GetSegmentList() const { return m_path; }
    Guideline& GetGuideline() { return m_guideline; }
    const Guideline& GetGuideline() const { return m_guideline; }
    Collapse& GetCollapse() { return m_collapse; }
    const Collapse& GetCollapse() const { return m_collapse; }
    Sanctuary& GetSanctuary() { return m_sanctuary; }

    // Values the host places with each sketch and the drawing code reads: a flag byte
    // with two lengths (logical), and one further byte of its own.
    void SetSketchFlag(uint8_t flag, float length1, float length2)
    {
        m_sketchFlag = flag;
        m_sketchLengths[0] = length1;
        m_sketchLengths[1] = length2;
    }
    uint8_t GetSketchFlag() const { return m_sketchFlag; }
    float GetSketchLength(int index) const { return m_sketchLengths[index & 1]; }
    void SetHostByte(uint8_t value) { m_hostByte = value; }
    uint8_t GetHostByte() const { return m_hostByte; }

    // A geometry with an empty path is neither valid nor painted.
    bool _IsValid() const { return !m_path.IsEmpty(); }
    bool IsVisible() const { return _IsValid(); }
    // The rectangle of the path's bounds; all zero for an empty path.
    Rect GetSegmentLayout() const;

    // Handles and sites (unless free), then the path and the frame; the collapse marker
    // and the bounds keeper stay.
    int32_t Move(float dx, float dy) override;
    int32_t Zoom(float sx, float sy) override;
    int32_t Rotate(const Point& pivot, float angle) override;

    // The part under the point (diagram coordinates), as a HitPart code: a figure
    // (testee framed) is tested against its frame, other kinds against their path.
    uint8_t _HitTest(const Point& point, Testee& testee) const;
    // A rubber band: 0 when it misses the frame's extent, 6 when it holds a segment's
    // position, else 1.
    uint8_t _HitTestRect(const Rect& band, Testee& testee) const;
    bool _IsHitCollapse(const Point& point, const Testee& testee) const;
    // Whether the point lies within the tolerance of the flattened path (no closing
    // edge); false for a path of at most one segment or when no buffer can be had.
    bool _IsOnOutline(const Point& point, float tolerance) const;
    // Whether the point lies inside the flattened path by the even-odd rule; false
    // unless the path is closed.
    bool _IsInside(const Point& point) const;

private:
    uint8_t HitTestFramed(const Point& point, Testee& testee) const;
    uint8_t HitTestPlain(const Point& point, Testee& testee) const;
    template <class Transform>
    void TransformParts(const Transform& transform);

    uint32_t m_freedom = 0;
    AdjustHandles m_handles;
    ConnectSites m_sites;
    Segments m_path;
    Guideline m_guideline;
    Collapse m_collapse;
    Sanctuary m_sanctuary;
    uint8_t m_sketchFlag = 0;
    float m_sketchLengths[2] = {};
    uint8_t m_hostByte = 0;
};

// A new, empty geometry.
std::unique_ptr<Geometry> _CreateGeometry();

}  // namespace Present::Drawing
