// The looks of a map window's sheet tab bar, kept in the application and chosen by name
// ("RVDOCFRAME_TABBAR_STYLE" of the configuration): the platform's plain tabs, cards
// hanging from the map, or flat titles with the selected one marked. A name the
// application does not keep takes the plain look.
#pragma once

#include <QString>
#include <QStringList>

class QTabBar;

class RVTabBarStyle {
public:
    static inline const QString kPlain = QStringLiteral("Plain");
    static inline const QString kConfigKey = QStringLiteral("RVDOCFRAME_TABBAR_STYLE");

    // Every look's name, the plain one first.
    static QStringList names();
    // The look named by the running configuration.
    static QString configured();
    // Gives the bar the named look; answers the look it got.
    static QString apply(QTabBar& bar, const QString& name);
    // The look the bar was given last; the plain one for a bar never given one.
    static QString lookOf(const QTabBar& bar);
};
