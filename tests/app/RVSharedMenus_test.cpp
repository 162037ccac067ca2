// The menus every window shares, as the document controller builds them at its first
// wake: their rows, their submenus, what a submenu's parent keeps, and their copies.
#include "app/application/RVSharedMenus.h"

#include <gtest/gtest.h>

#include "frame/menu/RVMenuItem.h"
#include "frame/properties/colour/RVThemeColorImageManager.h"
#include "tests/app/support/AppWorld.h"

namespace {

// Checks the shared menus by their structure, without showing them. The fixture takes the menus
// from the controller of a started application; ShapeOf counts the rows and separators of one
// menu, and ItemAt reaches a row by its position. The tests go from the topic and document area
// menus with their submenus to the toolbar menus, whose first row is the button's face, and then
// to enabling, copying and the view a tab menu belongs to. No document is opened, which the test
// of enabled items relies on.
struct Shape {
    int items = 0;
    int separators = 0;
};

// Counts one level only: a row that opens a submenu is one item, whatever the submenu holds.
Shape ShapeOf(const QMenu& menu)
{
    Shape shape;
    // The conditional picks one of the two fields itself, not its value, so the increment lands in
    // the struct.
    for (const QAction* action : menu.actions())
        ++(action->isSeparator() ? shape.separators : shape.items);
    return shape;
}

// The index counts separators too. The cast gives null for an action that is no RVMenuItem, and an
// index beyond the last action is not allowed.
RVMenuItem* ItemAt(const QMenu& menu, int index)
{
    return qobject_cast<RVMenuItem*>(menu.actions().at(index));
}

class RVSharedMenusTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        menus = world.controller->sharedMenus();
        ASSERT_NE(menus, nullptr);
    }

    AppWorld world;
    // Belongs to the controller in world, so it must not be used once world is gone.
    RVSharedMenus* menus = nullptr;
};

TEST_F(RVSharedMenusTest, TheTopicMenuNestsPasteAsAndInsert)
{
    const RVContextMenu& topic = menus->sharedTopicMenu();
    const Shape top = ShapeOf(topic);
    // With the 6 separators this makes 20 actions, so positions run from 0 to 19.
    EXPECT_EQ(top.items, 14);
    EXPECT_EQ(top.separators, 6);
    struct Parent {
        int index;
        const char* title;
        int items;
        int separators;
    };
    // The positions 3 and 12 include the separators before them, so adding or removing a separator
    // higher up moves them as much as a new item does.
    for (const Parent& parent : {Parent{3, "Paste As", 6, 0}, Parent{12, "Insert", 8, 2}}) {
        SCOPED_TRACE(parent.title);
        RVMenuItem* item = ItemAt(topic, parent.index);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->menu(), nullptr);
        // A row that opens a submenu gives up its key, tag and icon and keeps only the title, so
        // it does not pass for a command of its own.
        EXPECT_TRUE(item->axonKey().isEmpty());
        EXPECT_EQ(item->tag(), 0);
        EXPECT_TRUE(item->icon().isNull());
        EXPECT_EQ(item->text(), QString::fromLatin1(parent.title)) << "the parent keeps the title its key gave";
        EXPECT_EQ(ShapeOf(*item->menu()).items, parent.items);
        EXPECT_EQ(ShapeOf(*item->menu()).separators, parent.separators);
    }
    // The second row of Insert, the same place where the copy test expects the key
    // ID_AXON_INSERT_SUBTOPIC.
    EXPECT_EQ(ItemAt(*ItemAt(topic, 12)->menu(), 1)->tag(), 33029);
}

TEST_F(RVSharedMenusTest, TheDocumentAreaRelationshipKeepsItsTitleWithoutItsKey)
{
    RVMenuItem* relationship = ItemAt(menus->sharedDocumentAreaMenu(), 2);
    ASSERT_NE(relationship, nullptr);
    EXPECT_TRUE(relationship->axonKey().isEmpty());
    EXPECT_EQ(relationship->tag(), 0);
    EXPECT_EQ(relationship->text(), QStringLiteral("Relationship"));
    EXPECT_EQ(ShapeOf(*relationship->menu()).items, 4);
}

