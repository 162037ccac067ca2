// What a canvas hit test hands to its caller: each hit as a result, offered to a judge
// that picks the families and sketch states it looks at and says when the search ends.
#pragma once

#include <cstdint>

#include "drawing/geometry/DiagramType.h"
#include "drawing/paint/SketchEasel.h"

namespace Present::Drawing {

class Diagram;

struct HitTestResult {
    // Null when nothing was hit (the closing offer of a list).
    Diagram* diagram = nullptr;
    // A HitPart code.
    uint8_t part = 0;
    // The sketch's state at the test; a judge may report another.
    SketchState state;
    // The knob, site or handle hit.
    int32_t index = 0;
};

class HitTestJudge {
public:
    virtual ~HitTestJudge() = default;

    // Family of the diagrams tested; 0 tests every family.
    void SetDiagramType(const DiagramType& type) { m_type = type; }
    DiagramType GetDiagramType() const { return m_type; }
    // The state bits a sketch must carry to be tested; 0 tests every sketch.
    void SetSelectStyle(uint8_t style) { m_selectStyle = style; }
    uint8_t GetSelectStyle() const { return m_selectStyle; }

    // True ends the hit test.
    virtual bool Judge(const HitTestResult& result) = 0;

protected:
    HitTestJudge() = default;
    HitTestJudge(const HitTestJudge&) = default;
    HitTestJudge& operator=(const HitTestJudge&) = default;

private:
    DiagramType m_type;
    uint8_t m_selectStyle = 0;
};

}  // namespace Present::Drawing
