// The line pass: an open outline with its arrow heads, a closed one in its line style.
#include <algorithm>

#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/rendering/RenderArrows.h"
#include "drawing/rendering/RenderShapes.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/rendering/Surface.h"
#include "drawing/type/Fill.h"
#include "drawing/type/Line.h"
#include "drawing/type/Shape.h"

namespace Present::Drawing {

// Strokes the outline for solid and gradient line fills; other fills, a missing line or an empty
// colour list give kNothingToPaint. The origin goes unused because the points already include it.
int PaintBox::_DrawLine(PaintBrush& brush, const Point* points, int count, const Point&)
{
    const Line* line = brush.GetShape()->GetLine();
    const Fill* fill = line ? line->GetFill() : nullptr;
    if (!fill || !(fill->IsFillTypeSolid() || fill->IsFillTypeGradient()) || brush.GetLineColorCount() == 0)
        return kNothingToPaint;
    CGraphicsContext* context = m_surface->GetContext();
    // A gradient line is drawn in its first stop colour.
    const uint32_t color = brush.GetLineColors()[0];
    Rendering::_SetStrokeColor(context, color);
    // The fill colour is set along with the stroke so that filled parts of the line match it.
    Rendering::_SetFillColor(context, color);
    // Thin lines are raised to one render unit: a thickness of 0.4 is drawn as 1.
    const float width = std::max(_RenderThickness(line->GetWidth()), 1.0f);
    Rendering::_SetLineWidth(context, width);
    // An outline counts as open when its first and last points differ. Closed outlines, and those
    // with fewer than two points, go on to the plain polyline below, without arrows.
    if (count >= 2 && !(points[0] == points[count - 1])) {
        Rendering::_StrokeArrowLine(context, points, count, line->GetBeginArrowType(), line->GetBeginArrowSize(),
                                    line->GetEndArrowType(), line->GetEndArrowSize(), width, line->GetDashType(),
                                    line->GetCapType(), line->GetJoinType());
        return 0;
    }
    Rendering::_SetLineStyle(context, line->GetDashType(), line->GetCapType(), line->GetJoinType(), width);
    Rendering::_StrokePolyline(context, points, count);
    return 0;
}

}  // namespace Present::Drawing
