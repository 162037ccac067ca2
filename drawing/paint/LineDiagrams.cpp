// Painting of the line-like kinds: branch lines, relationship lines and boundaries.
#include "drawing/geometry/Geometry.h"
#include "drawing/paint/Outline.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/paint/Relation.h"
#include "drawing/paint/SketchEasel.h"
#include "drawing/paint/Twig.h"
#include "drawing/type/Shape.h"

namespace Present::Drawing {

int Twig::Draw(PaintBox& box, const Point& offset)
{
    if (!IsVisible())
        return 0;
    PaintBrush brush(GetShape(), GetType());
    PrepareBrush(box, brush);
    // This test covers the filled catalogue too, since its fill is made from the line.
    if (!brush.HasLine())
        return 0;
    const Segments& path = GetGeometry()->GetSegmentList();
    if (GetCatalog() == kFilledCatalog) {
        // Must come before the painting, because _DrawPathFill turns away a brush without a fill.
        brush._UseLineAsFill();
        return box._DrawPathFill(path, brush, offset);
    }
    return box._DrawPathLine(path, brush, offset);
}

int Relation::Draw(PaintBox& box, const Point& offset)
{
    if (!IsVisible() || box.IsOverFigure())
        return 0;
    PaintBrush brush(GetShape(), GetType());
    PrepareBrush(box, brush);
    return brush.HasLine() ? box._DrawPathLine(GetGeometry()->GetSegmentList(), brush, offset) : 0;
}

int Relation::DrawMarks(PaintBox& box, const SketchEasel& easel)
{
    // The low byte of the sign type asks for handles. A type of 0x800 alone gives 0 here and draws
    // none.
    if (!IsVisible() || (GetSignType() & 0xFF) == 0)
        return 0;
    return box._DrawAdjustHandles(GetGeometry()->GetAdjustHandleList(), easel.position);
}

int Outline::Draw(PaintBox& box, const Point& offset)
{
    if (!IsVisible())
        return 0;
    PaintBrush brush(GetShape(), GetType());
    PrepareBrush(box, brush);
    // Blocked after the brush is prepared and before _DrawPath asks for the fill, so a bracket
    // gets its line without a filled area.
    if (_IsBracketOutline(GetCatalog()))
        brush.BlockFill();
    return box._DrawPath(GetGeometry()->GetSegmentList(), brush, offset);
}

int Outline::DrawMarks(PaintBox& box, const SketchEasel& easel)
{
    if (!IsVisible())
        return 0;
    // The sign is drawn whatever the hover and selection state; focus alone is handed on.
    return box._DrawSign(GetSignType(), GetLayout(), easel.state.IsFocused(), easel.position);
}

void Outline::GetHitTolerance(Testee& testee) const
{
    const float lineWidth = GetShape() ? GetShape()->GetLineWidth() : 0;
    // Dividing by the zoom keeps the reach constant on screen: at zoom 2 the first term is half of
    // that at zoom 1. Half the line width is added so that the reach counts from the line's edge,
    // 2 more for a width of 4. Without a shape the width is 0. The zoom ratio must not be 0.
    testee.m_tolerance = kOutlineHitTolerance / testee.m_zoomRatio + lineWidth / 2;
}

}  // namespace Present::Drawing
