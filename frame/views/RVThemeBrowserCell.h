// The geometry and backdrops of one item of the theme chooser's grids: a preview picture
// that keeps the proportions of the area above a 30-point title strip, the title 3 points
// above the item's bottom edge, an orange rounded highlight 5 points around a selected
// picture and a framed, shadowed backdrop behind a loaded preview. Rectangles are in the
// grid's coordinates, y growing downwards.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

class RVThemeBrowserCell {
public:
    static constexpr double kTitleStrip = 30;
    static constexpr double kTitleInset = 3;
    static constexpr double kTitleMargin = 7;
    static constexpr double kSelectionMargin = 5;

    static QColor selectionColor() { return QColor::fromRgbF(1.0f, 163 / 255.0f, 17 / 255.0f, 0.9f); }
    static QColor backdropBorderColor() { return QColor::fromRgbF(0.2f, 0.2f, 0.2f, 0.4f); }

    // The item's frame grown 4 points up and 3 to the right, as the grid lays pictures.
    static QRectF imageContainerFrame(const QRectF& frame);
    // Empty when the item leaves no area above its title strip.
    static QRectF imageFrame(const QRectF& frame);
    // The standard title rectangle moved 3 points above the bottom edge, and kept at least
    // 7 points from the item's left edge, narrowed as much on the right.
    static QRectF titleFrame(const QRectF& frame, const QRectF& standardTitle);
    static QRectF selectionFrame(const QRectF& frame) { return grown(imageFrame(frame), kSelectionMargin); }

    // The highlight of a selected item and the backdrop of a loaded preview, below the
    // picture and title the grid draws.
    static void paintLayers(QPainter& painter, const QRectF& frame, bool selected, bool ready);

private:
    static QRectF grown(const QRectF& rect, double by) { return rect.adjusted(-by, -by, by, by); }
};
