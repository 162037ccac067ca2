/*
 * Fills the menu from the stored list as it is about to show, and hands a chosen path to the
 * application object, whose null answer becomes an error dialog.
 */
#include "frame/RVRecentFilesMenu.h"

#include <QFileInfo>

#include "app/core/Config.h"
#include "app/core/RVApplicationSite.h"
#include "app/prefs/RVRecentFiles.h"
#include "platform/ui/PlvDialogRunner.h"

RVRecentFilesMenu::RVRecentFilesMenu(QWidget* parent) : QMenu(tr("Open R&ecent"), parent)
{
    connect(this, &QMenu::aboutToShow, this, &RVRecentFilesMenu::rebuild);
}

void RVRecentFilesMenu::rebuild()
{
    // Deletes the actions of the last showing, and their connections with them, so entries never
    // pile up.
    clear();
    Config* config = Config::getConfig();
    if (config == nullptr)
        return;
    RVRecentFiles recent(config->preferences());
    for (const QString& path : recent.existingFiles()) {
        QAction* action = addAction(QFileInfo(path).fileName());
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    addSeparator();
    QAction* clearing = addAction(tr("Clear Menu"));
    // Tests the whole stored list, not just the files found: when every listed file is gone, the
    // list can still be cleared.
    clearing->setEnabled(!recent.files().isEmpty());
    connect(clearing, &QAction::triggered, this, [] {
        if (Config* current = Config::getConfig())
            RVRecentFiles(current->preferences()).clear();
    });
}

void RVRecentFilesMenu::OpenFile(const QString& path)
{
    RVApplicationSite* controller = RVApplicationSite::current();
    QString error;
    // Without an application object the choice does nothing, and no error shows.
    if (controller != nullptr && controller->openDocumentURL(path, error) == nullptr)
        PlvDialogRunner::Current().ShowError(parentWidget(), tr("The map cannot be opened"), error);
}
