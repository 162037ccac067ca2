// What a toolbar row tells the section container of its area: the row of the section
// with that identity changed its states, so the section restacks its parts.
#pragma once

#include <QString>

class RVPropertyToolbarItemDelegate {
public:
    virtual ~RVPropertyToolbarItemDelegate() = default;
    virtual void updateFromToolbarKey(const QString& identity) = 0;
};
