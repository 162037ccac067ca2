// The map window's toolbar on a real window: its items bound to the window's command
// table, the boundary item's own menu with the shape list second, the items that need a
// selection following the engine, the two sizes, and a click running its command.
#include "frame/window/RVToolbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include "app/application/RVSharedMenus.h"
#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "app/document/RVUndoManager.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/menu/RVWideIconMenuStyle.h"
#include "frame/popups/RVPopover.h"
#include "frame/popups/RVSomaPopHyperlink.h"
#include "frame/popups/RVSomaPopNote.h"
#include "frame/properties/boundary/RVBoundaryListView.h"
#include "frame/properties/colour/RVThemeColorImageManager.h"
#include "frame/properties/panel/RVCollectionViewController.h"
#include "frame/window/RVToolbarItem.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// These keys double as command names and string-table names: the toolbar finds an item by its key,
// and the item's label is compared with the string looked up under the same key.
const QString kBoundary = QStringLiteral("ID_AXON_BOUNDARY_INSERT");
const QString kSubtopic = QStringLiteral("ID_AXON_INSERT_SUBTOPIC");
const QString kThemeColor = QStringLiteral("ID_RIBBON_DEFAULT_POPUP_THEME_COLOR");
// The list is shared by two tests: the items on it must be on a new window's toolbar, and they
// must go disabled when the engine reports no selection. A key added here is held to both.
const QStringList kSelectionKeys{kBoundary, QStringLiteral("ID_AXON_ATTACHMENT_INSERT_RIBBON"),
                                 QStringLiteral("ID_AXON_NOTE_REPLACE_TEXT"),
                                 QStringLiteral("ID_AXON_FRAME_UPDATE_HYPERLINK")};

// Builds on the map window fixture, whose view leads to the window and so to its toolbar. Item()
// gives a test an item to work on whether or not the toolbar starts with it; a test about an
// item's presence has to call itemForItemIdentifier itself.
class RVToolbarTest : public MapWindowTest {
protected:
    // The toolbar is searched for from the view's window on each call, and the result is
    // dereferenced unchecked, so the window must already have its toolbar as a descendant.
    RVToolbar& Toolbar() const { return *view->window()->findChild<RVToolbar*>(); }
    RVToolbarItem& Item(const QString& key) const
    {
        // The lookup comes first so that repeated calls with one key reach the same item. Only a
        // missing key is inserted, and that insertion changes the toolbar for the rest of the
        // test.
        RVToolbarItem* item = Toolbar().itemForItemIdentifier(key);
        if (item == nullptr)
            item = Toolbar().insertItemWithItemIdentifier(key);
        return *item;
    }
};

TEST_F(RVToolbarTest, TheBoundaryItemHasItsOwnMenuWithTheShapeListSecond)
{
    RVToolbarItem& item = Item(kBoundary);
    EXPECT_EQ(&item, Toolbar().itemForItemIdentifier(kBoundary)) << "the window starts with it";
    EXPECT_EQ(item.tag(), 33080);
    QMenu* menu = item.itemMenu();
    ASSERT_NE(menu, nullptr);
    // The item must own a menu apart from the shared one, because the list widget put into it
    // belongs to this item alone.
    EXPECT_NE(menu, world.controller->sharedMenus()->sharedToolbarMenu(kBoundary)) << "a copy of the shared menu";
    EXPECT_EQ(item.view()->menu(), menu);
    ASSERT_GE(menu->actions().size(), 2);
    // Action 0 stands for the button's face and stays in the menu hidden and without text, so the
    // entries a person sees start at index 1. The theme colour test counts with the same offset.
    EXPECT_FALSE(menu->actions()[0]->isVisible()) << "the face shows nothing";
    EXPECT_TRUE(menu->actions()[0]->text().isEmpty());
    auto* holder = qobject_cast<QWidgetAction*>(menu->actions()[1]);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->defaultWidget(), item.boundaryList());
    const QSize list = item.boundaryList()->size();
    EXPECT_GT(list.width(), 0);
    // Both rectangles start at the origin, so containment compares width and height in one check:
    // a menu that is wide enough but too short fails as well.
    EXPECT_TRUE(QRect(QPoint(), menu->sizeHint()).contains(QRect(QPoint(), list)))
        << "the menu has room for the whole list, which a menu sizes by its hints";
    // A plain lookup of an unknown key returns null and inserts nothing, which is what Item()
    // relies on to decide whether to insert.
    EXPECT_EQ(Toolbar().itemForItemIdentifier(QStringLiteral("ID_NOT_ON_THE_TOOLBAR")), nullptr);
}

