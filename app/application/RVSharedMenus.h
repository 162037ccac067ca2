// The menus every map window shares, built once when the document controller first
// wakes: the context menus of topics and of relationships, the context menu of the map's
// empty area, the
// sheet-tab menu and the pull-down menus of the toolbar's buttons (a button works on a
// copy of its menu).
#pragma once

#include <QString>
#include <map>
#include <memory>

#include "frame/menu/RVContextMenu.h"

class QWidget;

class RVSharedMenus {
public:
    RVSharedMenus();

    RVContextMenu& sharedTopicMenu() const { return *m_topicMenu; }
    RVContextMenu& sharedRelationshipMenu() const { return *m_relationshipMenu; }
    RVContextMenu& sharedDocumentAreaMenu() const { return *m_documentAreaMenu; }
    // The tab menu, bound to the sheet view of the tab it opens for.
    RVContextMenu& sharedTabbarMenu(QWidget* sheetView) const;
    // The menu of a toolbar button by its key; null for a button without one.
    RVContextMenu* sharedToolbarMenu(const QString& key) const;

private:
    void TabBarMenuInit();
    void DocumentMenuInit();
    void TopicMenuInit();
    void ToolbarMenuInit();
    static std::unique_ptr<RVContextMenu> ToolbarBoundaryMenu();
    static std::unique_ptr<RVContextMenu> ToolbarThemeMenu();

    std::unique_ptr<RVContextMenu> m_topicMenu;
    std::unique_ptr<RVContextMenu> m_relationshipMenu;
    std::unique_ptr<RVContextMenu> m_documentAreaMenu;
    std::unique_ptr<RVContextMenu> m_tabbarMenu;
    std::map<QString, std::unique_ptr<RVContextMenu>> m_toolbarMenus;
};
