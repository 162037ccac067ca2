#include "frame/window/RVMainWindow.h"

#include <QApplication>
#include <QWindow>

#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "frame/RVWindow.h"

namespace {

// Lives as long as the application object it hangs from.
QPointer<RVMainWindow>& Instance()
{
    static QPointer<RVMainWindow> instance;
    return instance;
}

RVWindow* MapWindowOf(const QWindow* window)
{
    if (window == nullptr)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return qobject_cast<RVWindow*>(widget);
    return nullptr;
}

}  // namespace

RVMainWindow* RVMainWindow::follow()
{
    if (Instance() == nullptr && qApp != nullptr)
        Instance() = new RVMainWindow;
    return Instance();
}

RVFrameController* RVMainWindow::lastActive()
{
    const RVMainWindow* instance = Instance();
    return instance != nullptr && instance->m_main != nullptr ? instance->m_main->controller() : nullptr;
}

RVFrameController* RVMainWindow::controller()
{
    if (RVFrameController* main = lastActive())
        return main;
    // Before any map window has been active, or once it has closed (a closed window lets
    // go of its controller before it goes): the current document's window.
    const RVApplicationSite* documents = RVApplicationSite::current();
    const RVDocument* document = documents != nullptr ? documents->currentDocument() : nullptr;
    return document != nullptr ? document->frameController() : nullptr;
}

RVMainWindow::RVMainWindow() : QObject(qApp)
{
    m_main = qobject_cast<RVWindow*>(QApplication::activeWindow());
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &RVMainWindow::OnFocusWindowChanged);
}

void RVMainWindow::OnFocusWindowChanged(QWindow* window)
{
    // Panels and dialogs become active too; only a map window takes over.
    RVWindow* map = MapWindowOf(window);
    if (map != nullptr)
        m_main = map;
}
