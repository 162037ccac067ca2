// The boundary toolbar menu on a real map window over the recording portal: its grid of
// 19 shapes five to a row, the current shape marked as the menu opens without a command,
// a chosen shape run once and the menu closed (also after the grid was filled again), and
// the delete control; and the same menu driving the real engine's boundary.
#include "frame/properties/boundary/RVBoundaryListView.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/document/RVDocument.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/command/RVAxonTable.h"
#include "frame/properties/panel/RVCollectionViewController.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

using BoundaryCallKind = RecordingPortal::Kind;

// The fixture puts the boundary list beside a real document while a recording portal answers in
// the engine's place. Tests set current and deletable, then call Open, and the list asks the
// portal for both as the menu appears. What the list made of the answers is read with Marked and
// the delete button, and what it sent with SentCommands. The answers are looked up at the time of
// each call, so a field has to be set before the step that should see it.
class RVBoundaryListViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        RVDocument* document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        // Kept so that tests can check that queries and commands name this sheet view's window and
        // not another.
        windowID = document->frameController()->activeSheetView()->windowID();
        // The portal is made after the document, so calls made while the document opens are not in
        // its record.
        portal = std::make_unique<RecordingPortal>();
        portal->filling = [this](uint64_t id, uint64_t, void* record) {
            // The call's id decides which structure the untyped record points to, so each cast
            // stays under its own id.
            if (id == PLVFAST_BOUNDARY_INFO)
                *static_cast<PLVBOUNDARYINFO*>(record) = current;
            if (id == PLVFAST_AXON_STATE) {
                static_cast<PLVAXONSTATE*>(record)->enable = deletable ? 1 : 0;
                static_cast<PLVAXONSTATE*>(record)->result = 0;
            }
        };
        // The list is shown on its own: the offscreen platform does not show a widget
        // inside a popped-up menu.
        menu.addAction(QStringLiteral("host"));
        list = std::make_unique<RVBoundaryListView>();
        // The list needs its menu before the first popup, since opening that menu is what makes it
        // read the current shape, and a choice closes it.
        list->setMenuDelegate(&menu);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }

    void Open()
    {
        menu.popup(QPoint(50, 50));
        // popup returns at once, so the menu is waited for. A failed assertion here leaves only
        // this helper, and the calling test goes on.
        PlvWaitUntil([&] { return menu.isVisible(); });
        ASSERT_TRUE(menu.isVisible());
    }
    QListView* Grid() const { return list->shapesView()->collectionView(); }
    QString Marked() const
    {
        const int row = list->shapesView()->selectionIndex();
        // With no row selected the index is negative and the answer a null string, which compares
        // equal to the empty "marked" text in the tests.
        return row < 0 ? QString() : list->shapesView()->keyAt(row);
    }
    std::vector<uint64_t> SentCommands() const
    {
        std::vector<uint64_t> ids;
        // Commands are kept in the order sent and repeats are not dropped, so comparing with a
        // one-element vector also proves that a command ran just once.
        for (const auto& call : portal->CallsOf(BoundaryCallKind::Command))
            ids.push_back(call.id);
        return ids;
    }

    // Members are destroyed from the last to the first: the list goes before the menu it points
    // to, and the application world goes last.
    AppWorld world;
    uint64_t windowID = 0;
    std::unique_ptr<RecordingPortal> portal;
    PLVBOUNDARYINFO current{};
    bool deletable = true;
    QMenu menu;
    std::unique_ptr<RVBoundaryListView> list;
};

TEST_F(RVBoundaryListViewTest, TheGridHoldsTheNineteenShapesFiveToARow)
{
    const RVCollectionViewController& shapes = *list->shapesView();
    ASSERT_EQ(shapes.count(), 19);
    const QSize item = RVCollectionViewController::itemSize();
    // Nineteen shapes at five to a row need four rows, the last holding four. The frame is added
    // because the list's size includes it.
    EXPECT_EQ(list->size(), QSize(item.width() * 5, item.height() * 4) + shapes.frameSize());
    EXPECT_EQ(shapes.deleteButton()->text(), QStringLiteral("Boundary Delete"));
    Open();
    const QStringList keys = RVBoundaryListView::shapeKeys();
    for (int row = 0; row < 19; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(shapes.keyAt(row), keys[row]);
        EXPECT_FALSE(Grid()->model()->index(row, 0).data(Qt::ToolTipRole).toString().isEmpty());
        const QRect cell = Grid()->visualRect(Grid()->model()->index(row, 0));
        EXPECT_TRUE(QRect(QPoint(item.width() * (row % 5), item.height() * (row / 5)), item).contains(cell.center()))
            << cell.x() << "," << cell.y();
    }
}

TEST_F(RVBoundaryListViewTest, OpeningMarksTheCurrentShapeAndRunsNothing)
{
    struct Case {
        const char* name;
        // The first number is the boundary's type and the second its shape, as in {4, 8} for a
        // summary of shape 8.
        PLVBOUNDARYINFO engine;
        const char* marked;
    };
    const Case cases[] = {
        {"no boundary selected", {0, 0}, ""},
        {"a summary of shape 8", {4, 8}, "ID_AXON_BOUNDARY_SUMMARY_CURVE"},
        {"a polygon with waves", {2, 3}, "ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_WAVES"},
        {"the first outline", {1, 0}, "ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_STRAIGHT"},
        {"a shape without a key", {4, 2}, ""},
        {"an unknown type", {9, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current = c.engine;
        // Turned over on each round, so a button state left from the previous opening would not
        // match.
        deletable = !deletable;
        Open();
        EXPECT_EQ(Marked(), QString::fromLatin1(c.marked));
        EXPECT_EQ(list->shapesView()->deleteButton()->isEnabled(), deletable);
        // The menu has to be closed before the next round, or popup would not open it anew and the
        // new answers would not be read.
        menu.hide();
    }
    // Checked after all six openings: marking a row must not pass for a choice, or merely opening
    // the menu would change the map.
    EXPECT_TRUE(SentCommands().empty());
    const auto asked = portal->CallsOf(BoundaryCallKind::FastCall);
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [this](const RecordingPortal::Call& call) {
        return call.id == PLVFAST_BOUNDARY_INFO && call.windowID == windowID;
    })) << "the current boundary is asked of the active sheet view";
}

