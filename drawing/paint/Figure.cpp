/*
 * Paints the figure kinds in two passes. Draw lays down the shape, the collapse button and the
 * texts; DrawMarks adds what depends on hovering and selection. Draw is shared by the three kinds,
 * which vary it through the DrawShape and ShowsCollapse hooks. Both passes leave a hidden figure
 * at once with 0.
 */
#include "drawing/paint/Figure.h"

#include "drawing/geometry/Geometry.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/paint/SketchEasel.h"
#include "drawing/type/Shape.h"

namespace Present::Drawing {

int Figure::Draw(PaintBox& box, const Point& offset)
{
    if (!IsVisible())
        return 0;
    PaintBrush brush(GetShape(), GetType());
    PrepareBrush(box, brush);
    const int status = DrawShape(box, brush, offset);
    const Collapse& collapse = GetGeometry()->GetCollapse();
    // A plain figure shows the button here while collapsed and in DrawMarks while expanded, so the
    // two passes do not paint it twice. A PicFrame shows it here in both states, and its DrawMarks
    // leaves it out.
    if (ShowsCollapse(collapse.GetState()))
        box._DrawCollapse(collapse, offset);
    // A pass that failed after painting (a missing picture, an unknown fill) leaves the
    // texts to draw; only a refused buffer painted nothing at all.
    if (status == PaintBox::kRefused)
        return status;
    const int textStatus = DrawTextBlocks(box, offset);
    // A failure of the shape outranks one of the texts; the text status counts when the shape gave
    // 0.
    return status != 0 ? status : textStatus;
}

int Figure::DrawShape(PaintBox& box, PaintBrush& brush, const Point& offset)
{
    return box._DrawPath(GetGeometry()->GetSegmentList(), brush, offset);
}

int Figure::DrawMarks(PaintBox& box, const SketchEasel& easel)
{
    if (!IsVisible())
        return 0;
    Geometry& geometry = *GetGeometry();
    const Collapse& collapse = geometry.GetCollapse();
    if (collapse.GetState() == kCollapseExpanded && (easel.state.IsHovered() || easel.state.IsSelected()))
        box._DrawCollapse(collapse, easel.position);
    // The guideline takes the place of the state mark and is drawn whatever the state, which is
    // passed on to the painter.
    if (GetSignType() & kSignGuidelineMark)
        return box._DrawGuideline(geometry.GetGuideline(), easel.state, easel.position);
    return DrawStateMark(box, easel);
}

int Figure::DrawStateMark(PaintBox& box, const SketchEasel& easel)
{
    // Selection is tested first, so a figure both selected and hovered gets the selection sign and
    // no hover path.
    if (easel.state.IsSelected())
        return box._DrawSign(GetSignType(), GetLayout(), easel.state.IsFocused(), easel.position);
    if (easel.state.IsHovered())
        return box._DrawPathHover(GetSignType(), GetGeometry()->GetSegmentList(), easel.position,
                                  GetShape()->GetLineWidth());
    return 0;
}

bool PicFrame::SetFrameCatalog(const Catalog& catalog)
{
    if (catalog == m_frameCatalog)
        return true;
    // Stored before the rebuild, because GetCatalog answers this field as the shape to build for.
    m_frameCatalog = catalog;
    return _RebuildGeometry();
}

int PicFrame::DrawShape(PaintBox& box, PaintBrush& brush, const Point& offset)
{
    // The box starts at 0, 0 because it is in the figure's own coordinates; the offset travels
    // separately.
    const Rect frame(0, 0, GetWidth(), GetHeight());
    return box._DrawPath(GetGeometry()->GetSegmentList(), brush, offset, &frame);
}

int PicFrame::DrawMarks(PaintBox& box, const SketchEasel& easel)
{
    if (!IsVisible())
        return 0;
    // A frame needs hover and selection together for its guideline, where a plain figure needs the
    // sign bit alone. Otherwise it falls back to the state mark.
    if (easel.state.IsHovered() && easel.state.IsSelected() && (GetSignType() & kSignGuidelineMark))
        return box._DrawGuideline(GetGeometry()->GetGuideline(), easel.state, easel.position);
    return DrawStateMark(box, easel);
}

int Underline::DrawShape(PaintBox& box, PaintBrush& brush, const Point& offset)
{
    const Segments& path = GetGeometry()->GetSegmentList();
    const int status = brush.HasFill() ? box._DrawPathFill(path, brush, offset) : 0;
    // Segments 2 and 3 end at the two ends of the bottom edge, so a path with fewer than four
    // segments gets no line.
    if (brush.HasLine() && path.GetSize() >= 4) {
        Segments bottom;
        bottom.AddMoveTo((path.Begin() + 2)->GetPosition());
        bottom.AddLineTo((path.Begin() + 3)->GetPosition());
        box._DrawPathLine(bottom, brush, offset);
    }
    return status;
}

}  // namespace Present::Drawing
