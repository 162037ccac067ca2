/*
 * Computes where an item's preview, title and highlight go, and paints the layers beneath them.
 * The picture's rectangle is fitted inside a slightly enlarged item frame, and the highlight is
 * derived from that rectangle, so a change to the container moves both.
 */
#include "frame/views/RVThemeBrowserCell.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr double kCornerRadius = 4;
constexpr double kBorderWidth = 4;
constexpr double kShadowOffset = 4;

// Whole points: the origin down, the size up.
QRectF Whole(float x, float y, float width, float height)
{
    return QRectF(std::floor(x), std::floor(y), std::ceil(width), std::ceil(height));
}

}  // namespace

QRectF RVThemeBrowserCell::imageContainerFrame(const QRectF& frame)
{
    return QRectF(frame.x(), frame.y() - 4, frame.width() + 4, frame.height() + 3);
}

QRectF RVThemeBrowserCell::imageFrame(const QRectF& frame)
{
    const double areaWidth = frame.width();
    const double areaHeight = frame.height() - kTitleStrip;
    if (areaWidth <= 0 || areaHeight <= 0)
        return {};
    // A 100 × 130 item at the origin has a 100 × 100 area, so the aspect is 1. Its container,
    // shrunk by 1, is 102 × 131 at (1, -3); 102 / 131 is below 1, so the full-width case gives 102
    // × 101 at (1, -2).
    const float aspect = static_cast<float>(areaWidth) / static_cast<float>(areaHeight);
    const QRectF container = grown(imageContainerFrame(frame), -1);
    if (container.height() <= 0)
        return {};
    const float width = static_cast<float>(container.width());
    const float height = static_cast<float>(container.height());
    // Only very tall, narrow items get here: 10 × 230 compares 12 / 231, about 0.052, with 10 /
    // 200 = 0.05.
    if (width / height > aspect) {
        // Full height, centred across.
        const float shown = height * aspect;
        return Whole(static_cast<float>(container.x()) + (width - shown) * 0.5f,
                     static_cast<float>(container.bottom()) - height, shown, height);
    }
    // Full width, one point below the top.
    const float shown = width / aspect - 1;
    return Whole(static_cast<float>(container.x()), static_cast<float>(container.y()) + 1, width, shown);
}

QRectF RVThemeBrowserCell::titleFrame(const QRectF& frame, const QRectF& standardTitle)
{
    QRectF title = standardTitle;
    title.moveBottom(frame.bottom() - kTitleInset);
    const double margin = title.x() - (frame.x() + kTitleMargin);
    // Both sides move in by the shortfall, which keeps the title's centre: in an item at x 0, a
    // title from 4 to 96 becomes 7 to 93.
    if (margin < 0)
        title.adjust(-margin, 0, margin, 0);
    return title;
}

// The backdrop rectangles use the painter's current brush, so pass a painter without one to get
// outlines only. Pen, brush and hint changes are undone on return.
void RVThemeBrowserCell::paintLayers(QPainter& painter, const QRectF& frame, bool selected, bool ready)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (ready) {
        const QRectF container = imageContainerFrame(frame);
        const QRectF backdrop(container.x(), container.y(), container.width(), container.height() - kTitleStrip);
        painter.setPen(QPen(QColor(0, 0, 0, 255), kBorderWidth));
        // The shadow is drawn first so that the translucent border lies over it.
        painter.drawRect(backdrop.translated(0, kShadowOffset));
        painter.setPen(QPen(backdropBorderColor(), kBorderWidth));
        painter.drawRect(backdrop);
    }
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(selectionColor());
        painter.drawRoundedRect(selectionFrame(frame), kCornerRadius, kCornerRadius);
    }
    painter.restore();
}
