// The controller of one area of the property panel: a page per section in the area's
// tab view, the refresh of the visible section whenever the window's user interface is
// updated (dropped while the map is dragged), and the area's toolbar row and title.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "frame/properties/toolbar/RVPropertyToolbarItemDelegate.h"
#include "platform/ui/PlvNotification.h"

class RVFrameController;
class RVPropertyItem;
class RVPropertyTabViewItem;
class RVPropertyToolbarDelegate;

class RVPropertiesViewController : public QObject, public RVPropertyToolbarItemDelegate {
    Q_OBJECT
public:
    RVPropertiesViewController(QStackedWidget* tabView, RVFrameController* parentWindowController,
                               RVPropertyToolbarDelegate* toolbarDelegate);
    ~RVPropertiesViewController() override;

    // One refresh of the visible section.
    void onUpdateUI_();
    // Called at the start of every refresh; false skips refreshing the section.
    virtual bool onUpdateUI() { return true; }
    // An identity that names no section is ignored.
    void selectPropertyFromIdentity(const QString& identity);
    void updateFromToolbarKey(const QString& identity) override;
    void tabViewDidSelectTabViewItem(int index);
    void onDragging_(const PlvNotification& notification);

    bool isUpdating() const { return m_isUpdating; }
    bool isDragging() const { return m_isDragging; }
    const std::map<QString, QPointer<RVPropertyItem>>& propertyViewMap() const { return m_propertyViewMap; }
    QStackedWidget* tabView() const { return m_tabView; }
    // Null once the window controller has gone.
    RVFrameController* parentWindowController() const
    {
        return m_parentGuard != nullptr ? m_parentWindowController : nullptr;
    }
    RVPropertyToolbarDelegate* toolbarDelegate() const { return m_toolbarDelegate; }
    // The section of the page shown; null when there is none.
    RVPropertyItem* selectedProperty() const;
    RVPropertyTabViewItem* selectedTabViewItem() const;
    const std::vector<std::unique_ptr<RVPropertyTabViewItem>>& tabViewItems() const { return m_tabViewItems; }

protected:
    // The subclasses name their sections, then set the area up.
    void addProperty(RVPropertyItem* section);
    void awakeFromNib();

private:
    void MakeToolbarRows();
    void Observe();
    RVPropertyTabViewItem* ItemOf(const QString& identity) const;

    QPointer<QStackedWidget> m_tabView;
    std::map<QString, QPointer<RVPropertyItem>> m_propertyViewMap;
    RVFrameController* m_parentWindowController;
    QPointer<QObject> m_parentGuard;
    RVPropertyToolbarDelegate* m_toolbarDelegate;
    std::vector<std::unique_ptr<RVPropertyTabViewItem>> m_tabViewItems;
    bool m_isUpdating = false;
    bool m_isDragging = false;
};
