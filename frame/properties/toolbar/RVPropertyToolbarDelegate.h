// What a section container asks of the panel that holds its area: a toolbar row for a
// section, showing the row of the visible section, and the area's title.
#pragma once

#include <QString>

#include "frame/properties/panel/RVPropertyItem.h"

class RVPropertiesViewController;
class RVPropertyToolbarView;

class RVPropertyToolbarDelegate {
public:
    virtual ~RVPropertyToolbarDelegate() = default;
    // The row made for the section, or null when it has no items.
    virtual RVPropertyToolbarView* addToolbarItems(const RVPropertyItem::ToolbarItems& items, const QString& identity,
                                                   RVPropertiesViewController* container) = 0;
    virtual void setToolbarVisibleFromIdentity(const QString& identity, RVPropertiesViewController* container) = 0;
    virtual void setToolbarTitle(const QString& title, RVPropertiesViewController* container) = 0;
};
