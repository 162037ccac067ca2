/*
 * Forwards a main window's close, activation and menu checks to its controller, and runs dialogs
 * as sheets. Once the controller is detached, menu items are refused, closing is accepted, and
 * activation and updates do nothing. The static sheet functions work together: the modal run opens
 * the dialog through the begin function, and ending it with a code emits the signal that carries
 * the code back to the waiting loop.
 */
#include "frame/RVWindow.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>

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
        m_controller->windowBecameKey();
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

void RVWindow::beginSheetForWindow(QWidget* parent, QDialog* sheet)
{
    if (sheet == nullptr)
        return;
    // Changing the parent alone would clear the window flags and embed the dialog in the parent,
    // so they are passed on.
    if (parent != nullptr && sheet->parentWidget() != parent)
        sheet->setParent(parent, sheet->windowFlags() | Qt::Sheet);
    sheet->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    sheet->open();
}

void RVWindow::endSheetForWindow(QWidget*, QDialog* sheet, int returnCode)
{
    if (sheet != nullptr && sheet->isVisible())
        sheet->done(returnCode);
}

int RVWindow::runModalForSheet(QWidget* parent, QDialog* sheet)
{
    if (sheet == nullptr)
        return 0;
    QEventLoop loop;
    int code = 0;
    // A sheet deleted while it runs ends the wait with the code it had.
    QPointer<QDialog> alive(sheet);
    const QMetaObject::Connection finished = QObject::connect(sheet, &QDialog::finished, &loop, [&](int result) {
        code = result;
        loop.quit();
    });
    QObject::connect(sheet, &QObject::destroyed, &loop, &QEventLoop::quit);
    beginSheetForWindow(parent, sheet);
    // A sheet that finished or was deleted while opening must skip the loop: a quit before exec
    // has no effect, so the wait would not end.
    if (alive != nullptr && alive->isVisible())
        loop.exec();
    if (alive != nullptr)
        QObject::disconnect(finished);
    return code;
}
