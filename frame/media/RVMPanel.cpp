/*
 * Posts a refresh notification when the window is shown or updated while visible, and reports its
 * closing through a callback.
 */
#include "frame/media/RVMPanel.h"

#include <QCloseEvent>

#include "frame/window/RVToolWindow.h"
#include "platform/ui/CNotificationCenter.h"

RVMPanel::RVMPanel(std::function<void()> onClose) : QWidget(nullptr, Qt::Tool), m_onClose(std::move(onClose))
{
    RVToolWindow::install(*this, RVToolWindow::Placement::BesideMapWindow);
}

void RVMPanel::update()
{
    if (isVisible())
        CNotificationCenter::Default().Post(QStringLiteral("kRVMediaUpdateUI"));
}

void RVMPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    update();
}

void RVMPanel::closeEvent(QCloseEvent* event)
{
    // Runs on every close event, so the callback must not be empty.
    m_onClose();
    QWidget::closeEvent(event);
}
