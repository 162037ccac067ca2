// The task part of the element section on a real map window: what each control sends
// (over the recording portal, which keeps the sets in order), and the values and
// resources coming back from the real engine after a refresh.
#include "frame/properties/task/RVTaskInfoProperty.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "app/bridge/FrameGuidUtil.h"
#include "engine/book/IPlvSheet.h"
#include "frame/properties/task/RVTaskResourceModel.h"
#include "params/sets/CKwzParameterArray.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

using Kind = RecordingPortal::Kind;
// Sent in place of a day when a date's box is unticked: clearing is a value of its own, not an
// item left out of the set.
constexpr int64_t kNoDate = RVTaskInfoProperty::kNoDate;
// The sheet's details hidden: task information, and the year in its dates.
constexpr uint32_t kHideTask = 0x20;
// Like the one above it, a single bit that hides its detail when set, so an exclusive-or with it
// flips that detail and leaves the others.
constexpr uint32_t kHideTaskYear = 0x8000000;

class RVTaskInfoPropertyTest : public MapWindowTest {
protected:
    // Alder is selected last, as the section's controls act on the selected topic.
    void SetUp() override
    {
        MapWindowTest::SetUp();
        section.initilizeWithMainFrame(world.controller->windowControllerFromID(view->windowID()));
        ASSERT_TRUE(SelectOnly(alder));
    }

    // Picks an item by its tag, not its row. It does not stand for the user's choice by itself,
    // which is why the tests call the matching handler afterwards. An unknown tag leaves the
    // pop-up with no item.
    static void Choose(QComboBox* popUp, int tag) { popUp->setCurrentIndex(popUp->findData(tag)); }

    RVTaskInfoProperty section;
};

// One applied set: its command, and the task value it carries (or the GUID's number).
struct Sent {
    uint64_t axonID;
    // Within the task values, 0x4001 is the start date, 0x4002 the due date, 0x4004 the duration
    // and 0x4005 the completion; 0x4000 marks a set that carried a GUID.
    uint32_t item;
    int64_t value;
    // Compares all three fields, so whole lists of sets can be checked at once, their order
    // included.
    bool operator==(const Sent&) const = default;
};

// Turns the recorded applies into a flat list. The n-th apply belongs to the n-th kept set, so a
// test must clear calls and appliedSets together, or commands would be paired with the wrong sets.
std::vector<Sent> SentOf(const RecordingPortal& portal)
{
    std::vector<Sent> sent;
    const auto applies = portal.CallsOf(Kind::ParamApply);
    for (size_t i = 0; i < applies.size(); ++i) {
        const CKwzParameterSet& set = portal.appliedSets[i];
        CKwzParameterSet values;
        // The same number serves on two levels: in the outer set 0x4002 holds the nested task
        // values, and inside those it is the due date. Items are listed in a fixed order within
        // one set, start before due, so a due date listed first must come from an earlier set.
        if (set.GetItemSet(0x4002, values)) {
            // The dates are 64-bit, the duration and completion 32-bit numbers.
            for (const uint32_t item : {0x4001u, 0x4002u})
                if (values.ItemExist(item))
                    sent.push_back({applies[i].id, item, static_cast<int64_t>(values.GetUInt64(item))});
            for (const uint32_t item : {0x4004u, 0x4005u})
                if (values.ItemExist(item))
                    sent.push_back({applies[i].id, item, values.GetInt(item)});
        } else {
            sent.push_back({applies[i].id, 0x4000, set.GetGUID(0x4000).Data1});
        }
    }
    return sent;
}