TEST_F(RVBoundaryListViewTest, AClickRunsTheShapeOnceAndClosesTheMenu)
{
    // The grid is filled a second time before the click. Were the click handling connected again
    // with each filling, the command would be sent twice.
    list->shapesView()->setShapeContents(RVBoundaryListView::shapeKeys());
    current = {1, 0};
    Open();
    // Row 6 is the second cell of the second line. The marked shape is row 0, so the click really
    // changes the selection.
    const QRect cell = Grid()->visualRect(Grid()->model()->index(6, 0));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(SentCommands(), std::vector<uint64_t>{34261}) << "polygon and zigzag, once";
    EXPECT_EQ(portal->CallsOf(BoundaryCallKind::Command).front().windowID, windowID);
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(RVBoundaryListViewTest, DeletingRunsTheCommandReadsItsStateAgainAndCloses)
{
    Open();
    ASSERT_TRUE(list->shapesView()->deleteButton()->isEnabled());
    portal->commandAnswers[33081] = 0;
    // Changed only after the menu has read its state, so the button can turn disabled below only
    // if the state is asked for again after the command.
    deletable = false;
    list->shapesView()->deleteButton()->click();
    EXPECT_EQ(SentCommands(), std::vector<uint64_t>{33081});
    EXPECT_FALSE(list->shapesView()->deleteButton()->isEnabled());
    EXPECT_FALSE(menu.isVisible());
}

}  // namespace

namespace {

// The same menu over the real engine, on a boundary round a main topic.
class BoundaryListEngineTest : public MapWindowTest {
protected:
    // The base class has to set up first, since it makes the window, topics and marker that the
    // test uses. No recording portal is put in, so choices reach the engine.
    void SetUp() override
    {
        MapWindowTest::SetUp();
        menu.addAction(QStringLiteral("host"));
        list = std::make_unique<RVBoundaryListView>();
        list->setMenuDelegate(&menu);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    QString OpenAndRead()
    {
        menu.popup(QPoint(50, 50));
        PlvWaitUntil([&] { return menu.isVisible(); });
        // The mark is read while the menu is still open, then the menu is closed so that the next
        // call opens it afresh.
        const int row = list->shapesView()->selectionIndex();
        menu.hide();
        return row < 0 ? QString() : list->shapesView()->keyAt(row);
    }
    void Choose(const QString& key) const
    {
        QListView* grid = list->shapesView()->collectionView();
        // The position in shapeKeys serves as the grid row, so the key must be one of that list;
        // an unknown one gives -1 and no cell to click.
        const int row = static_cast<int>(RVBoundaryListView::shapeKeys().indexOf(key));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
        // The checks that follow a choice read the engine's state, so queued calls are let through
        // first.
        PlvWaitQueuedCalls();
    }

    QMenu menu;
    std::unique_ptr<RVBoundaryListView> list;
};

TEST_F(BoundaryListEngineTest, TheMenuFollowsTheEnginesBoundaryThroughChoicesAndADelete)
{
    ASSERT_TRUE(SelectOnly(alder));
    EXPECT_EQ(OpenAndRead(), QString()) << "a topic selected, no boundary";

    const QString waves = QStringLiteral("ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_WAVES");
    // The menu is opened directly, because OpenAndRead would close it again and the check after
    // the choice could not show who closed it.
    menu.popup(QPoint(50, 50));
    Choose(waves);
    EXPECT_FALSE(menu.isVisible());
    CPlvCtrl* boundary = PlvGetTopicSoma(alder, PLVCTRLID_BOUNDARY);
    ASSERT_NE(boundary, nullptr) << "the chosen shape made the topic's boundary";

    auto* range = dynamic_cast<CPlvRange*>(marker->_GetRange());
    ASSERT_NE(range, nullptr);
    // The topic is still selected from the start. Its selection is dropped first, so that the
    // boundary alone is what the menu reports and changes.
    range->_CancelSelection();
    ASSERT_TRUE(range->_SelectBoundary(boundary));
    EXPECT_EQ(OpenAndRead(), waves) << "the selected boundary's shape is marked";
    EXPECT_TRUE(list->shapesView()->deleteButton()->isEnabled());

    const QString arc = QStringLiteral("ID_AXON_BOUNDARY_SUMMARY_ARC");
    // The menu is closed at this point, but the grid is shown on its own and still takes the
    // click.
    Choose(arc);
    EXPECT_EQ(OpenAndRead(), arc) << "the selected boundary took the new shape";

    menu.popup(QPoint(50, 50));
    list->shapesView()->deleteButton()->click();
    // Waits for both effects, as the menu may close before the boundary is gone. The two
    // expectations after it tell which one failed if the wait runs out.
    PlvWaitUntil([&] { return !menu.isVisible() && PlvGetTopicSoma(alder, PLVCTRLID_BOUNDARY) == nullptr; });
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(PlvGetTopicSoma(alder, PLVCTRLID_BOUNDARY), nullptr) << "the boundary is gone";
    EXPECT_EQ(OpenAndRead(), QString());
    EXPECT_FALSE(list->shapesView()->deleteButton()->isEnabled());
}

}  // namespace
