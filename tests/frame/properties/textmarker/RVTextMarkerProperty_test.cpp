// The text-marker part of the element section on a real map window: the sheet's
// text-marker groups in an outline, markers made, renamed, ticked and deleted through the
// engine, and the task resources' group handled as the task's.
#include "frame/properties/textmarker/RVTextMarkerProperty.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "frame/properties/task/RVTaskInfoProperty.h"
#include "frame/properties/task/RVTaskResourceModel.h"
#include "frame/properties/textmarker/RVTextMarkerOutlineView.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

using Node = RVTextMarkerModel::Node;

// Drives the text-marker section against a real window and reads the results back from its model.
// SetUp binds the section to the window's frame and selects one topic, so every marker made or
// ticked acts on that topic. AddGroup and AddMarker use the section's own add and name-edit calls,
// in the order a user would. A Node is only a position, a group index and a marker index with -1
// for the group row itself, so tests keep a guid where a row must be found again. Tests that need
// an open name editor or real cell geometry show the section first.
class RVTextMarkerPropertyTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the world and view used below come from it.
        MapWindowTest::SetUp();
        frame = world.controller->windowControllerFromID(view->windowID());
        section.initilizeWithMainFrame(frame);
        ASSERT_TRUE(SelectOnly(alder));
        section.updateUI();
    }

    // Gives the section's live model, not a copy, so each call sees the latest state; indexes
    // taken from it earlier may no longer fit.
    RVTextMarkerModel& Model() const { return section.textMarkers(); }
    // A user group named Tags, selected.
    int AddGroup()
    {
        // The new row is added last and stands for a group only once it is named, so the name edit
        // below is part of making it.
        section.addTextMarkerGroup();
        const int group = Model().rowCount() - 1;
        section.nameEdited({group, -1}, QStringLiteral("Tags"));
        return Model().findGroup(Model().groups().back().guid);
    }
    Node AddMarker(int group, const QString& name)
    {
        // The add call takes no group, so the target group has to be the current row before it.
        section.textMarkerView()->setCurrentIndex(Model().indexOf({group, -1}, RVTextMarkerModel::kName));
        section.addTextMarkerItem();
        // A new marker is the last of its group: the first one added to an empty group becomes
        // {group, 0}.
        const Node made{group, static_cast<int>(Model().groups()[group].markers.size()) - 1};
        section.nameEdited(made, name);
        // Returns the selection after naming rather than the position computed above, so callers
        // also depend on the new marker staying selected through its rename.
        return section.selectedNode();
    }

    RVFrameController* frame = nullptr;
    // As a member of the derived fixture, the section is destroyed before the base fixture's
    // members, among them the world whose frame it was given.
    RVTextMarkerProperty section;
};

TEST_F(RVTextMarkerPropertyTest, OnlyTextGroupsAreListed)
{
    EXPECT_EQ(Model().rowCount(), 0) << "a new map's sign groups are icon groups";
    const int group = AddGroup();
    ASSERT_EQ(Model().rowCount(), 1);
    EXPECT_EQ(Model().nameOf({group, -1}), QStringLiteral("Tags"));
    // A blank rename replaces the group's existing name with the default. Markers differ: there a
    // blank rename keeps the old name.
    section.nameEdited({group, -1}, QStringLiteral("   "));
    EXPECT_EQ(Model().nameOf({group, -1}), QStringLiteral("New Group")) << "a blank group name takes the default";
}

TEST_F(RVTextMarkerPropertyTest, ANewMarkerIsMadeAndPutOnTheTopic)
{
    const int group = AddGroup();
    const Node added = AddMarker(group, QStringLiteral("  "));
    ASSERT_FALSE(added.isGroup());
    EXPECT_EQ(Model().nameOf(added), QStringLiteral("Marker")) << "an empty name takes the default";
    // The guid outlives the renames below, while a Node would go stale if the rows were rebuilt in
    // another order.
    const QString guid = Model().guidOf(added);
    EXPECT_EQ(Model().current(), QStringList{guid}) << "the new marker is on the selected topic";
    EXPECT_TRUE(section.removeTextMarkerButton()->isEnabled());

    section.nameEdited(added, QStringLiteral(" \t"));
    EXPECT_EQ(Model().nameOf(Model().findNode(guid)), QStringLiteral("Marker")) << "a blank name changes nothing";
    section.nameEdited(added, QStringLiteral("Urgent"));
    EXPECT_EQ(Model().nameOf(Model().findNode(guid)), QStringLiteral("Urgent"));

    // Making the marker already put it on the topic, so this first explicit toggle is the one that
    // takes it off.
    section.checkToggleMarker_(Model().findNode(guid));
    EXPECT_TRUE(Model().current().isEmpty()) << "a second tick takes it off";
    EXPECT_FALSE(section.removeTextMarkerButton()->isEnabled());
}

