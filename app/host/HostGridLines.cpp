#include "app/host/HostGridLines.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/CGraphicsContext.h"

namespace {

constexpr int64_t kCrossAbove = 40;

// The context's visible part, widened by a pixel for the crosses.
struct Area {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};

Area Visible(const CGraphicsContext& context)
{
    const GRect clip = context.ClipBoundingBox();
    return Area{static_cast<int64_t>(std::floor(clip.x)) - 1, static_cast<int64_t>(std::floor(clip.y)) - 1,
                static_cast<int64_t>(std::ceil(clip.x + clip.width)) + 1,
                static_cast<int64_t>(std::ceil(clip.y + clip.height)) + 1};
}

// The first value at or after from that is congruent to origin modulo step.
int64_t FirstFrom(int64_t from, int64_t origin, int64_t step)
{
    const int64_t offset = ((origin - from) % step + step) % step;
    return from + offset;
}

void AddPixel(CGraphicsContext& context, int64_t x, int64_t y)
{
    context.AddRect(GRect{static_cast<double>(x), static_cast<double>(y), 1, 1});
}

void AddDot(CGraphicsContext& context, int64_t x, int64_t y, bool cross)
{
    if (!cross) {
        AddPixel(context, x, y);
        return;
    }
    AddPixel(context, x - 1, y);
    AddPixel(context, x + 1, y);
    AddPixel(context, x, y - 1);
    AddPixel(context, x, y + 1);
}

}  // namespace

void HostGridLines::drawGridLines(CGraphicsContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  int32_t xStep, int32_t yStep, int32_t spacing)
{
    if (context == nullptr || xStep < 1 || yStep < 1 || spacing < 1)
        return;
    const Area visible = Visible(*context);
    const int64_t rowEnd = std::min<int64_t>(right, visible.right);
    const int64_t columnEnd = std::min<int64_t>(bottom, visible.bottom);
    // The dots of a row start before left, at left's remainder, and those of a column
    // before top.
    const int64_t rowStart = std::max<int64_t>(left % xStep, visible.left);
    const int64_t columnStart = std::max<int64_t>(top % yStep, visible.top);
    context->SaveState();
    context->SetBlendMode(GBlendMode::Exclusion);
    context->SetAllowsAntialiasing(false);
    context->SetRGBFillColor(1, 1, 1, 1);
    context->BeginPath();
    // Rows, then columns without the rows' crossings, all in one path so that no pixel
    // is inverted twice.
    for (int64_t y = FirstFrom(std::max<int64_t>(top, visible.top), top, spacing); y < columnEnd; y += spacing) {
        for (int64_t x = FirstFrom(rowStart, left, xStep); x < rowEnd; x += xStep)
            AddDot(*context, x, y, xStep > kCrossAbove);
    }
    for (int64_t x = FirstFrom(std::max<int64_t>(left, visible.left), left, spacing); x < rowEnd; x += spacing) {
        for (int64_t y = FirstFrom(columnStart, top, yStep); y < columnEnd; y += yStep) {
            if ((y - top) % spacing != 0)
                AddDot(*context, x, y, yStep > kCrossAbove);
        }
    }
    context->FillPath();
    context->RestoreState();
}
