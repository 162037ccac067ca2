// The boundary section on a real map window: the grid of 19 shapes by edge style, the
// engine's type and shape turned into a grid index, a choice sent as its command, the
// refresh's own selection sending nothing, and the dash pop-up's items drawn on the line.
#include "frame/properties/boundary/RVBoundaryStyleProperty.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "frame/command/RVAxonTable.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

using Kind = RecordingPortal::Kind;

// The first test checks the plain mapping from the engine's type and shape to a grid index; the
// others run the section in a map window. There, choices are made through the grid's selection
// model, which the section turns into commands. Some tests answer from a recording portal to see
// exactly what is sent, others let the engine make a real boundary and read it back. The updating
// flag separates a selection shown by a refresh from one the user made.
TEST(RVBoundaryShapeTable, TypeAndShapeToGridIndex)
{
    struct Case {
        const char* name;
        uint64_t type;
        uint64_t shape;
        int index;
    };
    // Summaries run from shape 5 at index 15 to shape 8 at index 18. Pairs outside the table give
    // 0, which is also the index of the straight trumpet, so 0 alone does not prove a match.
    const Case cases[] = {
        {"trumpet straight", 1, 0, 0},    {"polygon waves", 2, 3, 10},  {"rectangle curved", 3, 4, 14},
        {"summary elbow", 4, 5, 15},      {"summary curve", 4, 8, 18},  {"no type", 0, 3, 0},
        {"outline past curved", 1, 5, 0}, {"summary shape 4", 4, 4, 0}, {"unknown type", 5, 6, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RVBoundaryStyleProperty::boundaryShapeFromType(c.type, c.shape), c.index) << c.name;
    EXPECT_STREQ(RVBoundaryStyleProperty::shapes()[10].key, "ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_WAVES");
    EXPECT_EQ(RVBoundaryStyleProperty::shapes()[15].axonID, 34226u);
}

class RVBoundaryStylePropertyTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        frame = world.controller->windowControllerFromID(view->windowID());
        // The section can be bound only once the base class has made the window and the frame has
        // been looked up by its ID.
        section.initilizeWithMainFrame(frame);
    }

    void Choose(int index) const
    {
        QListView* grid = section.shapeCollectionView();
        // ClearAndSelect replaces the old selection, so one index is selected at a time, and
        // choosing the index already selected changes nothing.
        grid->selectionModel()->select(grid->model()->index(index, 0), QItemSelectionModel::ClearAndSelect);
    }
    int Selected() const
    {
        const QModelIndexList rows = section.shapeCollectionView()->selectionModel()->selectedIndexes();
        // No selection and several selected cells both give -1, so a test expecting an index also
        // proves that it is the only one.
        return rows.size() == 1 ? rows.front().row() : -1;
    }

    RVFrameController* frame = nullptr;
    RVBoundaryStyleProperty section;
};

TEST_F(RVBoundaryStylePropertyTest, TheGridHoldsEveryShapeWithItsPicture)
{
    ASSERT_EQ(section.shapeList().size(), RVBoundaryStyleProperty::kShapeCount);
    for (int i = 0; i < RVBoundaryStyleProperty::kShapeCount; ++i) {
        const QVariantMap record = section.shapeList()[i].toMap();
        // The tag has to equal the position, since the table and the grid are both addressed by
        // the same index.
        EXPECT_EQ(record.value(QStringLiteral("SHAPE_KEY_TAG")).toInt(), i);
        EXPECT_FALSE(record.value(QStringLiteral("SHAPE_KEY_IMAGE")).value<QIcon>().isNull())
            << RVBoundaryStyleProperty::shapes()[i].key;
    }
}

TEST_F(RVBoundaryStylePropertyTest, EveryDashItemGivesTheBoundaryTheDashItsPictureDraws)
{
    ASSERT_TRUE(SelectOnly(alder));
    // A boundary is needed before its dash can be set; choosing a shape with a topic selected
    // makes one.
    Choose(10);
    PlvWaitUntil([&] { return PlvGetTopicSoma(alder, PLVCTRLID_BOUNDARY) != nullptr; });
    DrawingStops();
    auto* range = dynamic_cast<CPlvRange*>(marker->_GetRange());
    CPlvCtrl* boundary = PlvGetTopicSoma(alder, PLVCTRLID_BOUNDARY);
    ASSERT_TRUE(range && boundary);
    // The selection moves from the topic to its boundary, so that the dash items act on the
    // boundary's line.
    range->_CancelSelection();
    ASSERT_TRUE(range->_SelectBoundary(boundary));
    ExpectEachDashItemGivesItsPicturesDash(section.lineDashButton(), PLVAXON_BOUNDARY_DLG);
}

TEST_F(RVBoundaryStylePropertyTest, TheRefreshSelectsTheShapeAndSendsNothing)
{
    RecordingPortal portal;
    portal.filling = [](uint64_t id, uint64_t, void* record) {
        if (id == PLVFAST_BOUNDARY_INFO)
            *static_cast<PLVBOUNDARYINFO*>(record) = {2, 3};
    };
    section.updateUI();
    // Type 2 with shape 3 is index 10 in the table, so the selection must come from the portal's
    // answer.
    EXPECT_EQ(Selected(), 10);
    EXPECT_TRUE(portal.CallsOf(Kind::Command).empty()) << "showing the current shape sends no command";
    EXPECT_FALSE(section.isUpdating());

    // The counterpart to the silence above: the same kind of selection change, made outside a
    // refresh, sends one command, 34226 for index 15.
    Choose(15);
    const auto sent = portal.CallsOf(Kind::Command);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 34226u);
}

TEST_F(RVBoundaryStylePropertyTest, AChosenShapeComesBackFromTheEngine)
{
    ASSERT_TRUE(SelectOnly(alder));
    Choose(10);
    PlvWaitUntil([&] { return PlvGetTopicSoma(alder, PLVCTRLID_BOUNDARY) != nullptr; });
    DrawingStops();
    auto* range = dynamic_cast<CPlvRange*>(marker->_GetRange());
    CPlvCtrl* boundary = PlvGetTopicSoma(alder, PLVCTRLID_BOUNDARY);
    ASSERT_TRUE(range && boundary) << "a shape chosen for a topic gives it a boundary";
    range->_CancelSelection();
    ASSERT_TRUE(range->_SelectBoundary(boundary));
    // The boundary starts at 10, so each step changes the shape: 10 to 14, 10, 4 and 14 again.
    for (const int index : {14, 10, 4, 14}) {
        SCOPED_TRACE(index);
        Choose(index);
        // The boundary drawn anew in its shape.
        DrawingStops();
        // The grid is moved to 0 with the flag set, so no command goes out. Without this the
        // selection would still be the one just chosen, and the check would pass even if the
        // refresh read nothing.
        section.setIsUpdating(true);
        Choose(0);
        section.setIsUpdating(false);
        section.updateUI();
        EXPECT_EQ(Selected(), index);
    }
}

}  // namespace
