#include "frame/views/RVGradientView.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace {

const QColor kLightGrey = QColor::fromRgbF(2.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f);

// The gradient's line through the middle of the rectangle, long enough to span it.
QLinearGradient Across(const QRectF& bounds, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    // The screen's y runs down, so a counter-clockwise angle turns the other way.
    const QPointF direction(std::cos(radians), -std::sin(radians));
    const double half = (std::abs(bounds.width() * direction.x()) + std::abs(bounds.height() * direction.y())) / 2;
    const QPointF centre = bounds.center();
    return QLinearGradient(centre - direction * half, centre + direction * half);
}

}  // namespace

RVGradientView::RVGradientView(QWidget* parent) : QWidget(parent)
{
    m_gradient = {{0.0, Qt::white}, {1.0, kLightGrey}};
}

void RVGradientView::setGradient(const QGradientStops& gradient)
{
    if (gradient == m_gradient)
        return;
    m_gradient = gradient;
    update();
}

void RVGradientView::setAngle(double angle)
{
    m_angle = angle;
    update();
}

void RVGradientView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bounds = rect();
    if (!m_gradient.isEmpty()) {
        QLinearGradient fill = Across(bounds, m_angle);
        fill.setStops(m_gradient);
        painter.fillRect(bounds, fill);
    }
    // Unsmoothed, a one-point line at a whole coordinate covers the row below it: the
    // last row.
    painter.setPen(QPen(Qt::gray, 1));
    const int edge = height() - 1;
    painter.drawLine(QPoint(0, edge), QPoint(width(), edge));
}