TEST_F(RVSharedMenusTest, ToolbarMenusOpenWithTheirButtonsFace)
{
    struct Face {
        const char* key;
        int64_t tag;
        int items;
    };
    // Key, tag of the face, and number of items with the face included, so ID_AXON_BOUNDARY_INSERT
    // with 2 has a single command below its face.
    const Face faces[] = {
        {"ID_AXON_INSERT_TOPIC_RIBBON", 33024, 7},
        {"ID_RIBBON_ALWAYS_SELECT", 6144, 6},
        {"ID_AXON_RELATIONSHIP_INSERT", 33077, 5},
        {"ID_RIBBON_DEFAULT_POPUP_GROWTH_DIRECTION", 4869, 12},
        {"ID_RIBBON_DEFAULT_POPUP_TOPIC_ALIGN", 4919, 11},
        {"ID_AXON_DETAIL_DETAIL", 33305, 5},
        {"ID_AXON_BOUNDARY_INSERT", 33080, 2},
        // The face and one item per theme colour set.
        {"ID_RIBBON_DEFAULT_POPUP_THEME_COLOR", 4912,
         1 + static_cast<int>(RVThemeColorImageManager::sharedManager().numberOfThemeColors())},
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(face.key);
        const RVContextMenu* menu = menus->sharedToolbarMenu(QString::fromLatin1(face.key));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(ShapeOf(*menu).items, face.items);
        EXPECT_EQ(ItemAt(*menu, 0)->axonKey(), QString::fromLatin1(face.key));
        EXPECT_EQ(ItemAt(*menu, 0)->tag(), face.tag);
        EXPECT_EQ(ItemAt(*menu, 0)->menuAction(), RVMenuAction::None) << "the face runs nothing";
    }
    // A key that has no toolbar menu gives null rather than an empty menu, so callers have to
    // check the result.
    EXPECT_EQ(menus->sharedToolbarMenu(QStringLiteral("ID_AXON_EDIT_CUT")), nullptr);
    // After its face the theme colour menu chooses the sets, tagged by their index.
    const RVContextMenu* theme = menus->sharedToolbarMenu(QStringLiteral("ID_RIBBON_DEFAULT_POPUP_THEME_COLOR"));
    const int sets = static_cast<int>(RVThemeColorImageManager::sharedManager().numberOfThemeColors());
    ASSERT_GT(sets, 0);
    for (int index = 0; index < sets; ++index) {
        // The face takes position 0, so set 0 is at position 1 and every tag is one less than its
        // position.
        EXPECT_EQ(ItemAt(*theme, index + 1)->tag(), index);
        EXPECT_EQ(ItemAt(*theme, index + 1)->menuAction(), RVMenuAction::SetThemeColor);
    }
}

TEST_F(RVSharedMenusTest, OnlyTheBoundaryMenuLeavesItsItemsAsTheyAre)
{
    // No window is open, so every command the other menus ask about is refused.
    RVContextMenu* boundary = menus->sharedToolbarMenu(QStringLiteral("ID_AXON_BOUNDARY_INSERT"));
    RVContextMenu* detail = menus->sharedToolbarMenu(QStringLiteral("ID_AXON_DETAIL_DETAIL"));
    // Emits the signal a menu sends just before it opens, without opening it. Called from the same
    // thread, the handlers have finished before the items are checked.
    QMetaObject::invokeMethod(boundary, "aboutToShow");
    QMetaObject::invokeMethod(detail, "aboutToShow");
    EXPECT_TRUE(ItemAt(*boundary, 1)->isEnabled());
    EXPECT_FALSE(ItemAt(*detail, 1)->isEnabled());
}

TEST_F(RVSharedMenusTest, ACopiedMenuKeepsItsKeysTitlesAndSubmenus)
{
    // The result has to be held in a variable, since the actions listed from it below belong to
    // the copied menu.
    const auto copied = menus->sharedTopicMenu().copy();
    const QList<QAction*> source = menus->sharedTopicMenu().actions();
    const QList<QAction*> copy = copied->actions();
    ASSERT_EQ(copy.size(), source.size());
    for (qsizetype i = 0; i < copy.size(); ++i) {
        SCOPED_TRACE(i);
        // The copy needs actions of its own; shared ones would let a change in one menu show in
        // the other.
        EXPECT_NE(copy[i], source[i]);
        EXPECT_EQ(copy[i]->isSeparator(), source[i]->isSeparator());
        EXPECT_EQ(copy[i]->text(), source[i]->text());
        // Keys are compared only where the source row is an RVMenuItem, because other actions have
        // none.
        if (auto* item = qobject_cast<RVMenuItem*>(source[i])) {
            EXPECT_EQ(qobject_cast<RVMenuItem*>(copy[i])->axonKey(), item->axonKey());
        }
    }
    // Submenus are copied as well, so the row at 12 must open a menu again with its items' keys in
    // place.
    ASSERT_NE(ItemAt(*copied, 12)->menu(), nullptr);
    EXPECT_EQ(ItemAt(*ItemAt(*copied, 12)->menu(), 1)->axonKey(), QStringLiteral("ID_AXON_INSERT_SUBTOPIC"));
}

TEST_F(RVSharedMenusTest, TheTabMenuIsBoundToTheTabsView)
{
    QWidget view;
    // The view is handed over with each request for the menu, and the menu reports it back as its
    // related view.
    EXPECT_EQ(menus->sharedTabbarMenu(&view).relatedView(), &view);
    EXPECT_EQ(ShapeOf(menus->sharedTabbarMenu(nullptr)).items, 4);
}

}  // namespace
