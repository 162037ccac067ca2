/*
 * Duplicates a menu level by level, building new command items and nested menus that belong to the
 * copy. The related view is not carried over, so the copy starts without one.
 */
#include "frame/menu/RVContextMenu.h"

#include "frame/menu/RVMenuItem.h"

std::unique_ptr<RVContextMenu> RVContextMenu::copy() const
{
    auto copied = std::make_unique<RVContextMenu>(title());
    CopyItems(*this, *copied);
    return copied;
}

void RVContextMenu::CopyItems(const QMenu& from, QMenu& to)
{
    for (QAction* action : from.actions()) {
        auto* source = qobject_cast<RVMenuItem*>(action);
        if (source == nullptr) {
            // A plain action is shared by both menus, not duplicated; its owner stays the same.
            if (action->isSeparator())
                to.addSeparator();
            else
                to.addAction(action);
            continue;
        }
        auto* item = new RVMenuItem(source->menuAction(), source->tag(), &to);
        item->setText(source->text());
        item->setIcon(source->icon());
        // Set after the text: a submenu's parent has an empty key, which leaves the copied title
        // standing.
        item->setAxonKey(source->axonKey());
        if (QMenu* submenu = source->menu()) {
            auto* nested = new RVContextMenu(submenu->title(), &to);
            CopyItems(*submenu, *nested);
            item->setMenu(nested);
        }
        to.addAction(item);
    }
}
