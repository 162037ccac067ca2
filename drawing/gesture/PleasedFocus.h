// The judges of the gesture handlers: each accepts the first hit offered, reports it to
// its handler with the state it stands for, and clears the handler's result when a list
// ends without a hit.
#pragma once

#include "drawing/gesture/Handler.h"
#include "drawing/gesture/HitTestJudge.h"

namespace Present::Gesture {

// Reports hits as hovered.
class PleasedFocus : public Drawing::HitTestJudge {
public:
    void SetHandler(Handler* handler) { m_handler = handler; }
    Handler* GetHandler() const { return m_handler; }

    bool Judge(const Drawing::HitTestResult& result) final;

protected:
    // The state reported for a hit on a sketch in the given state.
    virtual uint8_t ReportedState(const Drawing::SketchState& state) const;

private:
    Handler* m_handler = nullptr;
};

// Reports hits as selected.
class KnobResult final : public PleasedFocus {
protected:
    uint8_t ReportedState(const Drawing::SketchState& state) const override;
};

// Reports hits as selected.
class PickResult final : public PleasedFocus {
protected:
    uint8_t ReportedState(const Drawing::SketchState& state) const override;
};

// Reports the sketch's own state with hovered added.
class FocusResult final : public PleasedFocus {
protected:
    uint8_t ReportedState(const Drawing::SketchState& state) const override;
};

}  // namespace Present::Gesture
