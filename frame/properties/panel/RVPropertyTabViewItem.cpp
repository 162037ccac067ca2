/*
 * Puts a section into a scroll page of the tab view; the identity is read once, so it must be set
 * beforehand, and deleting the page deletes the section inside it.
 */
#include "frame/properties/panel/RVPropertyTabViewItem.h"

#include <QStackedWidget>

#include "frame/properties/panel/RVPropertyItem.h"

RVPropertyTabViewItem::RVPropertyTabViewItem(RVPropertyItem* propertyItem, QStackedWidget* tabView)
    : m_propertyItem(propertyItem),
      m_identifier(propertyItem->identity()),
      m_view(new RVPropertyScrollView(propertyItem, tabView))
{
    m_view->resize(tabView->size());
    tabView->addWidget(m_view);
}

RVPropertyTabViewItem::~RVPropertyTabViewItem()
{
    delete m_view.data();
}
