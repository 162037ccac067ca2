// A tracer follows one drag of a knob from the press to the release, fed logical pointer
// positions by the editor handler; what the drag amounts to is left in its modify
// record. The base implements no step.
#pragma once

#include <cstdint>

#include "drawing/gesture/Handler.h"
#include "drawing/type/Point.h"

namespace Present::Drawing {
class Diagram;
}

namespace Present::Gesture {

using Present::Type::Point;

class Tracer {
public:
    // Statuses of the steps besides 0.
    static constexpr int kInvalid = 1;
    static constexpr int kNotImplemented = 6;

    Tracer() = default;
    virtual ~Tracer() = default;
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;

    int Begin(Drawing::Diagram* diagram, const Point& start, int32_t index);
    int Track(const Point& current);
    // Runs the last step and forgets the diagram.
    int End(const Point& current);

    void SetCanvas(Drawing::Canvas* canvas) { m_canvas = canvas; }
    Drawing::Canvas* GetCanvas() const { return m_canvas; }
    Drawing::Diagram* GetDiagram() const { return m_diagram; }
    // The diagram is about to be deleted: a drag of it ends here, unfinished.
    void _ForgetDiagram(const Drawing::Diagram* diagram)
    {
        if (m_diagram == diagram)
            m_diagram = nullptr;
    }
    bool IsValid() const { return m_canvas != nullptr && m_diagram != nullptr; }
    const Modify& GetModify() const { return m_modify; }

protected:
    virtual int OnBegin() { return kNotImplemented; }
    virtual int OnTrack() { return kNotImplemented; }
    virtual int OnEnd() { return kNotImplemented; }

    void _CheckKeyStatus();

    Drawing::Canvas* m_canvas = nullptr;
    Drawing::Diagram* m_diagram = nullptr;
    int32_t m_index = 0;
    Point m_start;
    Point m_current;
    bool m_control = false;
    bool m_shift = false;
    Modify m_modify;
};

}  // namespace Present::Gesture
