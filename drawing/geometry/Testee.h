// The record a hit test carries down to a diagram's geometry: the sketch's state and
// zoom, the tolerance the diagram sets, and the knob, handle or site that was hit.
#pragma once

#include <cstdint>

namespace Present::Drawing {

class HitTestJudge;

// Sketch state bits of a diagram on a canvas. A sketch counts as marked when any of the
// low four bits is set.
enum SketchStateBit : uint8_t { kSketchHovered = 0x01, kSketchSelected = 0x02, kSketchFocused = 0x20 };

// Hit codes; 2 is never produced.
enum HitPart : uint8_t {
    kHitNone = 0,
    kHitBand = 1,      // a rubber band touches the frame but holds no vertex
    kHitKnob = 3,      // a resize knob or an edge of the frame
    kHitSite = 4,      // a connection site
    kHitHandle = 5,    // an adjust handle
    kHitInside = 6,    // inside a closed outline, or a vertex inside a rubber band
    kHitOutline = 7,   // on the outline
    kHitCollapse = 8,  // the collapse marker
    kHitMoveZone = 9,  // the move zone
};

struct Testee {
    bool IsMarked() const { return (m_sketchState & 0x0F) != 0; }
    bool IsHovered() const { return (m_sketchState & kSketchHovered) != 0; }
    bool IsSelected() const { return (m_sketchState & kSketchSelected) != 0; }

    uint8_t m_sketchState = 0;
    float m_zoomRatio = 1.0f;
    // Logical units, set by the diagram before the test.
    float m_tolerance = 0;
    // The diagram under test is a figure, tested against its frame.
    uint8_t m_framed = 0;
    HitTestJudge* m_judge = nullptr;
    // Written on a hit of a frame knob, an adjust handle or a connection site.
    uint32_t m_hitIndex = 0;
    uint8_t m_hitKind = 0;
};

}  // namespace Present::Drawing
