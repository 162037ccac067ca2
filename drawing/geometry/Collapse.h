// The collapse marker of a figure: a button whose centre is the end position, showing a
// minus while the branch is expanded and a plus while it is collapsed.
#pragma once

#include <cstdint>

#include "drawing/type/Point.h"

namespace Present::Drawing {

using Present::Type::Point;

enum CollapseState : uint8_t { kCollapseNone = 0, kCollapseExpanded = 1, kCollapseCollapsed = 2 };

class Collapse {
public:
    uint8_t GetState() const { return m_state; }
    void SetState(uint8_t state) { m_state = state; }
    bool IsRunning() const { return m_state != kCollapseNone; }
    const Point& GetBeginPosition() const { return m_begin; }
    void SetBeginPosition(const Point& position) { m_begin = position; }
    const Point& GetEndPosition() const { return m_end; }
    void SetEndPosition(const Point& position) { m_end = position; }

private:
    uint8_t m_state = kCollapseNone;
    Point m_begin;
    Point m_end;
};

}  // namespace Present::Drawing
