/*
 * Keeps a constant table of tab bar looks and puts one of them on a QTabBar by name. The name goes
 * through one lookup that falls back to the first row, so apply answers the name really used,
 * which may differ from the one asked for. That name is also stored on the bar itself as a dynamic
 * property, where lookOf reads it back, so no separate record of bars is needed.
 */
#include "frame/window/RVTabBarStyle.h"

#include <QTabBar>
#include <QVariant>

#include "app/core/Config.h"

namespace {

struct Look {
    const char* name;
    bool documentMode;
    bool drawBase;
    const char* styleSheet;
};

// The bar lies along the window's bottom edge, so a card's open side and the flat look's
// mark face the map above it.
const Look kLooks[] = {
    {"Plain", true, true, ""},
    {"Card", false, true,
     "QTabBar::tab { border: 1px solid palette(mid); border-top: none; margin-right: 2px; padding: 3px 10px;"
     " border-bottom-left-radius: 5px; border-bottom-right-radius: 5px; background: palette(button); }"
     " QTabBar::tab:selected { background: palette(base); }"},
    {"Flat", true, false,
     "QTabBar::tab { border: none; border-top: 3px solid transparent; padding: 3px 10px; background: transparent; }"
     " QTabBar::tab:selected { border-top-color: palette(highlight); }"},
};

const char* const kLookProperty = "plvTabBarLook";

// The match is exact and case-sensitive: "card" finds no row and gets row 0, so the plain look
// must stay first in the table.
const Look& Named(const QString& name)
{
    for (const Look& look : kLooks)
        if (name == QLatin1String(look.name))
            return look;
    return kLooks[0];
}

}  // namespace

QStringList RVTabBarStyle::names()
{
    QStringList all;
    for (const Look& look : kLooks)
        all.append(QString::fromLatin1(look.name));
    return all;
}

QString RVTabBarStyle::configured()
{
    const Config* config = Config::getConfig();
    return config != nullptr ? config->configRes().value(kConfigKey).toString() : kPlain;
}

QString RVTabBarStyle::apply(QTabBar& bar, const QString& name)
{
    const Look& look = Named(name);
    // All three settings are written for whichever look is chosen, so a bar that changes looks
    // keeps no setting of the earlier one.
    bar.setDocumentMode(look.documentMode);
    bar.setDrawBase(look.drawBase);
    bar.setStyleSheet(QString::fromLatin1(look.styleSheet));
    const QString chosen = QString::fromLatin1(look.name);
    bar.setProperty(kLookProperty, chosen);
    return chosen;
}

QString RVTabBarStyle::lookOf(const QTabBar& bar)
{
    const QVariant look = bar.property(kLookProperty);
    return look.isValid() ? look.toString() : kPlain;
}
