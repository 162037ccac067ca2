/*
 * Ties an area's sections to their pages, toolbar rows and refreshes. A subclass files its
 * sections with addProperty and then calls awakeFromNib once, which builds the pages, connects the
 * tab view and starts observing. From then on update notifications refresh the section on the
 * current page, and a page change resets its scroll position and switches the toolbar row and
 * title. Sections and the tab view are held through guarded pointers, so either may disappear
 * first.
 */
#include "frame/properties/panel/RVPropertiesViewController.h"

#include <QScrollBar>
#include <QStackedWidget>

#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/properties/panel/RVPropertyItem.h"
#include "frame/properties/panel/RVPropertyTabViewItem.h"
#include "frame/properties/toolbar/RVPropertyToolbarDelegate.h"
#include "frame/properties/toolbar/RVPropertyToolbarView.h"
#include "platform/ui/CNotificationCenter.h"

RVPropertiesViewController::RVPropertiesViewController(QStackedWidget* tabView,
                                                       RVFrameController* parentWindowController,
                                                       RVPropertyToolbarDelegate* toolbarDelegate)
    : m_tabView(tabView),
      m_parentWindowController(parentWindowController),
      m_parentGuard(parentWindowController),
      m_toolbarDelegate(toolbarDelegate)
{
}

RVPropertiesViewController::~RVPropertiesViewController()
{
    // The callbacks registered in Observe capture this, so they are removed before anything else
    // is torn down.
    CNotificationCenter::Default().RemoveObservers(this);
    // The pages go first: the tab view must not report them to a controller half gone.
    if (m_tabView != nullptr)
        m_tabView->disconnect(this);
    m_tabViewItems.clear();
}

void RVPropertiesViewController::addProperty(RVPropertyItem* section)
{
    // The map is keyed by identity: a second section with the same identity replaces the first,
    // and pages are later made in identity order, not in the order of the calls.
    m_propertyViewMap[section->identity()] = section;
}

void RVPropertiesViewController::awakeFromNib()
{
    m_isUpdating = false;
    for (const auto& [identity, section] : m_propertyViewMap) {
        if (section == nullptr)
            continue;
        m_tabViewItems.push_back(std::make_unique<RVPropertyTabViewItem>(section, m_tabView));
        section->initilizeWithMainFrame(parentWindowController());
    }
    // Connected only after the pages are made, so a page change while they are being added doesn't
    // reach the handler before the toolbar rows exist.
    connect(m_tabView, &QStackedWidget::currentChanged, this, &RVPropertiesViewController::tabViewDidSelectTabViewItem);
    MakeToolbarRows();
    Observe();
}

void RVPropertiesViewController::MakeToolbarRows()
{
    if (m_toolbarDelegate == nullptr)
        return;
    for (const std::unique_ptr<RVPropertyTabViewItem>& item : m_tabViewItems) {
        RVPropertyItem* section = item->propertyItem();
        // The delegate may return no row for a section, and then there is no container to set.
        if (RVPropertyToolbarView* row =
                m_toolbarDelegate->addToolbarItems(section->propertyToolbarItems(), section->identity(), this))
            row->setContainer(this);
    }
}

void RVPropertiesViewController::Observe()
{
    CNotificationCenter& center = CNotificationCenter::Default();
    const auto refresh = [this](const PlvNotification&) { onUpdateUI_(); };
    // This one is tied to the area's own window controller, while the global update below is
    // registered without a sender. Both end in the same refresh.
    center.AddObserver(this, QStringLiteral("kRVOnUpdateUI_Internal"),
                       static_cast<const void*>(parentWindowController()), refresh);
    center.AddObserver(this, QStringLiteral("kRVOnUpdateUI_Global"), nullptr, refresh);
    center.AddObserver(this, QStringLiteral("kN_TEMP_CheckDragGesture"), nullptr,
                       [this](const PlvNotification& notification) { onDragging_(notification); });
}

