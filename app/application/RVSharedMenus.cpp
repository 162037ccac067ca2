/*
 * Holds the menus' contents as constant tables and turns them into live RVContextMenu objects that
 * the RVSharedMenus object owns. The constructor runs the Init methods; nearly all building passes
 * through Filled, which creates a menu, fills it from a table and hands it to validateOnShow.
 * Toolbar menus land in a map under the key of their first row, while the others have a member
 * each. The boundary and theme colour menus have builders of their own, because one skips the
 * validation step and the other adds items that are known only at run time. Callers receive
 * references or plain pointers, so the RVSharedMenus object has to outlive their use.
 */
#include "app/application/RVSharedMenus.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <optional>

#include "frame/command/RVAxonTableRows.h"
#include "frame/menu/RVMenuBuilder.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/properties/colour/RVThemeColorImageManager.h"

namespace {

using A = RVMenuAction;
using namespace RVAxonTableRows;

// A row gives a text key, an action, a flag, a command number and, for a submenu, its nested rows;
// an empty row stands between groups. The two submenu rows here carry A::None and 0, since the
// work is done by their children. The flag is false throughout the context and tab menus and true
// throughout the toolbar tables, so a row copied from one kind to the other needs it changed.
const RVMenuTable kTopicMenu = {
    {"ID_AXON_EDIT_CUT", A::Cut, false, 32816},
    {"ID_AXON_EDIT_COPY", A::Copy, false, 32818},
    {"ID_AXON_EDIT_PASTE", A::Paste, false, 32820},
    {"ID_FRAME_EDIT_PASTE_AS",
     A::None,
     false,
     0,
     {
         {"ID_AXON_EDIT_PASTE_INSIDE", A::MenuAction, false, 32825},
         {"ID_AXON_EDIT_PASTE_HYPERLINK", A::MenuAction, false, 32823},
         {"ID_AXON_EDIT_PASTE_NOTE", A::MenuAction, false, 32826},
         {"ID_AXON_EDIT_PASTE_BITMAP", A::MenuAction, false, 32824},
         {"ID_AXON_EDIT_PASTE_CALLOUT", A::MenuAction, false, 32827},
         {"ID_AXON_EDIT_PASTE_MULTILINE_SUBTOPICS", A::MenuAction, false, 32865},
     }},
    {},
    {"ID_AXON_EDIT_TEXT_BOX", A::TopicEdit, false, 32840},
    {},
    {"ID_AXON_EDIT_DELETE", A::MenuAction, false, 32852},
    {"ID_AXON_EDIT_DELETE_ALONE_TOPIC", A::MenuAction, false, 32863},
    {},
    {"ID_FRAME_FONT_DIALOG", A::OrderFrontFontPanel, false, kFontDialog},
    {},
    {"ID_FRAME_INSERT",
     A::None,
     false,
     0,
     {
         {"ID_AXON_INSERT_TOPIC", A::MenuAction, false, 33025},
         {"ID_AXON_INSERT_SUBTOPIC", A::MenuAction, false, 33029},
         {"ID_AXON_INSERT_TOPIC_BEFORE", A::MenuAction, false, 33026},
         {"ID_AXON_INSERT_PARENT_TOPIC", A::MenuAction, false, 33027},
         {},
         {"ID_AXON_INSERT_SOMA_CALLOUT", A::MenuAction, false, 33032},
         {"ID_AXON_INSERT_FLOATING_TOPIC", A::MenuAction, false, 33031},
         {},
         {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_CURVED", A::MenuAction, false, 34259},
         {"ID_AXON_RELATIONSHIP_INSERT", A::MenuAction, false, 33077},
     }},
    {},
    {"ID_FARME_MEDIA_BROWSER", A::ToggleMediaBrowser, false, 0},
    {"ID_FRAME_ICON_MARKER", A::ToggleMarker, false, 0},
    {},
    {"ID_AXON_NOTE_REPLACE_TEXT", A::SomaPopover, false, 33131},
    {"ID_AXON_FRAME_UPDATE_HYPERLINK", A::SomaPopover, false, 53341},
    {"ID_AXON_ATTACHMENT_INSERT_RIBBON", A::SomaPopover, false, 33040},
};

// A relationship's: its title and its removal.
const RVMenuTable kRelationshipMenu = {
    {"ID_AXON_EDIT_RELATIONSHIP_TITLE", A::TopicEdit, false, 32840},
    {},
    {"ID_AXON_EDIT_DELETE", A::MenuAction, false, 32852},
};

// Different keys may share a command number: the floating topic row here has its own text key but
// the same 33031 as the topic menu's row. The relationship row is a submenu whose own action is
// A::None although it carries 33077, the number that the topic menu's insert row runs directly;
// here the choice is made among 33349 to 33352.
const RVMenuTable kDocumentAreaMenu = {
    {"ID_AXON_INSERT_MAIN_TOPIC", A::MenuAction, false, 33123},
    {"ID_CONTEXT_AXON_INSERT_FLOATING_TOPIC", A::MenuAction, false, 33031},
    {"ID_CONTEXT_AXON_RELATIONSHIP_INSERT",
     A::None,
     false,
     33077,
     {
         {"ID_AXON_RELATIONSHIP_INSERT_BEZIER", A::MenuAction, false, 33349},
         {"ID_AXON_RELATIONSHIP_INSERT_STRAIGHT", A::MenuAction, false, 33350},
         {"ID_AXON_RELATIONSHIP_INSERT_CURVED", A::MenuAction, false, 33351},
         {"ID_AXON_RELATIONSHIP_INSERT_ANGLED", A::MenuAction, false, 33352},
     }},
    {},
    {"ID_AXON_DETAIL_BALANCE_MAP", A::MenuAction, false, 33313},
    {"ID_FRAME_BACKGROUND", A::ToggleBackground, false, 0},
};

// The rows share one action, TabbarMenuAxon, so the command number is what tells them apart. The
// sheet they act on is not in the table; sharedTabbarMenu binds it each time the menu is asked
// for.
const RVMenuTable kTabbarMenu = {
    {"ID_AXON_FRAME_SHEET_FIT_IN", A::TabbarMenuAxon, false, 53272},
    {"ID_AXON_FRAME_SHEET_MOVE", A::TabbarMenuAxon, false, 53560},
    {"ID_AXON_FRAME_SHEET_RENAME", A::TabbarMenuAxon, false, 53559},
    {},
    {"ID_AXON_FRAME_SHEET_CLOSEALLBUTTHIS", A::TabbarMenuAxon, false, 53361},
};

// Each toolbar menu opens with the button's own face, which runs nothing.
const RVMenuTable kToolbarMenus[] = {
    {
        {"ID_AXON_INSERT_TOPIC_RIBBON", A::None, true, 33024},
        {"ID_AXON_INSERT_TOPIC", A::MenuAction, true, 33025},
        {"ID_AXON_INSERT_SUBTOPIC", A::MenuAction, true, 33029},
        {"ID_AXON_INSERT_TOPIC_BEFORE", A::MenuAction, true, 33026},
        {"ID_AXON_INSERT_PARENT_TOPIC", A::MenuAction, true, 33027},
        {},
        {"ID_AXON_INSERT_FLOATING_TOPIC", A::MenuAction, true, 33031},
        {"ID_AXON_INSERT_SOMA_CALLOUT", A::MenuAction, true, 33032},
    },
    {
        {"ID_RIBBON_ALWAYS_SELECT", A::None, true, kFaceAlwaysSelect},
        {"ID_AXON_EDIT_SELECT_ALL", A::SelectAll, true, 32794},
        {"ID_AXON_EDIT_SELECT_SIBLING", A::MenuAction, true, 32795},
        {"ID_AXON_EDIT_SELECT_DESCENDANTS", A::MenuAction, true, 32796},
        {"ID_AXON_EDIT_SELECT_SAMELEVEL", A::MenuAction, true, 33540},
        {"ID_AXON_EDIT_SELECT_INVERT", A::MenuAction, true, 32797},
    },
    {
        {"ID_AXON_RELATIONSHIP_INSERT", A::None, true, 33077},
        {"ID_AXON_RELATIONSHIP_INSERT_BEZIER", A::MenuAction, true, 33349},
        {"ID_AXON_RELATIONSHIP_INSERT_STRAIGHT", A::MenuAction, true, 33350},
        {"ID_AXON_RELATIONSHIP_INSERT_CURVED", A::MenuAction, true, 33351},
        {"ID_AXON_RELATIONSHIP_INSERT_ANGLED", A::MenuAction, true, 33352},
    },
    {
        {"ID_RIBBON_DEFAULT_POPUP_GROWTH_DIRECTION", A::None, true, kFaceGrowthDirection},
        {"ID_AXON_GROWTH_DIRECTION_AUTOMATIC", A::MenuAction, true, 34048},
        {},
        {"ID_AXON_GROWTH_DIRECTION_MAP", A::MenuAction, true, 34049},
        {"ID_AXON_GROWTH_DIRECTION_MAP_RIGHT", A::MenuAction, true, 34050},
        {"ID_AXON_GROWTH_DIRECTION_MAP_LEFT", A::MenuAction, true, 34051},
        {},
        {"ID_AXON_GROWTH_DIRECTION_TREE_RIGHT", A::MenuAction, true, 34052},
        {"ID_AXON_GROWTH_DIRECTION_TREE_LEFT", A::MenuAction, true, 34053},
        {},
        {"ID_AXON_GROWTH_DIRECTION_CLASS_RIGHT", A::MenuAction, true, 34054},
        {"ID_AXON_GROWTH_DIRECTION_CLASS_LEFT", A::MenuAction, true, 34055},
        {},
        {"ID_AXON_GROWTH_DIRECTION_ORG_CHART_DOWN", A::MenuAction, true, 34056},
        {"ID_AXON_GROWTH_DIRECTION_ORG_CHART_UP", A::MenuAction, true, 34057},
        {"ID_AXON_GROWTH_DIRECTION_ORG_CHART_SPLIT", A::MenuAction, true, 34058},
    },
    {
        {"ID_RIBBON_DEFAULT_POPUP_TOPIC_ALIGN", A::None, true, kFaceTopicAlign},
        {"ID_AXON_TOPIC_ALIGN_LEFT", A::MenuAction, true, 33099},
        {"ID_AXON_TOPIC_ALIGN_CENTER", A::MenuAction, true, 33100},
        {"ID_AXON_TOPIC_ALIGN_RIGHT", A::MenuAction, true, 33101},
        {},
        {"ID_AXON_TOPIC_ALIGN_TOP", A::MenuAction, true, 33102},
        {"ID_AXON_TOPIC_ALIGN_MIDDLE", A::MenuAction, true, 33103},
        {"ID_AXON_TOPIC_ALIGN_BOTTOM", A::MenuAction, true, 33104},
        {},
        {"ID_AXON_TOPIC_ALIGN_WIDTH", A::MenuAction, true, 33105},
        {"ID_AXON_TOPIC_ALIGN_HEIGHT", A::MenuAction, true, 33106},
        {"ID_AXON_TOPIC_ALIGN_WIDTH_AND_HEIGHT", A::MenuAction, true, 33107},
        {},
        {"ID_AXON_TOPIC_ALIGN_DISTRIBUTE_SPACING", A::MenuAction, true, 33108},
    },
    {
        {"ID_AXON_DETAIL_DETAIL", A::None, true, 33305},
        {"ID_AXON_DETAIL_COLLAPSE_MAP", A::MenuAction, true, 33311},
        {"ID_AXON_DETAIL_ALL_LEVEL", A::MenuAction, true, 33310},
        {},
        {"ID_AXON_DETAIL_COLLAPSE_TOPIC", A::MenuAction, true, 33307},
        {"ID_AXON_DETAIL_1_LEVEL", A::MenuAction, true, 33308},
    },
};

// The two equal rows make two separate items: the first is the button's face and the second is the
// one that receives the list of shapes. Dropping one as a duplicate would leave the shapes without
// their place.
const RVMenuTable kBoundaryMenu = {
    {"ID_AXON_BOUNDARY_INSERT", A::None, true, 33080},
    {"ID_AXON_BOUNDARY_INSERT", A::None, true, 33080},
};

// Only the face is fixed; ToolbarThemeMenu appends the rest, as the number of colour sets is not
// known until the theme manager has read them.
const RVMenuTable kThemeMenu = {
    {"ID_RIBBON_DEFAULT_POPUP_THEME_COLOR", A::None, true, kFaceThemeColor},
};

// Builds one menu from a table and passes its ownership to the caller. The table is read
// completely before validateOnShow gets the menu; items added afterwards, as ToolbarThemeMenu
// does, come after that call.
std::unique_ptr<RVContextMenu> Filled(const RVMenuTable& table)
{
    auto menu = std::make_unique<RVContextMenu>();
    RVMenuBuilder::menuInit_(*menu, table);
    RVMenuBuilder::validateOnShow(*menu);
    return menu;
}

}  // namespace

// The accessors for the topic, relationship, document area and tab menus dereference their
// pointers without a check, so each of those members must be set before the constructor ends. The
// relationship menu has no Init method and is built in place.
RVSharedMenus::RVSharedMenus()
{
    TabBarMenuInit();
    DocumentMenuInit();
    TopicMenuInit();
    m_relationshipMenu = Filled(kRelationshipMenu);
    ToolbarMenuInit();
}

void RVSharedMenus::TabBarMenuInit()
{
    m_tabbarMenu = Filled(kTabbarMenu);
}

void RVSharedMenus::DocumentMenuInit()
{
    m_documentAreaMenu = Filled(kDocumentAreaMenu);
}

void RVSharedMenus::TopicMenuInit()
{
    m_topicMenu = Filled(kTopicMenu);
}

// Fills the map with one menu per entry of kToolbarMenus and then the two that have their own
// builders. Assigning through the key means that a second menu under the same key would replace
// and destroy the first.
void RVSharedMenus::ToolbarMenuInit()
{
    // The face's key doubles as the map key: the first table is found under
    // "ID_AXON_INSERT_TOPIC_RIBBON". Putting another row ahead of the face would therefore move
    // the menu to another key, and a table without rows would leave front() nothing to return.
    for (const RVMenuTable& table : kToolbarMenus)
        m_toolbarMenus[QString::fromLatin1(table.front().axonKey)] = Filled(table);
    // These two keys are written out, yet equal the first rows of kBoundaryMenu and kThemeMenu; a
    // key changed in the table must be changed here too if the menu is to follow the same pattern
    // as the others.
    m_toolbarMenus[QStringLiteral("ID_AXON_BOUNDARY_INSERT")] = ToolbarBoundaryMenu();
    m_toolbarMenus[QStringLiteral("ID_RIBBON_DEFAULT_POPUP_THEME_COLOR")] = ToolbarThemeMenu();
}

std::unique_ptr<RVContextMenu> RVSharedMenus::ToolbarBoundaryMenu()
{
    // The boundary button puts its list of shapes into the second item; nothing asks the
    // engine about either item.
    auto menu = std::make_unique<RVContextMenu>();
    RVMenuBuilder::menuInit_(*menu, kBoundaryMenu);
    return menu;
}

std::unique_ptr<RVContextMenu> RVSharedMenus::ToolbarThemeMenu()
{
    // After the face, one item per theme colour set of the engine: its strip of colours
    // and its name; choosing it gives the map that set.
    std::unique_ptr<RVContextMenu> menu = Filled(kThemeMenu);
    RVThemeColorImageManager& themes = RVThemeColorImageManager::sharedManager();
    // A first use before the engine ran read no sets.
    if (themes.numberOfThemeColors() == 0)
        themes.loadThemeLists();
    // The items are made once, during construction, so sets read later do not show up in this
    // menu. When the manager still has no sets after loading, the loop does not run and the menu
    // keeps only its face.
    for (int64_t index = 0; index < themes.numberOfThemeColors(); ++index) {
        // The item's number is the set's position in the manager's list, starting at 0, and not a
        // command number as in the tables. It identifies the right set only while the order of
        // that list stays the same.
        auto* item = new RVMenuItem(RVMenuAction::SetThemeColor, index, menu.get());
        // A set without a strip still gets its item, shown by name alone, so no set is left out of
        // the menu.
        if (const std::optional<QImage> strip = themes.themeColorImageAtIndex(index))
            item->setIcon(QIcon(QPixmap::fromImage(*strip)));
        item->setText(themes.themeColorTitleAtIndex(index));
        menu->addAction(item);
    }
    return menu;
}

// One menu object serves the tabs of every sheet, so the view set here replaces the one from the
// previous call. Ask for the menu again for each opening: a reference kept from an earlier call
// refers to whichever sheet was bound last.
RVContextMenu& RVSharedMenus::sharedTabbarMenu(QWidget* sheetView) const
{
    m_tabbarMenu->setRelatedView(sheetView);
    return *m_tabbarMenu;
}

// Uses find and not the map's index operator, which would add a null entry for an unknown key.
// Only face keys match: "ID_AXON_DETAIL_DETAIL" finds a menu, while "ID_AXON_DETAIL_ALL_LEVEL", a
// row inside that menu, gives null. The map keeps ownership of the result.
RVContextMenu* RVSharedMenus::sharedToolbarMenu(const QString& key) const
{
    const auto found = m_toolbarMenus.find(key);
    return found != m_toolbarMenus.end() ? found->second.get() : nullptr;
}
