/*
 * Sets up an area with a single section.
 */
#include "frame/properties/panel/RVElementProperty.h"

#include "frame/properties/panel/RVPropertyItem.h"

RVElementProperty::RVElementProperty(QStackedWidget* tabView, RVFrameController* parentWindowController,
                                     RVPropertyToolbarDelegate* toolbarDelegate, RVPropertyItem* element)
    : RVPropertiesViewController(tabView, parentWindowController, toolbarDelegate), m_element(element)
{
    // The identity comes first because addProperty files the section under it; awakeFromNib then
    // builds pages from what was filed.
    element->setIdentity(QString::fromLatin1(kElement));
    addProperty(element);
    awakeFromNib();
}
