#include "frame/panels/print/RVPrintBorderCanvas.h"

#include "platform/graphics/CGraphicsContext.h"

void RVPrintBorderCanvas::draw(CGraphicsContext& context, const QSizeF& frame) const
{
    // Half the line inside, so the whole frame shows within the clip of the page.
    const double inset = kLineWidth / 2;
    context.SaveState();
    context.SetRGBStrokeColor(0, 0, 0, kAlpha);
    context.SetLineWidth(kLineWidth);
    context.BeginPath();
    context.AddRect(GRect{inset, inset, frame.width() - kLineWidth, frame.height() - kLineWidth});
    context.StrokePath();
    context.RestoreState();
}
