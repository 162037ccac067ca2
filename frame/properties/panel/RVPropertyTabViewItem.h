// One page of a property area's tab view: the section it shows, in a scroll view of its
// own, known by the section's identity.
#pragma once

#include <QPointer>
#include <QString>

#include "frame/properties/panel/RVPropertyScrollView.h"

class QStackedWidget;
class RVPropertyItem;

class RVPropertyTabViewItem {
public:
    // Adds the page to the tab view.
    RVPropertyTabViewItem(RVPropertyItem* propertyItem, QStackedWidget* tabView);
    ~RVPropertyTabViewItem();
    RVPropertyTabViewItem(const RVPropertyTabViewItem&) = delete;
    RVPropertyTabViewItem& operator=(const RVPropertyTabViewItem&) = delete;

    RVPropertyItem* propertyItem() const { return m_propertyItem; }
    const QString& identifier() const { return m_identifier; }
    RVPropertyScrollView* view() const { return m_view; }

private:
    QPointer<RVPropertyItem> m_propertyItem;
    QString m_identifier;
    QPointer<RVPropertyScrollView> m_view;
};