TEST_F(RVToolbarTest, AShapeChosenInTheItemsListMakesTheSelectedTopicsBoundary)
{
    // The selection comes before the choice, since the boundary command acts on the selected
    // topic.
    ASSERT_TRUE(SelectOnly(alder));
    // The grid is chosen from as a click would; the offscreen platform shows no widget
    // inside a popped-up menu.
    QListView* grid = Item(kBoundary).boundaryList()->shapesView()->collectionView();
    // The row is the key's position in shapeKeys(), so the grid's model must list the shapes in
    // that order. A key not in the list gives -1, hence an invalid index, and nothing would be
    // selected.
    const int row =
        static_cast<int>(RVBoundaryListView::shapeKeys().indexOf("ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_WAVES"));
    grid->selectionModel()->select(grid->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    // The wait gives the command time to reach the topic; the expectation after it is what decides
    // the test.
    PlvWaitUntil([&] { return PlvGetTopicSoma(alder, PLVCTRLID_BOUNDARY) != nullptr; });
    EXPECT_NE(PlvGetTopicSoma(alder, PLVCTRLID_BOUNDARY), nullptr);
}

TEST_F(RVToolbarTest, TheBoundaryItemIsEnabledForASelectedTopicAndAnUnknownKeyAlways)
{
    // The key names no command, so Item() has to insert it, and the new item carries tag 0 where
    // the boundary item carries its command number.
    RVToolbarItem& unknown = Item(QStringLiteral("ID_NOT_A_COMMAND"));
    EXPECT_EQ(unknown.tag(), 0);
    EXPECT_TRUE(unknown.isEnabled()) << "an item without a command is always enabled";
    ASSERT_TRUE(SelectOnly(alder));
    // Enabled states are refreshed by validation, so it runs after the selection. The item and its
    // button each hold a state, and both are checked because a person clicks the button.
    Toolbar().validateVisibleItems();
    EXPECT_TRUE(Item(kBoundary).isEnabled());
    EXPECT_TRUE(Item(kBoundary).view()->isEnabled());
}

// Every item of a new window shows its command's picture with the command's name under it.
TEST_F(RVToolbarTest, EveryItemShowsItsPictureAndItsName)
{
    // The lower bound keeps the loop from passing on a toolbar that came up empty or half filled.
    ASSERT_GE(Toolbar().toolbarItems().size(), 12u);
    for (RVToolbarItem* item : Toolbar().toolbarItems()) {
        SCOPED_TRACE(item->itemIdentifier().toStdString());
        const QIcon picture = item->view()->icon();
        // An icon built without a picture has no available sizes, so this tells a missing picture
        // from a real one before the pixmap is asked for.
        EXPECT_FALSE(picture.availableSizes().isEmpty()) << "a picture of its own";
        EXPECT_FALSE(picture.pixmap(RVToolbarItem::kPictureSide).isNull());
        ASSERT_NE(item->label(), nullptr);
        EXPECT_FALSE(item->label()->text().isEmpty());
        // The expected text comes from the string table by the item's key and not from a literal,
        // so the check holds in whichever language the strings are loaded.
        EXPECT_EQ(item->label()->text(), RVLocalAxonResString(item->itemIdentifier()));
    }
}

// The note, attachment and hyperlink items are on every window's toolbar.
TEST_F(RVToolbarTest, TheItemPopUpItemsAreOnTheToolbar)
{
    // The lookup is made directly and not through Item(), which would insert a missing item and
    // hide its absence.
    for (const QString& key : kSelectionKeys)
        EXPECT_NE(Toolbar().itemForItemIdentifier(key), nullptr) << key.toStdString();
}

// A topic without a note or hyperlink refuses its read; the item's pop-up still opens,
// on one made empty for it, as the menu item's does.
TEST_F(RVToolbarTest, AClickOnAnItemPopUpItemOpensItsPopUpForATopicWithoutTheItem)
{
    using IsContent = bool (*)(QWidget*);
    // Each case pairs an item's key with a test on the class of the pop-up's content, so a pop-up
    // of the wrong kind does not count. The lambdas capture nothing, which lets them convert to
    // plain function pointers.
    const struct {
        const char* key;
        IsContent isContent;
    } cases[] = {
        {"ID_AXON_NOTE_REPLACE_TEXT", [](QWidget* w) { return qobject_cast<RVSomaPopNote*>(w) != nullptr; }},
        {"ID_AXON_FRAME_UPDATE_HYPERLINK", [](QWidget* w) { return qobject_cast<RVSomaPopHyperlink*>(w) != nullptr; }},
    };
    for (const auto& c : cases) {
        const char* key = c.key;
        const IsContent isContent = c.isContent;
        SCOPED_TRACE(key);
        ASSERT_TRUE(SelectOnly(alder));
        RVToolbarItem& item = Item(QString::fromLatin1(key));
        // The button's state is read after a fresh validation on each pass, because a state
        // computed before the engine took in the selection would otherwise stay as it was.
        PlvWaitUntil([&] {
            item.validate();
            return item.view()->isEnabled();
        });
        item.validate();
        ASSERT_TRUE(item.view()->isEnabled());

        // Qt gives a disabled widget no mouse clicks, so the enabled state is asserted first;
        // without that, a failure here would look like a pop-up that did not open.
        QTest::mouseClick(item.view(), Qt::LeftButton);

        RVPopover* shown = nullptr;
        // The pop-up is a window of its own, so it is looked for among the application's top-level
        // widgets and not below the toolbar. It counts once it is shown and its content is of the
        // expected class; the search gives up after five seconds.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* popover = qobject_cast<RVPopover*>(widget);
                        popover && popover->isShown() && isContent(popover->contentView()))
                        shown = popover;
                return shown != nullptr;
            },
            5000));
        // Closing may delete the pop-up, so a guarded pointer is used, which turns null on
        // deletion. The wait accepts either outcome, gone or hidden, and keeps the first case's
        // pop-up from lying over the second case.
        const QPointer<RVPopover> closing(shown);
        if (closing != nullptr)
            closing->close();
        PlvWaitUntil([&] { return closing == nullptr || !closing->isShown(); });
    }
}