TEST_F(RVTextMarkerPropertyTest, DeletingAsksAndSelectsTheRowBefore)
{
    const int group = AddGroup();
    const Node first = AddMarker(group, QStringLiteral("first"));
    // The keys are the answers given to the question: Escape declines the deletion, and Return
    // further down accepts it.
    world.dialogs.alertKeys = {Qt::Key_Escape};
    section.removeMarkerItem_(first);
    ASSERT_EQ(Model().groups()[group].markers.size(), 1u) << "an unanswered question deletes nothing";
    world.dialogs.alertKeys = {Qt::Key_Return};
    section.removeMarkerItem_(Model().findNode(Model().guidOf(first)));
    EXPECT_TRUE(Model().groups()[group].markers.empty());
    const Node selected = section.selectedNode();
    // The deleted marker was number 0 of its group, so the row above it is the group row, whose
    // marker index is -1.
    EXPECT_TRUE(selected.isGroup() && selected.group == group) << "the group row is the row before";
}

TEST_F(RVTextMarkerPropertyTest, TaskResourcesAreTheTasksAndRemovingAllClearsBoth)
{
    // A second section on the same frame; the two meet only in the map, so each must be updated
    // before it shows what the other changed.
    RVTaskInfoProperty task;
    task.initilizeWithMainFrame(frame);
    task.addResource();
    task.setObjectValue(task.resources().rowCount() - 1, RVTaskResourceModel::kName, QStringLiteral("Ada"));
    const int group = AddGroup();
    const Node tag = AddMarker(group, QStringLiteral("tag"));
    // The resource was made through the task section, so this section has to reread the map before
    // its group can be looked up.
    section.updateUI();
    const int resources = Model().findGroup(RVTaskInfoProperty::resourceGroupGuid());
    ASSERT_GE(resources, 0);
    const QModelIndex row = Model().indexOf({resources, -1}, RVTextMarkerModel::kName);
    // The resource group's name cannot be edited here, and its context cell is disabled, since the
    // group belongs to the task.
    EXPECT_FALSE(Model().flags(row) & Qt::ItemIsEditable);
    EXPECT_FALSE(Model().flags(Model().indexOf({resources, -1}, RVTextMarkerModel::kContext)) & Qt::ItemIsEnabled);
    ASSERT_EQ(Model().groups()[resources].markers.size(), 1u);
    const Node ada{resources, 0};
    // One entry is the tag that AddMarker put on the topic, the other is Ada, which the task
    // section assigned when adding it.
    EXPECT_EQ(Model().current().size(), 2) << "the marker and the resource";

    // The first toggle takes Ada off the task and the second puts her back; the task section is
    // updated after each, as it does not follow by itself.
    section.checkToggleMarker_(ada);
    task.updateUI();
    EXPECT_TRUE(task.resources().selectedResources().isEmpty()) << "the tick changed the task's resources";
    section.checkToggleMarker_(ada);
    task.updateUI();
    EXPECT_EQ(task.resources().selectedResources(), QStringList{Model().guidOf(ada)});

    section.removeAllTextMarker();
    EXPECT_TRUE(Model().current().isEmpty());
    task.updateUI();
    EXPECT_TRUE(task.resources().selectedResources().isEmpty());
    // A guid that is not found gives a node with group -1, so any other value proves the tag still
    // exists in its group.
    EXPECT_NE(Model().findNode(Model().guidOf(tag)).group, -1) << "removing takes markers off, it deletes none";
}

TEST_F(RVTextMarkerPropertyTest, AnActionWhileANameIsTypedTakesTheNameFirstAndRunsLater)
{
    const int group = AddGroup();
    section.resize(250, 300);
    section.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    section.textMarkerView()->setCurrentIndex(Model().indexOf({group, -1}, RVTextMarkerModel::kName));
    // With the section shown, adding a marker opens an editor on its name and leaves it open, the
    // state this test needs.
    section.addTextMarkerItem();
    QLineEdit* editor = section.textMarkerView()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor != nullptr && editor->isVisible()) << "the new marker's name is being typed";
    // The text is only in the editor, not yet committed; the removal called next has to commit it
    // before doing its own work.
    editor->setText(QStringLiteral("typed"));
    section.removeAllTextMarker();
    // The removal runs on a later turn, which a loaded machine runs late.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            const auto& markers = Model().groups()[group].markers;
            return markers.size() == 1 && markers[0].name == QStringLiteral("typed") && Model().current().isEmpty();
        },
        kPatienceMillis));
    // The wait's result was dropped on purpose, so that these separate checks tell which condition
    // failed. The size check also guards the read of marker 0.
    ASSERT_EQ(Model().groups()[group].markers.size(), 1u);
    EXPECT_EQ(Model().groups()[group].markers[0].name, QStringLiteral("typed")) << "the name was taken";
    // Made after the removal, the new marker would still be on the topic.
    EXPECT_TRUE(Model().current().isEmpty()) << "the removal ran after the marker was made";
}

