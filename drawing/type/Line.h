// How an outline is stroked: the fill that paints it, its width in logical units and
// its styles and arrow heads. A line does not own its fill.
#pragma once

#include <cstdint>

#include "drawing/type/DrawingEnums.h"

namespace Present::Drawing {

// A declaration is enough, as the class only stores and passes on a pointer; code that uses the
// fill needs its definition.
class Fill;

class Line {
public:
    Line() = default;
    // Copying is ruled out, and with it the implicit moves, so lines are passed by reference or
    // pointer.
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    Fill* GetFill() const { return m_fill; }
    // Replacing the fill does not destroy the old one. The caller must keep the fill alive while
    // the line points to it, or set null first.
    void SetFill(Fill* fill) { m_fill = fill; }
    float GetWidth() const { return m_width; }
    void SetWidth(float width) { m_width = width; }
    CompoundType GetCompoundType() const { return m_compound; }
    void SetCompoundType(CompoundType type) { m_compound = type; }
    DashType GetDashType() const { return m_dash; }
    void SetDashType(DashType type) { m_dash = type; }
    CapType GetCapType() const { return m_cap; }
    void SetCapType(CapType type) { m_cap = type; }
    JoinType GetJoinType() const { return m_join; }
    void SetJoinType(JoinType type) { m_join = type; }
    ArrowType GetBeginArrowType() const { return m_beginArrow; }
    ArrowSize GetBeginArrowSize() const { return m_beginSize; }
    // Type and size go in together, with no setter for either alone. To change just the size, pass
    // GetBeginArrowType() along with it.
    void SetBeginArrow(ArrowType type, ArrowSize size);
    ArrowType GetEndArrowType() const { return m_endArrow; }
    ArrowSize GetEndArrowSize() const { return m_endSize; }
    void SetEndArrow(ArrowType type, ArrowSize size);

private:
    int32_t m_index = 0;
    Fill* m_fill = nullptr;
    float m_width = 0;
    CompoundType m_compound{CompoundType::Simple};
    DashType m_dash{DashType::Solid};
    CapType m_cap{CapType::Flat};
    JoinType m_join{JoinType::Round};
    ArrowType m_beginArrow{ArrowType::None};
    // Holds a size even while the arrow type is None, so the size does not tell whether there is
    // an arrow head.
    ArrowSize m_beginSize{ArrowSize::MediumMedium};
    ArrowType m_endArrow{ArrowType::None};
    ArrowSize m_endSize{ArrowSize::MediumMedium};
};

}  // namespace Present::Drawing