// Odd tags stand for the exact marks 0, 25, 50, 75 and 100, even ones for the stretches between:
// 24 gives tag 2, 25 gives tag 3. A stretch sends one value from inside it, such as 35 for tag 4,
// which must lead back to the same tag. Tags 0 and 1 are left out of that loop because the table
// already has -1 and 0.
TEST(RVTaskInfoPropertyTables, CompletionTagsAndPercentages)
{
    struct Case {
        const char* name;
        int64_t percentage;
        int tag;
    };
    const Case cases[] = {{"no task", -1, 0},   {"none done", 0, 1}, {"below 25", 24, 2},   {"25", 25, 3},
                          {"below 50", 49, 4},  {"50", 50, 5},       {"below 75", 60, 6},   {"75", 75, 7},
                          {"below 100", 99, 8}, {"done", 100, 9},    {"past done", 130, 0}, {"below none", -7, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(RVTaskInfoProperty::completionTag(c.percentage), c.tag) << c.name;
    const int percentages[] = {-1, 0, 10, 25, 35, 50, 65, 75, 90, 100};
    for (int tag = 0; tag < 10; ++tag) {
        EXPECT_EQ(RVTaskInfoProperty::completionPercentage(tag), percentages[tag]) << tag;
        if (tag > 1) {
            EXPECT_EQ(RVTaskInfoProperty::completionTag(percentages[tag]), tag) << "a sent value shows its own item";
        }
    }
}

TEST_F(RVTaskInfoPropertyTest, EachControlSendsItsOneChange)
{
    // From here the sets are recorded instead of reaching the engine, so each case sees just what
    // its control sends.
    RecordingPortal portal;
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<Sent> sent;
    };
    // Durations are held to 0 to 9999: 12000 goes out as 9999 and -5 as 0. SentOf does not look at
    // the duration's unit, so the second argument is not checked here; TheEngineShowsWhatWasSent
    // does that.
    const Case cases[] = {
        // The engine brings the completion sign along in the same step.
        {"no completion",
         [&] { Choose(section.completePopUpButton(), 0), section.taskCompleteDidChanged(); },
         {{0x810C, 0x4005, -1}}},
        {"a completion",
         [&] { Choose(section.completePopUpButton(), 5), section.taskCompleteDidChanged(); },
         {{0x810C, 0x4005, 50}}},
        {"a duration past the longest", [&] { section.durationDidChanged(12000, 1); }, {{0x810C, 0x4004, 9999}}},
        {"a negative duration", [&] { section.durationDidChanged(-5, 2); }, {{0x810C, 0x4004, 0}}},
        {"a cleared start date",
         [&] { section.enableStartDateCheckBox()->setChecked(false), section.enableStartDate(); },
         {{0x810C, 0x4001, kNoDate}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        portal.calls.clear();
        portal.appliedSets.clear();
        c.act();
        EXPECT_EQ(SentOf(portal), c.sent);
    }
    portal.calls.clear();
    portal.appliedSets.clear();
    // While this is set, the handlers return without sending. Filling a control from the engine
    // could otherwise send the same value straight back as a change.
    section.setIsUpdating(true);
    section.durationDidChanged(5, 1);
    Choose(section.completePopUpButton(), 9);
    section.taskCompleteDidChanged();
    section.setIsUpdating(false);
    EXPECT_TRUE(portal.calls.empty()) << "nothing is sent while the section fills its controls";
}

// A day typed into a date was sent digit by digit: "12" gave the 1st and then the 12th,
// two steps to undo. Typed, a date is sent once committed.
TEST_F(RVTaskInfoPropertyTest, ADateTypedIsSentOnceCommitted)
{
    QDateEdit* picker = section.startDatePicker();
    // Sets the starting day under the updating flag, so that it is not sent as a change of its
    // own.
    section.setIsUpdating(true);
    picker->setDate(QDate(2026, 3, 20));
    section.setIsUpdating(false);
    RecordingPortal portal;
    // Typing goes to the selected part of the date, so the day has to be selected first; the month
    // and year then stay as they were.
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    // The first digit is already a valid day by itself, which makes 12 a good probe: sending at
    // each key would give two sets.
    QTest::keyClicks(picker, QStringLiteral("12"));
    EXPECT_TRUE(SentOf(portal).empty()) << "nothing is sent while the day is typed";
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(picker->date(), QDate(2026, 3, 12));
    const std::vector<Sent> sent = SentOf(portal);
    ASSERT_EQ(sent.size(), 1u) << "the typed date, once";
    EXPECT_EQ(sent[0].item, 0x4001u);
}

// A click into a date's text was taken for a click on a step-down button the field does
// not show: the date moved back a day, a change of its own before the step the person
// meant. A click only places the caret; the arrow key steps once.
TEST_F(RVTaskInfoPropertyTest, AClickIntoADateChangesNothing)
{
    for (QDateEdit* picker : {section.startDatePicker(), section.dueDatePicker()}) {
        section.setIsUpdating(true);
        picker->setDate(QDate(2026, 3, 20));
        section.setIsUpdating(false);
        // Made anew for each picker and after its date is set, so the list starts empty.
        RecordingPortal portal;
        QTest::mouseClick(picker, Qt::LeftButton);
        EXPECT_EQ(picker->date(), QDate(2026, 3, 20));
        EXPECT_TRUE(SentOf(portal).empty()) << "a click sends nothing";
        // A step is a finished change and is sent at once, with no Return needed, unlike a typed
        // day.
        QTest::keyClick(picker, Qt::Key_Up);
        EXPECT_EQ(SentOf(portal).size(), 1u) << "a step, once";
    }
}

// A date that would cross the other drags it along. Start on 20 March with due on 10 March moves
// due to the 20th; due on 1 March then pulls start back to the 1st. The dragged date is sent
// first, so the start is not later than the due date after either step.
TEST_F(RVTaskInfoPropertyTest, DatesAreKeptInOrderAndTheMovedOneGoesFirst)
{
    RecordingPortal portal;
    const QDate due(2026, 3, 10);
    section.dueDatePicker()->setDate(due);
    portal.calls.clear();
    portal.appliedSets.clear();
    ASSERT_TRUE(section.enableDueDateCheckBox()->isChecked()) << "picking a date ticks its box";
    const QDate start(2026, 3, 20);
    section.startDatePicker()->setDate(start);
    const int64_t startSeconds = RVTaskInfoProperty::secondsOfDay(start);
    // The due date coming first shows two separate sets, since SentOf lists the start first within
    // one set.
    EXPECT_EQ(SentOf(portal), (std::vector<Sent>{{0x810C, 0x4002, startSeconds}, {0x810C, 0x4001, startSeconds}}));
    EXPECT_EQ(section.dueDatePicker()->date(), start);
    EXPECT_EQ(startSeconds, QDateTime(start, QTime(0, 0)).toSecsSinceEpoch()) << "local midnight";

    portal.calls.clear();
    portal.appliedSets.clear();
    const QDate earlier(2026, 3, 1);
    section.dueDatePicker()->setDate(earlier);
    const int64_t earlierSeconds = RVTaskInfoProperty::secondsOfDay(earlier);
    EXPECT_EQ(SentOf(portal), (std::vector<Sent>{{0x810C, 0x4001, earlierSeconds}, {0x810C, 0x4002, earlierSeconds}}));
}

// The same controls without a recording portal: what they send reaches the real engine, and
// updateUI reads it back.
TEST_F(RVTaskInfoPropertyTest, TheEngineShowsWhatWasSent)
{
    Choose(section.completePopUpButton(), 5);
    section.taskCompleteDidChanged();
    section.durationDidChanged(12000, 2);
    Choose(section.priorityPopUpButton(), 3);
    section.priorityDidChanged();
    const QDate start(2026, 5, 4);
    // Calls the handler with the day and leaves the picker alone, so the day seen after the
    // refresh has come from the engine.
    section.taskInformationStartDateChanged(start);
    section.updateUI();
    EXPECT_EQ(section.completePopUpButton()->currentData().toInt(), 5);
    EXPECT_EQ(section.durationStepper()->value(), 9999);
    EXPECT_EQ(section.durationTypePopUpButton()->currentData().toInt(), 2);
    EXPECT_EQ(section.priorityPopUpButton()->currentData().toInt(), 3);
    EXPECT_TRUE(section.enableStartDateCheckBox()->isChecked());
    EXPECT_EQ(section.startDatePicker()->date(), start);
    EXPECT_FALSE(section.enableDueDateCheckBox()->isChecked());

    section.enableStartDateCheckBox()->setChecked(false);
    section.enableStartDate();
    section.updateUI();
    EXPECT_FALSE(section.enableStartDateCheckBox()->isChecked()) << "the cleared date is gone";

    // The keys answer the confirmation that clearing brings up: Escape refuses and leaves the
    // completion at tag 5, Return agrees and takes it back to tag 0, no task.
    world.dialogs.alertKeys = {Qt::Key_Escape};
    section.clearAllTaskInfo();
    section.updateUI();
    EXPECT_EQ(section.completePopUpButton()->currentData().toInt(), 5) << "an unanswered question clears nothing";
    world.dialogs.alertKeys = {Qt::Key_Return};
    section.clearAllTaskInfo();
    section.updateUI();
    EXPECT_EQ(section.completePopUpButton()->currentData().toInt(), 0);
}

// The show switch is on while the map shows task information, as the engine reports at
// each refresh; each switch turns its detail of the sheet over, and back.
TEST_F(RVTaskInfoPropertyTest, TheDetailSwitchesTurnTheSheetsDetailsAndShowTheirState)
{
    IPlvSheet* sheet = marker->_GetSheet();
    ASSERT_NE(sheet, nullptr);
    const uint32_t before = sheet->GetShowHideFlag();
    // The year's bit is not checked beforehand; the flips below are compared with the starting
    // flags, so either state will do for it.
    ASSERT_EQ(before & kHideTask, 0u) << "a new map shows task information";
    section.updateUI();
    EXPECT_TRUE(section.showTaskButton()->isChecked());

    const struct {
        const char* name;
        QPushButton* button;
        uint32_t bit;
    } switches[] = {{"task information", section.showTaskButton(), kHideTask},
                    {"year", section.showTaskYearButton(), kHideTaskYear}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        s.button->click();
        EXPECT_EQ(sheet->GetShowHideFlag(), before ^ s.bit);
        section.updateUI();
        // The task switch is read in both cases: off after its own detail is turned over, and
        // still on after the year's, which must not touch it.
        EXPECT_EQ(section.showTaskButton()->isChecked(), s.bit != kHideTask) << "the state read back";
        // The second click restores the flags, so the next case starts from the same ones.
        s.button->click();
        EXPECT_EQ(sheet->GetShowHideFlag(), before);
    }
    section.updateUI();
    EXPECT_TRUE(section.showTaskButton()->isChecked());
}

// Follows one resource from the new row through naming, unassigning and renaming to deletion. New
// rows go at the end, so the old row count is the new row's index: with 2 resources there, the new
// one is row 2.
TEST_F(RVTaskInfoPropertyTest, ANewResourceIsMadeNamedAndAssigned)
{
    RVTaskResourceModel& resources = section.resources();
    section.updateUI();
    const int before = resources.rowCount();
    section.addResource();
    EXPECT_FALSE(section.isUpdateUIAllowed()) << "a refresh would replace the row being typed";
    ASSERT_EQ(resources.rowCount(), before + 1);
    // An empty name still finishes the typing, which lets refreshes through again and makes the
    // resource in the engine.
    section.setObjectValue(before, RVTaskResourceModel::kName, QString());
    EXPECT_TRUE(section.isUpdateUIAllowed());
    section.updateUI();
    ASSERT_EQ(resources.rowCount(), before + 1);
    EXPECT_EQ(resources.nameAt(before), QStringLiteral("Resource")) << "an empty name takes the default";
    const QString made = resources.guidAt(before);
    EXPECT_EQ(resources.selectedResources(), QStringList{made}) << "the new resource is the task's";

    // Unticking takes the resource off the task but not off the list; the later steps still find
    // it in the same row.
    section.setObjectValue(before, RVTaskResourceModel::kCheck, Qt::Unchecked);
    section.updateUI();
    EXPECT_TRUE(resources.selectedResources().isEmpty());

    section.setObjectValue(before, RVTaskResourceModel::kName, QStringLiteral("Dora"));
    // Read without a refresh in between, so the list itself must take the new name at once.
    EXPECT_EQ(resources.nameAt(before), QStringLiteral("Dora"));

    world.dialogs.alertKeys = {Qt::Key_Escape};
    // A value set in this column asks for the row's deletion. As with clearing the task, Escape
    // keeps the row and Return removes it.
    section.setObjectValue(before, RVTaskResourceModel::kContext, 1);
    section.updateUI();
    EXPECT_EQ(resources.rowCount(), before + 1) << "deleting asks first";
    world.dialogs.alertKeys = {Qt::Key_Return};
    section.setObjectValue(before, RVTaskResourceModel::kContext, 1);
    section.updateUI();
    EXPECT_EQ(resources.rowCount(), before);
}

TEST_F(RVTaskInfoPropertyTest, ARefusedInsertAssignsNothing)
{
    // The recording portal notes the insertion but hands back no GUID, which is how a refused
    // insertion looks to the section.
    RecordingPortal portal;
    section.addResource();
    section.setObjectValue(section.resources().rowCount() - 1, RVTaskResourceModel::kName, QStringLiteral("Eve"));
    std::vector<uint64_t> applied;
    for (const auto& call : portal.CallsOf(Kind::ParamApply))
        applied.push_back(call.id);
    // The insertion is the one command sent. An assignment after it would have no resource to
    // name.
    EXPECT_EQ(applied, std::vector<uint64_t>{RVTaskInfoProperty::kSignInsertAxon})
        << "no new GUID came back, so none is assigned";
}

TEST_F(RVTaskInfoPropertyTest, AddingWhileANameIsTypedTakesTheNameFirst)
{
    RVTaskResourceModel& resources = section.resources();
    section.updateUI();
    const int before = resources.rowCount();
    section.resize(250, 400);
    section.show();
    // The name is typed in an editor inside the table, so the section has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    section.addResource();
    QLineEdit* editor = section.resourceView()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor != nullptr && editor->isVisible()) << "the new resource's name is being typed";
    // Puts the text in without committing it; the second addition below has to take it over before
    // it makes its own row.
    editor->setText(QStringLiteral("typed"));
    section.addResource();
    // The second addition runs on a later turn, which a loaded machine runs late.
    static_cast<void>(QTest::qWaitFor([&] { return resources.rowCount() == before + 2; }, kPatienceMillis));
    ASSERT_EQ(resources.rowCount(), before + 2) << "the typed resource, then the next new row";
    EXPECT_EQ(resources.nameAt(before), QStringLiteral("typed")) << "the name was taken";
    // The first new resource sits at the old row count and the second one row below it, where
    // typing goes on.
    EXPECT_EQ(section.resourceView()->currentIndex().row(), before + 1) << "the next name is typed in the new row";
}

}  // namespace
