/*
 * Turns the first real hit of a hit test into the handler's last result: Judge copies the hit,
 * replaces its state with the one the subclass's ReportedState answers, and ends the search.
 */
#include "drawing/gesture/PleasedFocus.h"

namespace Present::Gesture {

using Drawing::kSketchHovered;
using Drawing::kSketchSelected;

bool PleasedFocus::Judge(const Drawing::HitTestResult& result)
{
    // A part of 0 counts as no hit even with a diagram, so the handler's result is cleared and the
    // search goes on.
    if (result.diagram && result.part != 0) {
        Drawing::HitTestResult reported = result;
        reported.state = Drawing::SketchState(ReportedState(result.state));
        if (m_handler)
            m_handler->SetHitTestResult(reported);
        return true;
    }
    if (m_handler)
        m_handler->InitResult();
    return false;
}

uint8_t PleasedFocus::ReportedState(const Drawing::SketchState&) const
{
    return kSketchHovered;
}

uint8_t KnobResult::ReportedState(const Drawing::SketchState&) const
{
    return kSketchSelected;
}

uint8_t PickResult::ReportedState(const Drawing::SketchState&) const
{
    return kSketchSelected;
}

uint8_t FocusResult::ReportedState(const Drawing::SketchState& state) const
{
    return uint8_t(state.GetValue() | kSketchHovered);
}

}  // namespace Present::Gesture