TEST_F(RVToolbarTest, AClickOnAPlainItemRunsItsCommandOnTheSelection)
{
    ASSERT_TRUE(SelectOnly(alder));
    // The count is taken before the click so that the test can ask for exactly one more child; a
    // command run twice would give two.
    const int64_t before = alder->_GetChildNeuronCount();
    QTest::mouseClick(Item(kSubtopic).view(), Qt::LeftButton);
    PlvWaitUntil([&] { return alder->_GetChildNeuronCount() == before + 1; });
    EXPECT_EQ(alder->_GetChildNeuronCount(), before + 1);
}

// The theme colour item's menu lists the engine's theme colour sets after its face, each
// with its strip of colours, shown at full width, and its name; choosing one gives the
// map that set as one undo step, and the check mark follows the map's set.
TEST_F(RVToolbarTest, TheThemeColourMenuListsEverySetAndChoosingOneGivesItToTheMap)
{
    RVThemeColorImageManager& themes = RVThemeColorImageManager::sharedManager();
    const int64_t count = themes.numberOfThemeColors();
    ASSERT_GE(count, 2);
    QMenu* menu = Item(kThemeColor).itemMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    // One action for the face and one for each set: with 10 sets the menu has 11 actions, and set
    // 3 is action 4. The index + 1 below follows from this.
    ASSERT_EQ(items.size(), count + 1);
    EXPECT_FALSE(items[0]->isVisible()) << "the face";
    const QSize strip(RVThemeColorImageManager::kImageWidth, RVThemeColorImageManager::kImageHeight);
    for (int64_t index = 0; index < count; ++index) {
        SCOPED_TRACE(index);
        auto* item = qobject_cast<RVMenuItem*>(items[index + 1]);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isVisible());
        // The tag carries the set's index without the face's offset, so it can be handed to the
        // engine as it is.
        EXPECT_EQ(item->tag(), index);
        EXPECT_EQ(item->text(), themes.themeColorTitleAtIndex(index));
        EXPECT_FALSE(item->text().isEmpty());
        ASSERT_FALSE(item->icon().availableSizes().isEmpty());
        EXPECT_EQ(item->icon().availableSizes().front(), strip);
        // The geometry is the room the menu's style gives the row. It must hold the strip at full
        // height and, side by side, the strip and the name; a style that scales icons to the usual
        // small size would fail here.
        const QRect row = menu->actionGeometry(item);
        EXPECT_GE(row.height(), strip.height()) << "the strip is not squeezed";
        EXPECT_GT(row.width(), strip.width() + menu->fontMetrics().horizontalAdvance(item->text()));
    }

    const auto shown = [&] {
        // The index starts at -1, which no set has, so a query that writes nothing cannot be taken
        // for set 0.
        int32_t index = -1;
        PortalManager::onFastCall(PLVFAST_THEME_COLOR_INDEX, view->windowID(), 0, &index);
        return index;
    };
    const int32_t before = shown();
    // Set 1 is chosen unless the map already has it, and then set 2, so the choice is a real
    // change and undo has a different index to go back to.
    const int32_t chosen = before == 1 ? 2 : 1;
    // The menu is not popped up here, so its signals are sent by hand: the one before showing
    // brings the items up to date, and the one after hiding closes the round as a real opening
    // would.
    Q_EMIT menu->aboutToShow();
    ASSERT_TRUE(items[chosen + 1]->isEnabled());
    items[chosen + 1]->trigger();
    Q_EMIT menu->aboutToHide();
    EXPECT_EQ(shown(), chosen);
    Q_EMIT menu->aboutToShow();
    // The loop covers every set, so a check left behind on the former set fails as well as one
    // missing on the new set.
    for (int64_t index = 0; index < count; ++index)
        EXPECT_EQ(items[index + 1]->isChecked(), index == chosen) << index;
    EXPECT_FALSE(items[chosen + 1]->icon().isNull()) << "the check mark keeps the strip";
    // The check shows in the column before the strip of the chosen set alone.
    const QImage drawn = menu->grab().toImage();
    // Cuts the left end of a set's row out of the drawn menu, as wide as the check column and as
    // high as the row, so the strips and names, which differ anyway, stay out of the comparison.
    const auto checkColumn = [&](int64_t index) {
        const QRect row = menu->actionGeometry(items[index + 1]);
        return drawn.copy(QRect(row.topLeft(), QSize(RVWideIconMenuStyle::kCheckColumn, row.height())));
    };
    const int64_t other = chosen == 1 ? 2 : 1;
    EXPECT_NE(checkColumn(chosen), checkColumn(other)) << "the chosen set shows its check";
    Q_EMIT menu->aboutToHide();

    RVUndoManager* history = view->frameController()->documentX()->undoManager();
    ASSERT_NE(history, nullptr);
    // A single undo must bring back the former index. Had the choice been recorded as several
    // steps, one undo would leave the map somewhere between.
    history->undo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == before; }, kPatienceMillis)) << "one undo step";
    history->redo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == chosen; }, kPatienceMillis));
}

