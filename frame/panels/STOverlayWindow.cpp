/*
 * Keeps a child widget over its view by watching the view's events: each resize lays the layer
 * over the view again, raises it and centres the bezel. Fading changes one opacity effect, which
 * covers the bezel too.
 */
#include "frame/panels/STOverlayWindow.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

#include "frame/panels/STOverlayView.h"

STOverlayWindow::STOverlayWindow(QWidget* view)
    : QWidget(view), m_overlayView(new STOverlayView(this)), m_opacity(new QGraphicsOpacityEffect(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_opacity->setOpacity(1.0);
    setGraphicsEffect(m_opacity);
    view->installEventFilter(this);
    Cover();
    show();
    raise();
}

double STOverlayWindow::alphaValue() const
{
    return m_opacity->opacity();
}

void STOverlayWindow::setAlphaValue(double alpha)
{
    m_opacity->setOpacity(alpha);
}

bool STOverlayWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Cover();
    return QWidget::eventFilter(watched, event);
}

void STOverlayWindow::Cover()
{
    // The view's rect, not its geometry, because a child is placed in its parent's coordinates.
    setGeometry(parentWidget()->rect());
    raise();
    m_overlayView->centre();
}
