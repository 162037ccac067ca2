/*
 * Fills the help menu with the introduction map and two web pages, each action handing its click
 * to the application delegate. Opening the map can fail with a reason, which is then shown over
 * the given window.
 */
#include "app/RVHelpMenu.h"

#include <QCoreApplication>
#include <QMenu>

#include "app/RVApplication.h"
#include "platform/ui/PlvDialogRunner.h"

void RVHelpMenu::append(QMenu& help, QWidget* window)
{
    QAction* intro = help.addAction(QCoreApplication::translate("RVHelpMenu", "Introduction Map"));
    // The menu is the connection's context, so the handler goes when the menu does.
    QObject::connect(intro, &QAction::triggered, &help, [window] { OpenIntroMap(window); });
    AddPage(help, "Support", RVApplication::kSupportPage);
    AddPage(help, "Visit the Web Site", RVApplication::kWebSite);
    help.addSeparator();
}

void RVHelpMenu::OpenIntroMap(QWidget* window)
{
    RVApplication* application = RVApplication::current();
    if (application == nullptr)
        return;
    QString error;
    if (application->openIntroMap(error) == nullptr)
        PlvDialogRunner::Current().ShowError(
            window, QCoreApplication::translate("RVHelpMenu", "The introduction map cannot be opened"), error);
}

void RVHelpMenu::AddPage(QMenu& help, const char* title, int tag)
{
    QAction* page = help.addAction(QCoreApplication::translate("RVHelpMenu", title));
    // Judged once, while the menu is built: a page without an address at that moment stays greyed.
    page->setEnabled(!RVApplication::helpAddress(tag).isEmpty());
    QObject::connect(page, &QAction::triggered, &help, [tag] { RVApplication::gotoUrl(tag); });
}
