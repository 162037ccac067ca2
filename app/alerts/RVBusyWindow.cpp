/*
 * Shows an endless progress window without a cancel button for a large file, and lets it paint
 * before the caller's read blocks the thread.
 */
#include "app/alerts/RVBusyWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

RVBusyWindow::RVBusyWindow(const QFileInfo& file, const QString& label)
{
    if (file.size() <= kBusyBytes)
        return;
    m_window = std::make_unique<QProgressDialog>(label, QString(), 0, 0);
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->setMinimumDuration(0);
    m_window->show();
    // User input is held back here, so no click can start other work before the read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

RVBusyWindow::~RVBusyWindow() = default;
