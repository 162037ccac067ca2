/*
 * Wraps the steps of a knob drag: each call stores its point and reads the modifier keys before
 * the subclass's hook runs, so the hook sees current values.
 */
#include "drawing/gesture/Tracer.h"

#include "drawing/gesture/Keyboard.h"

namespace Present::Gesture {

int Tracer::Begin(Drawing::Diagram* diagram, const Point& start, int32_t index)
{
    m_diagram = diagram;
    m_start = start;
    m_index = index;
    _CheckKeyStatus();
    return OnBegin();
}

int Tracer::Track(const Point& current)
{
    m_current = current;
    _CheckKeyStatus();
    return OnTrack();
}

int Tracer::End(const Point& current)
{
    m_current = current;
    _CheckKeyStatus();
    const int status = OnEnd();
    // Cleared after OnEnd, which can still use the diagram; IsValid is false from here until
    // another Begin.
    m_diagram = nullptr;
    return status;
}

void Tracer::_CheckKeyStatus()
{
    m_control = Keyboard::IsControl();
    m_shift = Keyboard::IsShift();
}

}  // namespace Present::Gesture
