/*
 * Rebuilds the window entries of a menu each time it is about to show, from the application's
 * current documents. No other signal is followed, so windows opened or closed in between need no
 * bookkeeping.
 */
#include "frame/menu/RVWindowList.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"

void RVWindowList::follow(QMenu& menu, const QWidget& window)
{
    // The menu is the parent and deletes the list with itself.
    new RVWindowList(menu, window);
}

RVWindowList::RVWindowList(QMenu& menu, const QWidget& window) : QObject(&menu), m_menu(menu), m_window(window)
{
    connect(&menu, &QMenu::aboutToShow, this, &RVWindowList::Fill);
}

void RVWindowList::Fill()
{
    // Deleting an action also takes it out of the menu. The old items stay until the next opening,
    // as a chosen one may still have to send its signal after the menu closes.
    for (QAction* item : m_items)
        delete item;
    m_items.clear();
    const RVApplicationSite* site = RVApplicationSite::current();
    if (site == nullptr)
        return;
    for (const RVDocument* document : site->documents()) {
        const RVFrameController* controller = document->frameController();
        RVWindow* window = controller != nullptr ? controller->window() : nullptr;
        if (window == nullptr || controller->isClosing())
            continue;
        // Added with the first window only, so an empty list leaves no stray separator.
        if (m_items.empty())
            m_items.push_back(m_menu.addSeparator());
        // A map's name is shown as it is: an ampersand in it marks no access key.
        QAction* item = m_menu.addAction(document->title().replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setCheckable(true);
        item->setChecked(window == &m_window);
        // The window may be destroyed while its item exists; the guarded pointer then turns null.
        connect(item, &QAction::triggered, this, [target = QPointer<RVWindow>(window)] {
            if (target == nullptr || target->controller() == nullptr)
                return;
            // Clears only the minimised flag, so a maximised window stays maximised.
            target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
            target->controller()->showWindow();
        });
        m_items.push_back(item);
    }
}
