// The face of a toolbar item with a menu: the item's picture moved 4 points to the left
// and a small downward mark to its right that says a press opens a menu.
#pragma once

#include <QRect>
#include <QToolButton>

class RVToolbarPopupCell : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kImageShift = 4;

    explicit RVToolbarPopupCell(QWidget* parent = nullptr);

    // Where the picture goes: centred in the bounds, then moved to the left.
    QRect imageRectForBounds(const QRect& bounds) const;
    // The three corners of the pop-up mark beside the picture's rectangle.
    static QPolygonF markForImageRect(const QRect& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawPanel(QPainter& painter);
    void DrawImageWithFrame(QPainter& painter, const QRect& frame);
};