// An item with a menu is ten pixels larger each way than a plain one in both modes: 42 against 32
// when small, 50 against 40 when regular. The mode also outlives the toolbar it was set on.
TEST_F(RVToolbarTest, TheSizeModeResizesEveryItemAtOnceAndIsKept)
{
    struct Case {
        RVToolbar::SizeMode mode;
        int withMenu;
        int plain;
    };
    for (const Case& row : {Case{RVToolbar::SizeMode::Small, 42, 32}, Case{RVToolbar::SizeMode::Regular, 50, 40}}) {
        SCOPED_TRACE(row.withMenu);
        Toolbar().setSizeMode(row.mode);
        EXPECT_EQ(Item(kBoundary).view()->size(), QSize(row.withMenu, row.withMenu));
        EXPECT_EQ(Item(kSubtopic).view()->size(), QSize(row.plain, row.plain));
        // The maximum size must follow the mode too, or a layout could stretch the button past its
        // size.
        EXPECT_EQ(Item(kSubtopic).view()->maximumSize(), QSize(row.plain, row.plain));
    }
    // The loop ends in the regular mode, so the small one is set again before the second window
    // opens. Its toolbar is given no mode here and must have picked it up.
    Toolbar().setSizeMode(RVToolbar::SizeMode::Small);
    RVDocument* second = world.controller->newDocument();
    ASSERT_NE(second, nullptr);
    RVToolbar* next = second->frameController()->toolbarX();
    EXPECT_EQ(next->sizeMode(), RVToolbar::SizeMode::Small) << "a new window takes the chosen size";
    EXPECT_EQ(next->itemForItemIdentifier(kBoundary)->view()->size(), QSize(42, 42));
}