void RVPropertiesViewController::onDragging_(const PlvNotification& notification)
{
    // A notification without the "A" entry reads as false and so ends the drag state.
    m_isDragging = notification.userInfo.value(QStringLiteral("A")).toBool();
}

void RVPropertiesViewController::onUpdateUI_()
{
    // A refresh during a drag is dropped: the one at its end shows the result.
    if (m_isDragging)
        return;
    // Raised for the whole refresh, so code reached from it can tell through isUpdating() that
    // values are being filled in by the program.
    m_isUpdating = true;
    // The hook runs even when no section is shown; if it returns false, the section stays null and
    // the rest is skipped.
    RVPropertyItem* section = onUpdateUI() ? selectedProperty() : nullptr;
    if (RVFrameController* controller = parentWindowController(); section != nullptr && controller != nullptr) {
        // The command and parameter set states are requested first, and the section's own updateUI
        // comes last, to fill in what they do not cover.
        for (const QString& key : section->updateUIAxonIDs())
            controller->axonTable().openAxonState(key);
        for (const QString& key : section->paramsetList())
            controller->axonTable().openParametsetState(key);
        section->updateUI();
    }
    m_isUpdating = false;
}

RVPropertyTabViewItem* RVPropertiesViewController::ItemOf(const QString& identity) const
{
    for (const std::unique_ptr<RVPropertyTabViewItem>& item : m_tabViewItems)
        if (item->identifier() == identity)
            return item.get();
    return nullptr;
}

void RVPropertiesViewController::selectPropertyFromIdentity(const QString& identity)
{
    // Changing the current page emits currentChanged, which brings the toolbar and title along
    // through tabViewDidSelectTabViewItem. If the page is already current, Qt emits nothing and
    // its scroll position stays.
    if (RVPropertyTabViewItem* item = ItemOf(identity); item != nullptr && m_tabView != nullptr)
        m_tabView->setCurrentWidget(item->view());
}

RVPropertyTabViewItem* RVPropertiesViewController::selectedTabViewItem() const
{
    if (m_tabView == nullptr)
        return nullptr;
    // The page is found by its widget, not by index, so the order of m_tabViewItems need not match
    // the tab view's.
    for (const std::unique_ptr<RVPropertyTabViewItem>& item : m_tabViewItems)
        if (item->view() == m_tabView->currentWidget())
            return item.get();
    return nullptr;
}

RVPropertyItem* RVPropertiesViewController::selectedProperty() const
{
    RVPropertyTabViewItem* item = selectedTabViewItem();
    return item != nullptr ? item->propertyItem() : nullptr;
}

void RVPropertiesViewController::updateFromToolbarKey(const QString& identity)
{
    RVPropertyTabViewItem* item = ItemOf(identity);
    RVPropertyItem* section = item != nullptr ? item->propertyItem() : nullptr;
    if (section == nullptr)
        return;
    // The section is updated before its page is fitted and its title read, so both follow its new
    // state. The identity may name a section whose page isn't current; no page is switched here.
    section->updateForToolbarItems();
    item->view()->fitDocumentToSection();
    if (m_toolbarDelegate != nullptr)
        m_toolbarDelegate->setToolbarTitle(section->propertyTitle(), this);
}

void RVPropertiesViewController::tabViewDidSelectTabViewItem(int)
{
    RVPropertyTabViewItem* item = selectedTabViewItem();
    // The tab view may be on a widget that belongs to none of these pages, or the section may be
    // gone; the toolbar is then left as it was.
    if (item == nullptr || item->propertyItem() == nullptr)
        return;
    item->view()->verticalScrollBar()->setValue(0);
    if (m_toolbarDelegate == nullptr)
        return;
    m_toolbarDelegate->setToolbarVisibleFromIdentity(item->identifier(), this);
    m_toolbarDelegate->setToolbarTitle(item->propertyItem()->propertyTitle(), this);
}
