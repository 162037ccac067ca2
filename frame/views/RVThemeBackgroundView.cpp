#include "frame/views/RVThemeBackgroundView.h"

#include <QPainter>

RVThemeBackgroundView::RVThemeBackgroundView(QWidget* parent) : QWidget(parent), m_fill(Qt::NoBrush) {}

void RVThemeBackgroundView::setColor(const QColor& color)
{
    m_fill = QBrush(color);
    update();
}

void RVThemeBackgroundView::setImage(const QImage& image)
{
    m_fill = QBrush(image);
    update();
}

void RVThemeBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A pattern starts at the view's top-left corner, whatever part is repainted.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(rect(), m_fill);
}
