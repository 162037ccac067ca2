#include "frame/RVWindow.h"

#include <QCloseEvent>

#include "frame/RVFrameController.h"

RVWindow::RVWindow(RVFrameController* controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

bool RVWindow::validateUserInterfaceItem(QAction* item) const
{
    return m_controller != nullptr && m_controller->validateUserInterfaceItem(item);
}

void RVWindow::becomeKeyWindow()
{
    if (m_controller != nullptr)
        m_controller->updateFrame();
}

void RVWindow::resignKeyWindow() {}

void RVWindow::update()
{
    if (m_controller != nullptr)
        m_controller->updateFrame();
}

void RVWindow::closeEvent(QCloseEvent* event)
{
    if (m_controller == nullptr || m_controller->windowShouldClose())
        event->accept();
    else
        event->ignore();
}

void RVWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        becomeKeyWindow();
    else
        resignKeyWindow();
}
