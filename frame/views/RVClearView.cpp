/*
 * Paints a white veil at 45 per cent opacity and accepts mouse and wheel events, which stops Qt
 * from passing them on to the parent widget.
 */
#include "frame/views/RVClearView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

const QColor kVeil = QColor::fromRgbF(1, 1, 1, 0.45f);

}  // namespace

RVClearView::RVClearView(QWidget* parent) : QWidget(parent)
{
    // A click on the cover takes the keyboard focus away from a control that held it.
    setFocusPolicy(Qt::ClickFocus);
}

void RVClearView::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), kVeil);
}

// Accepted, so that nothing reaches the views below.
void RVClearView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void RVClearView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void RVClearView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void RVClearView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void RVClearView::wheelEvent(QWheelEvent* event)
{
    event->accept();
}