// The selection gate over the recording portal: the engine's modes decide before the
// command state is asked.
class RVToolbarGateTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        RVDocument* document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        toolbar = document->frameController()->toolbarX();
        // The portal is made after the document is open, so the document is built before any
        // recorded answers exist.
        portal = std::make_unique<RecordingPortal>();
        // The hook reads the fixture's members at the time of each query, so a test changes what
        // the engine reports by assigning editMode or commandEnabled. Queries with other ids are
        // left unfilled.
        portal->filling = [this](uint64_t id, uint64_t, void* record) {
            if (id == PLVFAST_MODES)
                static_cast<PLVMODES*>(record)->editMode = editMode;
            if (id == PLVFAST_AXON_STATE) {
                static_cast<PLVAXONSTATE*>(record)->enable = commandEnabled ? 1 : 0;
                static_cast<PLVAXONSTATE*>(record)->result = 0;
            }
        };
    }

    AppWorld world;
    RVToolbar* toolbar = nullptr;
    // Declared after the world, so it is destroyed before it.
    std::unique_ptr<RecordingPortal> portal;
    uint32_t editMode = 0;
    bool commandEnabled = true;
};

TEST_F(RVToolbarGateTest, TheEnginesModesComeBeforeTheCommandState)
{
    struct Case {
        const char* name;
        int64_t modesAnswer;
        uint32_t editMode;
        bool commandEnabled;
        bool enabled;
    };
    // With the command allowed, mode 0 disables the items while 1 and 2 enable them; a refused
    // command disables them even in mode 1. The last row differs from the second in the modes
    // answer alone. That answer is a positive number once widened to 64 bits (2147500037), so a
    // test for a negative value would miss the refusal.
    const Case cases[] = {
        {"nothing selected, the command allowed", 0, 0, true, false},
        {"a topic selected, the command allowed", 0, 1, true, true},
        {"a topic selected, the command refused", 0, 1, false, false},
        {"text edited, the command allowed", 0, 2, true, true},
        {"the modes query refused", static_cast<int64_t>(0x80004005), 1, true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The answers are set before any item validates, since validate() asks the engine anew and
        // keeps the outcome in the item.
        portal->fastAnswers[PLVFAST_MODES] = row.modesAnswer;
        editMode = row.editMode;
        commandEnabled = row.commandEnabled;
        for (const QString& key : kSelectionKeys) {
            RVToolbarItem* item = toolbar->itemForItemIdentifier(key);
            if (item == nullptr)
                item = toolbar->insertItemWithItemIdentifier(key);
            item->validate();
            EXPECT_EQ(item->isEnabled(), row.enabled) << key.toStdString();
        }
        // The subtopic item is not among the selection keys and stays enabled in every row, even
        // where nothing is selected or the command state says no.
        toolbar->itemForItemIdentifier(kSubtopic)->validate();
        EXPECT_TRUE(toolbar->itemForItemIdentifier(kSubtopic)->isEnabled());
    }
}

TEST_F(RVToolbarGateTest, TheWindowsRefreshValidatesTheToolbar)
{
    RVToolbarItem* boundary = toolbar->itemForItemIdentifier(kBoundary);
    // Validated once with nothing selected, so the item is known to be disabled; otherwise the
    // wait below could succeed on a state left from opening the window.
    toolbar->validateVisibleItems();
    ASSERT_FALSE(boundary->isEnabled()) << "nothing edited";
    editMode = 1;
    // The test does not validate after changing the mode, so the items can turn enabled only if
    // the window's refresh reaches the toolbar.
    toolbar->frameController()->updateUI_();
    PlvWaitUntil([&] { return boundary->isEnabled() && boundary->view()->isEnabled(); });
    EXPECT_TRUE(boundary->isEnabled());
    EXPECT_TRUE(boundary->view()->isEnabled());
}

}  // namespace
