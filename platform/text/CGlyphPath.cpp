/*
 * Records a glyph's outline as a flat list of elements in call order, with a flag for whether a
 * contour is still open.
 */
#include "platform/text/CGlyphPath.h"

std::size_t GlyphPathElement::PointCount() const
{
    switch (op) {
        case GlyphPathOp::QuadTo: return 2;
        case GlyphPathOp::CubicTo: return 3;
        case GlyphPathOp::Close: return 0;
        default: return 1;
    }
}

void CGlyphPath::MoveTo(GlyphPoint to)
{
    // Ends the contour before it, if one is open, so a caller may start the next without calling
    // Close itself.
    Close();
    m_elements.push_back({GlyphPathOp::MoveTo, {to}});
    m_open = true;
}

void CGlyphPath::LineTo(GlyphPoint to)
{
    m_elements.push_back({GlyphPathOp::LineTo, {to}});
}

void CGlyphPath::QuadTo(GlyphPoint control, GlyphPoint to)
{
    m_elements.push_back({GlyphPathOp::QuadTo, {control, to}});
}

void CGlyphPath::CubicTo(GlyphPoint control1, GlyphPoint control2, GlyphPoint to)
{
    m_elements.push_back({GlyphPathOp::CubicTo, {control1, control2, to}});
}

void CGlyphPath::Close()
{
    if (!m_open)
        return;
    m_elements.push_back({GlyphPathOp::Close, {}});
    m_open = false;
}
