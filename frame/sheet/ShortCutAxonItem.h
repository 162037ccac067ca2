// A command outside any menu (a shortcut key, a zoom control's fit item), which the
// window's controller validates and runs exactly as a menu item with its id and key.
#pragma once

#include <QString>
#include <cstdint>

#include "frame/menu/RVMenuItem.h"

class ShortCutAxonItem : public RVMenuItem {
    Q_OBJECT
public:
    ShortCutAxonItem(int64_t tag, const QString& axonKey, QObject* parent = nullptr);
};
