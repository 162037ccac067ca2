#include "frame/menu/RVMenuBuilder.h"

#include "frame/menu/RVContextMenu.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/window/RVFrameActions.h"

void RVMenuBuilder::menuInit_(QMenu& menu, const RVMenuTable& table)
{
    for (const RVAxonSelector& entry : table) {
        if (entry.axonKey == nullptr) {
            menu.addSeparator();
            continue;
        }
        auto* item = new RVMenuItem(entry.action, entry.axonID, &menu);
        item->setAxonKey(QString::fromLatin1(entry.axonKey));
        menu.addAction(item);
        if (entry.submenu.empty())
            continue;
        // The parent of a submenu runs nothing itself: it keeps the title its key gave, and
        // the key as its name, by which it is given its access key.
        auto* submenu = new RVContextMenu(&menu);
        validateOnShow(*submenu);
        item->setObjectName(item->axonKey());
        item->setAxonKey({});
        item->setTag(0);
        item->setEnabled(true);
        item->setIcon({});
        item->setMenu(submenu);
        menuInit_(*submenu, entry.submenu);
    }
}

void RVMenuBuilder::validateOnShow(QMenu& menu)
{
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu] {
        for (QAction* action : menu.actions())
            if (auto* item = qobject_cast<RVMenuItem*>(action); item && item->menu() == nullptr)
                item->setEnabled(RVFrameActions::validate(item));
    });
    QObject::connect(&menu, &QMenu::aboutToHide, &menu, [&menu] {
        for (QAction* action : menu.actions())
            if (auto* item = qobject_cast<RVMenuItem*>(action))
                item->setEnabled(true);
    });
}
