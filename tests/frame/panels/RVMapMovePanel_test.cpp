// Moving and copying a sheet with the map move panel over open maps on the real engine.
#include "frame/panels/RVMapMovePanel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>

#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "frame/RVFrameController.h"
#include "frame/RVTabviewItem.h"
#include "frame/window/RVSheetTabs.h"
#include "frame/window/RVTabBar.h"
#include "tests/app/support/AppWorld.h"

namespace {

QStringList Titles(const RVDocument& map)
{
    QStringList titles;
    for (const auto& sheet : map.sheets())
        titles.append(sheet->title());
    return titles;
}

// Each title is read through the tab's own sheet, not from the text the tab bar draws, so a list
// equal to Titles shows that the tabs hold the same sheets in the same order as the book.
QStringList Tabs(const RVDocument& map)
{
    QStringList titles;
    for (const auto& tab : map.frameController()->tabItems())
        titles.append(tab->sheet()->title());
    return titles;
}

class RVMapMovePanelTest : public testing::Test {
protected:
    // A fatal failure here skips the test body, so no test goes on to use a controller that did
    // not start.
    void SetUp() override { ASSERT_TRUE(world.started); }
    // Writes a book with the given sheets, then opens it through the controller. ASSERT macros
    // need a void function, so failures are only recorded here and the result may be null; callers
    // check it before use.
    RVDocument* Open(const QString& name, const QStringList& titles)
    {
        const QString path = world.PathOf(name + QStringLiteral(".qdm"));
        EXPECT_TRUE(AppWorld::MakeBook(path, titles));
        QString error;
        RVDocument* map = world.controller->openDocumentURL(path, error);
        EXPECT_NE(map, nullptr) << error.toStdString();
        return map;
    }
    // The frame controller keeps ownership of the tab. The index must exist, and since a move
    // reorders the tabs, look the tab up again for each move.
    static RVTabviewItem* Tab(RVDocument* map, int index)
    {
        return map->frameController()->tabItems()[static_cast<size_t>(index)].get();
    }
    // A map missing from the list gives maps.size(), which is also the index that asks for a new
    // map, so pass only a map that is open.
    static int IndexOf(const std::vector<RVDocument*>& maps, const RVDocument* map)
    {
        return static_cast<int>(std::find(maps.begin(), maps.end(), map) - maps.begin());
    }