// A new group is made once it is named: its row given up by Escape goes, and nothing is
// made.
TEST_F(RVTextMarkerPropertyTest, ANewGroupGivenUpBeforeItsNameGoes)
{
    section.resize(250, 300);
    section.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    section.addTextMarkerGroup();
    QLineEdit* editor = section.textMarkerView()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor != nullptr && editor->isVisible()) << "the new group's name is being typed";
    // The unnamed group already has a row in the outline, though no group has been made yet.
    ASSERT_EQ(Model().rowCount(), 1);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Model().rowCount() == 0; }, kPatienceMillis)) << "the row went";
    // Rereads the groups from the map: had one been made in spite of Escape, its row would come
    // back here.
    section.updateUI();
    EXPECT_EQ(Model().rowCount(), 0) << "no group was made";
}

// In a narrow panel the check and the context pop-up leave the name its room.
TEST_F(RVTextMarkerPropertyTest, AMarkersNameShowsWhole)
{
    const int group = AddGroup();
    const Node urgent = AddMarker(group, QStringLiteral("Important"));
    section.resize(220, 300);
    section.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    RVTextMarkerOutlineView* outline = section.textMarkerView();
    const QRect name = outline->visualRect(Model().indexOf(urgent, RVTextMarkerModel::kName));
    // The cell must hold the measured text and 8 more for the margins around it.
    EXPECT_GE(name.width(), outline->fontMetrics().horizontalAdvance(QStringLiteral("Important")) + 8);
    // Width alone is not enough, as a wide cell could still run past the edge of the list.
    EXPECT_TRUE(outline->viewport()->rect().contains(name)) << "the name lies in the list";
}

// The check column is as narrow as its content: with no marker to tick it leaves the
// group's name less than its usual shift, and the name's first letters were cut off.
TEST_F(RVTextMarkerPropertyTest, AGroupWithoutMarkersShowsItsNameFromTheRowsStart)
{
    const int group = AddGroup();
    section.resize(250, 300);
    section.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    RVTextMarkerOutlineView* outline = section.textMarkerView();
    const QModelIndex groupRow = Model().indexOf({group, -1}, 0);
    const QRect rowStart = outline->visualRect(groupRow);
    // Column 1 holds the name. For a group row its frame is shifted left over the check column,
    // and the shift must stop at the row's start.
    const QRect name = outline->frameOfCellAtColumn(1, groupRow);
    EXPECT_GE(name.left(), rowStart.left()) << "the name starts in its row, not left of it";
    EXPECT_GE(name.left(), 0) << "the name starts in the list";
}

TEST_F(RVTextMarkerPropertyTest, AGroupNameRunsOverTheCheckColumn)
{
    const int group = AddGroup();
    // A marker gives the check column something to hold; without one the column can be narrower
    // than the 34 checked below.
    AddMarker(group, QStringLiteral("tag"));
    RVTextMarkerOutlineView* outline = section.textMarkerView();
    const QModelIndex groupRow = Model().indexOf({group, -1}, 0);
    const QModelIndex markerRow = Model().indexOf({group, 0}, 0);
    for (const int column : {0, 1, 2})
        EXPECT_EQ(outline->frameOfCellAtColumn(column, markerRow),
                  outline->visualRect(markerRow.siblingAtColumn(column)))
            << "marker rows keep their columns";
    EXPECT_TRUE(outline->frameOfCellAtColumn(0, groupRow).isEmpty());
    const QRect name = outline->visualRect(groupRow.siblingAtColumn(1));
    // Only the left edge moves, so the name gains 34 in width: a cell from 40 to 200 would become
    // one from 6 to 200.
    EXPECT_EQ(outline->frameOfCellAtColumn(1, groupRow), name.adjusted(-34, 0, 0, 0));

    section.resize(250, 300);
    section.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    // Measured again, because showing and resizing the section can move the columns.
    const QRect shown = outline->visualRect(groupRow.siblingAtColumn(1));
    const QImage picture = outline->viewport()->grab().toImage();
    bool inked = false;
    // Scans the strip of 34 left of the name column for a dark pixel. The picture may have more
    // pixels than the viewport has points, so both coordinates are scaled: with a picture twice as
    // wide, x = 10 reads pixel 20.
    for (int x = shown.left() - 34; x < shown.left(); ++x)
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            inked = inked || qGray(picture.pixel(x * picture.width() / outline->viewport()->width(),
                                                 y * picture.height() / outline->viewport()->height())) < 128;
    EXPECT_TRUE(inked) << "the group's name is drawn over the check column";
}

}  // namespace
