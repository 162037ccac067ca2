#include "frame/properties/colour/RVColorPanelColorButton.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

namespace {

// A move this far from the press, either way, turns the press into a drag of the colour.
constexpr int kDragDistance = 4;
constexpr int kDragChipSide = 12;

}  // namespace

RVColorPanelColorButton::RVColorPanelColorButton(QWidget* parent) : QWidget(parent)
{
    // Choosing a swatch leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void RVColorPanelColorButton::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void RVColorPanelColorButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRectF bounds = rect();
    painter.fillRect(bounds, Qt::white);
    painter.setPen(QPen(QColor::fromRgbF(0.72, 0.72, 0.72), 1));
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    if (m_color.isValid())
        painter.fillRect(bounds.adjusted(2, 2, -2, -2), m_color);
    if (m_pressed) {
        painter.setPen(QPen(QColor::fromRgbF(0.71, 0.83, 1.0), 1));
        painter.drawRect(bounds.adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

void RVColorPanelColorButton::SetPressed(bool pressed)
{
    m_pressed = pressed;
    update();
}

void RVColorPanelColorButton::mousePressEvent(QMouseEvent* event)
{
    SetPressed(true);
    m_pressedAt = event->globalPosition().toPoint();
}

void RVColorPanelColorButton::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint moved = event->globalPosition().toPoint() - m_pressedAt;
    if (!m_pressed || (std::abs(moved.x()) < kDragDistance && std::abs(moved.y()) < kDragDistance))
        return;
    SetPressed(false);
    DragColor();
}

void RVColorPanelColorButton::DragColor()
{
    auto* mime = new QMimeData;
    mime->setColorData(m_color);
    QPixmap chip(kDragChipSide, kDragChipSide);
    chip.fill(m_color);
    // The drag object goes once the drag has ended.
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(chip);
    drag->exec(Qt::CopyAction);
}

void RVColorPanelColorButton::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    // A press that moved away became a drag and chooses nothing.
    const bool chosen = m_pressed;
    SetPressed(false);
    if (chosen)
        Q_EMIT selected(this);
}