    AppWorld world;
};

TEST_F(RVMapMovePanelTest, MovingWithinAMapPutsTheSheetBeforeTheChosenRow)
{
    RVDocument* map = Open(QStringLiteral("six"), {"A", "B", "C", "D", "E", "F"});
    ASSERT_NE(map, nullptr);
    const QString first = Titles(*map).front();
    const int self = IndexOf(RVMapMovePanel::sortedMaps(), map);
    struct Row {
        const char* name;
        int row;
        bool moved;
        int at;
    };
    // The rows run in turn on one map and follow sheet C. Rows 2 and 3 both name the place C
    // already has, so nothing moves. Row 5 is counted before C is taken out: C lands before F, and
    // the gap it leaves makes that index 4 (A B D E C F). Row 2 then restores the first order, and
    // row 0 gives C A B D E F.
    const Row rows[] = {
        {"before itself", 2, false, 2}, {"after itself", 3, false, 2}, {"row 5 of six", 5, true, 4},
        {"back to row 2", 2, true, 2},  {"to the front", 0, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // C stands at 2 except after the "row 5 of six" step, which left it at 4. The std::string
        // makes this compare the text rather than two pointers.
        const int from =
            row.name == std::string("to the front") ? 2 : (row.name == std::string("back to row 2") ? 4 : 2);
        // Taken before the move, so that the lookup afterwards shows where this same sheet object
        // went.
        RVSheet* sheet = map->sheets()[static_cast<size_t>(from)].get();
        EXPECT_EQ(RVMapMovePanel::carryOut(Tab(map, from), {self, row.row, false}), row.moved);
        EXPECT_EQ(map->indexFromSheet(sheet), row.at);
        EXPECT_EQ(Tabs(*map), Titles(*map)) << "the tabs follow the book";
    }
    EXPECT_EQ(map->sheets().size(), 6u);
    EXPECT_NE(Titles(*map).front(), first);
}

TEST_F(RVMapMovePanelTest, ACopyInTheSameMapTakesTheFirstFreeNumber)
{
    RVDocument* map = Open(QStringLiteral("numbered"), {"Plan", "Map 2", "Map 3"});
    ASSERT_NE(map, nullptr);
    const int self = IndexOf(RVMapMovePanel::sortedMaps(), map);
    // The copy goes before row 1, so it takes index 1 and the sheet it was made from shifts to 2.
    // Map 2 and Map 3 are taken, which leaves Map 4.
    ASSERT_TRUE(RVMapMovePanel::carryOut(Tab(map, 1), {self, 1, true}));
    EXPECT_EQ(map->sheets().size(), 4u);
    EXPECT_EQ(map->sheets()[1]->title(), QStringLiteral("Map 4"));
    // Looks the title up by book and sheet identifiers, so a title changed only in the document's
    // sheet object would fail here.
    EXPECT_EQ(AppWorld::SheetTitle(map->bookID(), map->sheets()[1]->identifier()), QStringLiteral("Map 4"));
    EXPECT_EQ(Tabs(*map), Titles(*map));
}

TEST_F(RVMapMovePanelTest, IntoAnotherMapACopyKeepsItsTitleAndAMoveTakesTheSourceTab)
{
    RVDocument* source = Open(QStringLiteral("source"), {"Plan", "Roads"});
    RVDocument* target = Open(QStringLiteral("target"), {"Only"});
    ASSERT_TRUE(source && target);
    // Worked out once both maps are open, because opening another map can shift the places in the
    // sorted list.
    const int into = IndexOf(RVMapMovePanel::sortedMaps(), target);
    // Row 1 is the end of a target with one sheet. Nothing there is called Roads yet, so the copy
    // keeps its title.
    ASSERT_TRUE(RVMapMovePanel::carryOut(Tab(source, 1), {into, 1, true}));
    EXPECT_EQ(Titles(*target).value(1), QStringLiteral("Roads"));
    EXPECT_EQ(source->sheets().size(), 2u);

    // The target now holds the copied Roads, so the moved sheet's title is only required to start
    // with that word. The target ends with three sheets: Only, the copy and the moved one.
    ASSERT_TRUE(RVMapMovePanel::carryOut(Tab(source, 1), {into, 0, false}));
    EXPECT_TRUE(Titles(*target).value(0).startsWith(QStringLiteral("Roads"))) << "the map keeps its titles apart";
    EXPECT_EQ(Titles(*target).size(), 3);
    EXPECT_EQ(Titles(*source).size(), 1);
    EXPECT_EQ(Tabs(*source), Titles(*source));
    EXPECT_FALSE(source->frameController()->sheetTabs().bar().tabsClosable()) << "one tab left";
}

TEST_F(RVMapMovePanelTest, TheNewMapComesFromTheThemeChooserAndACancelMovesNothing)
{
    RVDocument* source = Open(QStringLiteral("source"), {"Plan", "Roads"});
    ASSERT_NE(source, nullptr);
    // An index one past the last open map stands for a new map.
    const RVMapMovePanel::Choice intoNewMap{static_cast<int>(RVMapMovePanel::sortedMaps().size()), 0, false};

    const QStringList before = Titles(*source);

    // The key has to be set before carryOut, which returns only after the theme chooser has been
    // answered.
    world.dialogs.windowKeys = {Qt::Key_Escape};
    EXPECT_FALSE(RVMapMovePanel::carryOut(Tab(source, 1), intoNewMap));
    EXPECT_EQ(world.dialogs.windows, QStringList{QStringLiteral("Choose a Theme for the New Map")});
    EXPECT_EQ(world.controller->documents().size(), 1u);
    EXPECT_EQ(Titles(*source), before);
    EXPECT_EQ(Tabs(*source), before);

    world.dialogs.windowKeys = {Qt::Key_Return};
    ASSERT_TRUE(RVMapMovePanel::carryOut(Tab(source, 1), intoNewMap));
    ASSERT_EQ(world.controller->documents().size(), 2u);
    // The size check above must come first: without a second map, back() would be the source
    // itself.
    const RVDocument& made = *world.controller->documents().back();
    // The moved sheet is looked for at the end although the choice named row 0, and the new map's
    // other sheets are left unchecked.
    EXPECT_EQ(Titles(made).last(), QStringLiteral("Roads"));
    EXPECT_EQ(Tabs(made), Titles(made));
    EXPECT_EQ(Titles(*source), QStringList{before.first()}) << "moved, not copied";
}

// A map's only sheet can be copied, never moved out; a new map is offered after the open
// ones, with only the end row.
TEST_F(RVMapMovePanelTest, ThePanelOffersTheMapsAndForcesACopyOfAnOnlySheet)
{
    RVDocument* map = Open(QStringLiteral("alone"), {"Only"});
    ASSERT_NE(map, nullptr);
    RVMapMovePanel panel;
    world.dialogs.windowKeys = {Qt::Key_Escape};
    // Escape makes the call return false, but the panel object outlives its dialog, so its
    // controls can still be read below.
    EXPECT_FALSE(panel.modalWithWindow(nullptr, Tab(map, 0)));
    EXPECT_TRUE(panel.copyBox()->isChecked());
    EXPECT_FALSE(panel.copyBox()->isEnabled());
    EXPECT_EQ(panel.sheetTable()->count(), 2) << "the only sheet, then the end";
    EXPECT_EQ(map->sheets().size(), 1u) << "cancelled";
}

}  // namespace
