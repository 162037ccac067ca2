/*
 * Paints a tool button in three layers: the style's panel without picture, text or arrow, then the
 * icon, then a small filled triangle. The picture's rectangle is worked out from the widget's
 * bounds on each paint, and the triangle is derived from that rectangle, so the two move together.
 */
#include "frame/window/RVToolbarPopupCell.h"

#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

// Dark grey, nearly opaque, so the mark reads on light and dark toolbars alike.
const QColor kMarkColor(20, 20, 20, static_cast<int>(0.9 * 255));

}  // namespace

RVToolbarPopupCell::RVToolbarPopupCell(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

QRect RVToolbarPopupCell::imageRectForBounds(const QRect& bounds) const
{
    QRect image(QPoint(), iconSize());
    image.moveCenter(bounds.center());
    return image.translated(-kImageShift, 0);
}

// Adding the width gives the true right edge, where QRect::right() answers one less. In a 50 by 50
// button a 32-pixel picture starts at (5, 9), so the edges are 37 and 41 and the corners (36, 32),
// (42, 32) and (39, 36).
QPolygonF RVToolbarPopupCell::markForImageRect(const QRect& image)
{
    const double maxX = image.x() + image.width();
    const double maxY = image.y() + image.height();
    return QPolygonF({QPointF(maxX - 1, maxY - 9), QPointF(maxX + 5, maxY - 9), QPointF(maxX + 2, maxY - 5)});
}

void RVToolbarPopupCell::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    DrawPanel(painter);
    DrawImageWithFrame(painter, rect());
}

void RVToolbarPopupCell::DrawPanel(QPainter& painter)
{
    // The style's own menu arrow is left out: the mark below takes its place.
    QStyleOptionToolButton option;
    // Fills in the button's present state, so the removals must come after it. They touch this
    // local option alone; the button keeps its icon and menu.
    initStyleOption(&option);
    option.features &= ~(QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::MenuButtonPopup);
    option.icon = QIcon();
    option.text.clear();
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}

void RVToolbarPopupCell::DrawImageWithFrame(QPainter& painter, const QRect& frame)
{
    const QRect image = imageRectForBounds(frame);
    icon().paint(&painter, image, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMarkColor);
    painter.drawPolygon(markForImageRect(image));
}
