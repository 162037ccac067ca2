// The part of a gesture handler the hit-test judges report to: its last hit-test result.
#pragma once

#include "drawing/gesture/HitTestJudge.h"

namespace Present::Gesture {

class Handler {
public:
    virtual ~Handler() = default;

    void SetHitTestResult(const Drawing::HitTestResult& result) { m_result = result; }
    // Forgets the last result.
    void InitResult() { m_result = Drawing::HitTestResult(); }
    const Drawing::HitTestResult& GetHitTestResult() const { return m_result; }

private:
    Drawing::HitTestResult m_result;
};

}  // namespace Present::Gesture
