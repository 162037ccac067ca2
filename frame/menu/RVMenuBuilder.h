// Fills a menu from a menu table: one command item per entry, a separator for an entry
// without a key, and a submenu for an entry that has one; the submenu's parent item keeps
// only its title.
#pragma once

#include <QMenu>

#include "frame/menu/RVAxonSelector.h"

class RVMenuBuilder {
public:
    static void menuInit_(QMenu& menu, const RVMenuTable& table);
    // Asks the item's window about each command item as the menu opens; once it closes
    // the items are enabled again, so that a shortcut reaches the same question when it
    // is pressed.
    static void validateOnShow(QMenu& menu);
};
