/*
 * Fills the Help menu: one action opens the introduction map through the application, the others
 * open web pages by tag.
 */
#include "app/document/RVHelpMenu.h"

#include <QCoreApplication>
#include <QMenu>

#include "app/core/RVApplicationSite.h"
#include "app/document/RVHelpPages.h"
#include "platform/ui/PlvDialogRunner.h"

void RVHelpMenu::append(QMenu& help, QWidget* window)
{
    QAction* intro = help.addAction(QCoreApplication::translate("RVHelpMenu", "&Introduction Map"));
    // The menu is the connection's context, so the connection ends with it; the window is captured
    // as a bare pointer.
    QObject::connect(intro, &QAction::triggered, &help, [window] { OpenIntroMap(window); });
    AddPage(help, "&Support", RVHelpPages::kSupportPage);
    AddPage(help, "&Visit the Web Site", RVHelpPages::kWebSite);
    help.addSeparator();
}

void RVHelpMenu::OpenIntroMap(QWidget* window)
{
    RVApplicationSite* application = RVApplicationSite::current();
    if (application == nullptr)
        return;
    QString error;
    // A null result means failure, and its reason is shown over the window.
    if (application->openIntroMap(error) == nullptr)
        PlvDialogRunner::Current().ShowError(
            window, QCoreApplication::translate("RVHelpMenu", "The introduction map cannot be opened"), error);
}

void RVHelpMenu::AddPage(QMenu& help, const char* title, int tag)
{
    QAction* page = help.addAction(QCoreApplication::translate("RVHelpMenu", title));
    // Decided once, when the menu is built.
    page->setEnabled(!RVHelpPages::helpAddress(tag).isEmpty());
    QObject::connect(page, &QAction::triggered, &help, [tag] { RVHelpPages::gotoUrl(tag); });
}
