/*
 * Drives an undo history through recording, grouping, undo, redo, trimming and branching, and
 * checks which items ran, in which order, and that the step counts stay right. The tests record
 * letter-named items into one manager; as an item is undone or redone it notes itself in a shared
 * log, which the tests read and empty. A text snapshot of the history serves where an operation
 * must leave everything as it was. A replaced operator new lets one chosen allocation return null,
 * so a branch can be tried with memory running out at successive points.
 */
#include "engine/undo/CPlvUndoManager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/undo/CPlvUndoItemNull.h"
#include "tests/engine/undo/support/UndoTestItems.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// The allocation without exceptions that is to fail, counted from 1 (0: none), and
// whether it did.
int g_nothrowToFail = 0;
bool g_nothrowFailed = false;

// Fails the n-th allocation without exceptions while it lives.
class NothrowFailure {
public:
    // Arms the counter for the allocations that follow. With n = 2 the first takes it to 1 and
    // succeeds, the second takes it to 0 and returns null; from then on allocations pass again, so
    // one guard causes at most one failure.
    explicit NothrowFailure(int n)
    {
        g_nothrowToFail = n;
        g_nothrowFailed = false;
    }
    // Disarms a count that was not reached; otherwise it would fail an allocation in a later test.
    // The fired flag stays as it is until the next guard clears it.
    ~NothrowFailure() { g_nothrowToFail = 0; }
    NothrowFailure(const NothrowFailure&) = delete;
    NothrowFailure& operator=(const NothrowFailure&) = delete;
    bool Fired() const { return g_nothrowFailed; }
};

}  // namespace

// The history makes its nodes without exceptions; the tests fail one of them on purpose.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The counter is decremented only while it is above zero, so 0 means both never armed and
    // already fired. This replacement serves the whole program, so while a guard lives any
    // allocation of this form counts, whoever makes it.
    if (g_nothrowToFail > 0 && --g_nothrowToFail == 0) {
        g_nothrowFailed = true;
        return nullptr;
    }
    // Takes the memory from the throwing form, so ordinary delete can free it. The exception has
    // to be caught here: one leaving a noexcept function would end the program.
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

class UndoManagerTest : public ::testing::Test {
protected:
    ~UndoManagerTest() override { manager.TrimSteps(-1); }

    // AddItem takes over the caller's reference, even when it records nothing. The returned
    // pointer is therefore borrowed and good only while the history holds the item; do not use Add
    // when recording is suspended or when the item may merge.
    UndoTestItem* Add(char name)
    {
        UndoTestItem* item = NewTestItem(log, name);
        EXPECT_TRUE(manager.AddItem(item));
        return item;
    }
    // One command: a group around the named items.
    void Command(const std::string& names)
    {
        // Command("ab") leaves two elements, a at level 0 and b at level 1, which count as one
        // step.
        manager.BeginRecord();
        for (char name : names)
            Add(name);
        manager.EndRecord();
    }
    // Hands over the log and empties it, so an expectation sees only what ran since the last call.
    // An undone item adds u and its letter, a redone one r and its letter: undoing the group "ab"
    // gives "ubua".
    std::string Ran()
    {
        std::string ran = log.ran;
        log.ran.clear();
        return ran;
    }
    // The items along the history, the position, the counts, the mark and the text-list
    // stack.
    std::string State()
    {
        // After Command("ab"), Command("cd") and one undo the text starts "abcd at 2 undo 1 redo
        // 1". The casts hold only for UndoTestItem, so do not call this on a history that contains
        // null items or markers.
        std::string out;
        for (int32_t k = 0; k < manager._GetItemCount(); ++k)
            out += static_cast<UndoTestItem*>(manager.ElementAt(k).GetUndoItem())->Name();
        // The names on the stack follow those of the history without a separator; tests name stack
        // items with digits, which keeps the two apart in the text.
        CPlvListUndoManager& stack = manager._GetListUndoManager();
        for (int32_t k = 0; k < stack.GetSize(); ++k)
            out += static_cast<UndoTestItem*>(stack.ElementAt(k).GetUndoItem())->Name();
        return out + " at " + std::to_string(manager._GetPosition()) + " undo " +
               std::to_string(manager.GetUndoCount()) + " redo " + std::to_string(manager.GetRedoCount()) + " mark " +
               std::to_string(manager._GetMark()) + " stack at " + std::to_string(stack._GetPosition()) +
               (manager.HasBranches() ? " branched" : "");
    }
    void ExpectCountsKept()
    {
        // Both kept counts are read before RecountSteps runs, so the comparison is with what the
        // manager held on its own and not with anything the recount may have stored.
        const int32_t undoable = manager._GetUndoableSteps();
        const int32_t total = manager._GetTopLevelCount();
        EXPECT_EQ(manager.RecountSteps(), total);
        EXPECT_EQ(manager._GetUndoableSteps(), undoable);
    }

    // Declared before the manager and so destroyed after it: items released by the manager's
    // destructor can still reach the log.
    UndoTestLog log;
    CPlvUndoManager manager{nullptr};
};

TEST_F(UndoManagerTest, AGroupIsOneStepUndoneNewestFirst)
{
    Command("ab");
    EXPECT_EQ(manager._GetItemCount(), 2);
    // A step begins at an element of level 0 and goes on through the higher levels behind it. Undo
    // walks from b back to a, redo from a forward to b.
    EXPECT_EQ(manager.ElementAt(0).GetLevel(), 0);
    EXPECT_EQ(manager.ElementAt(1).GetLevel(), 1);
    EXPECT_EQ(manager._GetLevel(), 0);
    EXPECT_EQ(manager.GetUndoCount(), 1);
    EXPECT_TRUE(manager.UndoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "ubua");
    EXPECT_EQ(manager.GetRedoCount(), 1);
    EXPECT_TRUE(manager.RedoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "rarb");
    ExpectCountsKept();
}

TEST_F(UndoManagerTest, AnEmptyGroupLeavesNoTrace)
{
    // Neither of the nested groups gets an item, so both ends must bring the level back. A level
    // left above 0 would show in a below, which has to start its own step at level 0.
    manager.BeginRecord();
    manager.BeginRecord();
    manager.EndRecord();
    manager.EndRecord();
    EXPECT_EQ(manager._GetLevel(), 0);
    EXPECT_EQ(manager._GetItemCount(), 0);
    EXPECT_TRUE(manager.IsUndoEmpty());
    Add('a');
    EXPECT_EQ(manager.ElementAt(0).GetLevel(), 0);
}

// A command refused after it recorded the selection, or what it was about to change,
// leaves no step: an undo would show nothing. One change keeps the whole group.
TEST_F(UndoManagerTest, AGroupOfItemsThatChangeNothingIsNoStep)
{
    // The flag is set after the item has been added, so the manager has to ask for it when the
    // outermost group ends, not while adding.
    const auto nothing = [&](char name) { Add(name)->m_changesNothing = true; };
    Command("a");
    manager.BeginRecord();
    nothing('s');
    manager.BeginRecord();
    nothing('m');
    manager.EndRecord();
    EXPECT_EQ(manager._GetItemCount(), 3) << "the outer group is still open";
    manager.EndRecord();
    EXPECT_EQ(manager._GetItemCount(), 1);
    EXPECT_EQ(manager.GetUndoCount(), 1);
    ExpectCountsKept();

    // One changing item is enough to keep the group, including the unchanged items on both sides
    // of it: m, b and s are all undone, newest first.
    manager.BeginRecord();
    nothing('s');
    Add('b');
    nothing('m');
    manager.EndRecord();
    EXPECT_EQ(manager.GetUndoCount(), 2);
    EXPECT_TRUE(manager.UndoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "umubus");
    ExpectCountsKept();
}

// The same command run while steps wait to be redone leaves them waiting, with the mark
// where it was: in a flat history, in a branch and at a branch's start, and on the text-list
// stack. A change in the group still drops them.
TEST_F(UndoManagerTest, AGroupThatChangesNothingLeavesWhatCouldBeRedone)
{
    // Undoing two of a, b, c leaves position 1; x starts a branch there and y follows, so the path
    // reads a, x, y. Undoing one then leaves y to redo, undoing two leaves x and y and stands
    // where the branch starts. Unlike AddItem, InsertBranchItem leaves the caller its reference,
    // hence the Release.
    const auto branch = [&](int32_t undone) {
        Add('a');
        Add('b');
        Add('c');
        manager.UndoSteps(nullptr, 2);
        UndoTestItem* x = NewTestItem(log, 'x');
        ASSERT_TRUE(manager.InsertBranchItem(x, 0));
        x->Release();
        Add('y');
        manager.UndoSteps(nullptr, undone);
    };
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* redone;
    };
    const Case cases[] = {
        {"one step",
         [&] {
             Command("ab");
             Command("cd");
             manager.UndoSteps(nullptr, 1);
         },
         "rcrd"},
        {"two steps, the mark behind them",
         [&] {
             Command("ab");
             Command("cd");
             Command("e");
             manager.MarkPosition();
             manager.UndoSteps(nullptr, 2);
         },
         "rcrdre"},
        {"in a branch", [&] { branch(1); }, "ry"},
        {"at a branch's start", [&] { branch(2); }, "rxry"},
        {"on the text-list stack",
         [&] {
             CPlvListUndoManager& stack = manager._GetListUndoManager();
             for (const char name : {'0', '1'}) {
                 CUndoElement element(NewTestItem(log, name), 0);
                 stack.Add(element);
             }
             // The position is put behind both elements by hand; the undo that follows then takes
             // 1 off the stack and leaves it waiting there.
             stack._SetPosition(2);
             manager.UndoSteps(nullptr, 1);
         },
         "r1"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        manager.TrimSteps(-1);
        // Sets the mark anew in the emptied history, so the mark placed by one case does not carry
        // over into the next.
        manager.MarkPosition();
        test.make();
        // Throws away what the setup ran, so the log compared below holds the redo alone.
        Ran();
        const std::string before = State();
        manager.BeginRecord();
        Add('s')->m_changesNothing = true;
        manager.BeginRecord();
        Add('m')->m_changesNothing = true;
        manager.EndRecord();
        manager.EndRecord();
        EXPECT_EQ(State(), before);
        ExpectCountsKept();
        // Asks for more steps than wait in any of the cases; the run stops at the end and still
        // answers true.
        EXPECT_TRUE(manager.RedoSteps(nullptr, 9));
        EXPECT_EQ(Ran(), test.redone);
        ExpectCountsKept();

        // Undone again, a group that changes something takes the place of what was undone.
        if (!manager._GetListUndoManager()._IsEmpty())
            continue;
        // The redo above used up what was waiting, so one step is undone again to have something
        // to drop. The case on the text-list stack has left the loop body by now; dropping its
        // steps has a test of its own further down.
        manager.UndoSteps(nullptr, 1);
        ASSERT_FALSE(manager.IsRedoEmpty());
        manager.BeginRecord();
        Add('s')->m_changesNothing = true;
        Add('e');
        manager.EndRecord();
        EXPECT_TRUE(manager.IsRedoEmpty());
        ExpectCountsKept();
        Ran();
        EXPECT_TRUE(manager.UndoSteps(nullptr, 1));
        EXPECT_EQ(Ran(), "ueus");
    }
}

// A group dropped as unchanged (a setting applied that the map already held) leaves its
// element in the node, behind the counts; the next step is written over it, and is there
// to undo and redo as any other.
TEST_F(UndoManagerTest, AStepRecordedWhereAGroupWasDroppedCanBeUndone)
{
    manager.BeginRecord();
    Add('s')->m_changesNothing = true;
    manager.EndRecord();
    ASSERT_TRUE(manager.IsUndoEmpty()) << "the group that changed nothing is no step";
    // The new step takes the place of the dropped s. Had the position or the counts still included
    // s, the undo count would not be 1 or the undo would run more than w.
    Command("w");
    EXPECT_EQ(manager.GetUndoCount(), 1);
    EXPECT_FALSE(manager.IsUndoEmpty()) << "the step is there to undo";
    EXPECT_TRUE(manager.UndoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "uw");
    EXPECT_TRUE(manager.IsUndoEmpty());
    EXPECT_FALSE(manager.IsRedoEmpty()) << "and to redo";
    EXPECT_TRUE(manager.RedoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "rw");
}

TEST_F(UndoManagerTest, ItemsOutsideAGroupAreStepsOfTheirOwn)
{
    Add('a');
    Add('b');
    EXPECT_EQ(manager.GetUndoCount(), 2);
    EXPECT_TRUE(manager.UndoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "ub");
}

TEST_F(UndoManagerTest, WithTheTransformModeOffAnItemJoinsTheStepBefore)
{
    Add('a');
    manager.SetTransformMode(false);
    UndoTestItem* b = Add('b');
    manager.SetTransformMode(true);
    // Read after the mode is back on and still false: an item keeps the mode it was added under.
    EXPECT_FALSE(b->IsTransformWorkingitem());
    EXPECT_EQ(manager.GetUndoCount(), 1);
    EXPECT_TRUE(manager.UndoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "ubua");
    EXPECT_TRUE(manager.RedoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "rarb");
    ExpectCountsKept();
}

TEST_F(UndoManagerTest, MergesOnlyAtTheEndAtOneLevelWithMergingOn)
{
    struct Case {
        const char* name;
        bool nonMerging;
        bool undoFirst;
        bool inGroup;
        int32_t items;
    };
    // The last number is how many items remain, leaving out the g of the group case. In "redoable
    // elements" x has been undone when b arrives, so b replaces x and must not merge into a: two
    // items. In "another level" g has level 0 and b level 1, which leaves a, g and b.
    const Case cases[] = {
        {"merges", false, false, false, 1},
        {"merging off", true, false, false, 2},
        {"redoable elements", false, true, false, 2},
        {"another level", false, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.TrimSteps(-1);
        UndoTestItem* a = Add('a');
        a->mergeable = true;
        if (c.undoFirst) {
            Add('x');
            manager.UndoSteps(nullptr, 1);
        }
        if (c.nonMerging)
            manager.SetNonMerging(true);
        if (c.inGroup) {
            manager.BeginRecord();
            Add('g');
        }
        // Not made through Add, because whether b merges is decided inside AddItem and the flag
        // must be set before. After that call b is not touched again, since a merged item may
        // already be gone.
        UndoTestItem* b = NewTestItem(log, 'b');
        b->mergeable = true;
        EXPECT_TRUE(manager.AddItem(b));
        if (c.inGroup)
            manager.EndRecord();
        if (c.nonMerging)
            manager.SetNonMerging(false);
        EXPECT_EQ(manager._GetItemCount(), c.items + (c.inGroup ? 1 : 0));
        EXPECT_TRUE(manager.IsRedoEmpty());
        ExpectCountsKept();
    }
    manager.TrimSteps(-1);
    // With the history emptied no item may be left, which also shows that the merged b was
    // released.
    EXPECT_EQ(log.alive, 0);
}

TEST_F(UndoManagerTest, RecordingAfterAnUndoReplacesTheUndoneStep)
{
    Command("ab");
    Command("cd");
    manager.UndoSteps(nullptr, 1);
    Ran();
    Add('e');
    EXPECT_TRUE(manager.IsRedoEmpty());
    // Recording e drops both items of the undone group, not just one: a, b and e remain, in two
    // steps.
    EXPECT_EQ(manager._GetItemCount(), 3);
    EXPECT_EQ(manager.GetUndoCount(), 2);
    ExpectCountsKept();
    EXPECT_TRUE(manager.UndoSteps(nullptr, 2));
    EXPECT_EQ(Ran(), "ueubua");
}

TEST_F(UndoManagerTest, TheStepLimitKeepsTheNewest512)
{
    // One group more than the limit: the end of the 513th drops the oldest step, and its item is
    // released with it, as log.alive shows.
    for (int k = 0; k < 513; ++k)
        Command("a");
    EXPECT_EQ(manager._GetTopLevelCount(), 512);
    EXPECT_EQ(manager.GetUndoCount(), 512);
    EXPECT_EQ(log.alive, 512);
    ExpectCountsKept();
}

// 32,768 operations of two bytes, each adding one item outside a group (2, then 65),
// found by fuzzing: each item is a step of its own (the step limit applies as a group
// ends), and the kept counts agree with a fresh count.
TEST_F(UndoManagerTest, ThirtyTwoThousandAdditionsFoundByFuzzingAreAStepEach)
{
    const std::vector<uint8_t> input =
        PlvReadFile(PlvSourceTree() / "tests" / "engine" / "undo" / "data" / "add-32768-items.bin");
    ASSERT_EQ(input.size(), 65536u);
    for (size_t at = 0; at + 1 < input.size(); at += 2) {
        // The loop adds an item without interpreting the bytes, so these checks tie the data to
        // what is run: 65536 bytes make 32768 pairs, one item for each.
        ASSERT_EQ(input[at] % 16, 2) << at;
        ASSERT_EQ(input[at + 1], 65) << at;
        Add('a');
    }
    EXPECT_EQ(manager._GetTopLevelCount(), 32768);
    EXPECT_EQ(manager.GetUndoCount(), 32768);
    EXPECT_EQ(log.alive, 32768);
    ExpectCountsKept();
}

TEST_F(UndoManagerTest, TrimmingStopsAtTheMark)
{
    Add('a');
    Add('b');
    manager.MarkPosition();
    Add('c');
    Add('d');
    // Three steps are asked for, but the mark stands behind b, so only a and b go. Positions count
    // from the front, so the mark moves from 2 to 0 with them.
    manager.TrimSteps(3);
    EXPECT_EQ(manager._GetItemCount(), 2);
    EXPECT_EQ(manager._GetMark(), 0);
    EXPECT_EQ(manager.GetUndoCount(), 2);
    ExpectCountsKept();
}

TEST_F(UndoManagerTest, AMarkerJustBeforeAStepRunsWithIt)
{
    Add('a');
    manager.AddAxonRunNullItem(5);
    Add('b');
    EXPECT_EQ(manager.GetUndoCount(), 3);
    EXPECT_TRUE(manager.UndoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "ub");
    // The undo of one step took b (3 to 2) and then went past the marker as well (2 to 1). The
    // marker notes nothing in the log, so only the position shows it.
    EXPECT_EQ(manager._GetPosition(), 1);
    // Redo runs the marker, then carries on through the step after it.
    EXPECT_TRUE(manager.RedoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "rb");
    EXPECT_EQ(manager._GetPosition(), 3);
    ExpectCountsKept();
}

TEST_F(UndoManagerTest, CountersMoveByWhatWasDone)
{
    Add('a');
    Add('b');
    // Five steps are asked for and two exist. The counts move by the two that ran; moved by five,
    // the undo count would fall below zero.
    EXPECT_TRUE(manager.UndoSteps(nullptr, 5));
    EXPECT_EQ(Ran(), "ubua");
    EXPECT_EQ(manager.GetUndoCount(), 0);
    EXPECT_EQ(manager.GetRedoCount(), 2);
    EXPECT_TRUE(manager.RedoSteps(nullptr, 5));
    EXPECT_EQ(manager.GetUndoCount(), 2);
    manager.TrimSteps(7);
    EXPECT_EQ(manager.GetUndoCount(), 0);
    EXPECT_TRUE(manager.IsUndoEmpty());
}

TEST_F(UndoManagerTest, AFailedItemFailsTheRunWhichStillRunsWhole)
{
    manager.BeginRecord();
    Add('a');
    // Only the undo answer of b is false. The run carries on to a and reaches position 0, so the
    // history is never left in the middle of a step, and the redo, where b does not fail, answers
    // true.
    Add('b')->undoAnswer = false;
    Add('c');
    manager.EndRecord();
    EXPECT_FALSE(manager.UndoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "ucubua");
    EXPECT_EQ(manager._GetPosition(), 0);
    EXPECT_TRUE(manager.RedoSteps(nullptr, 1));
}

TEST_F(UndoManagerTest, SuspensionNeverGoesBelowNone)
{
    // Two resumes without a suspension must leave 0. If they went to -2, the single suspend below
    // would reach only -1 instead of 1.
    manager.SuspendRecord(false);
    manager.SuspendRecord(false);
    EXPECT_EQ(manager.GetSuspendCount(), 0);
    manager.SuspendRecord(true);
    UndoTestItem* item = NewTestItem(log, 'a');
    // While suspended, AddItem answers true yet records nothing and releases the item, so a caller
    // need not clean up.
    EXPECT_TRUE(manager.AddItem(item));
    EXPECT_EQ(manager._GetItemCount(), 0);
    EXPECT_EQ(log.alive, 0);
}

TEST_F(UndoManagerTest, AnEndWithoutItsBeginKeepsTheLevel)
{
    // If the level went to -1 here, the items added next would not start at level 0 and would not
    // count as two steps.
    manager.EndRecord();
    EXPECT_EQ(manager._GetLevel(), 0);
    Add('a');
    Add('b');
    EXPECT_EQ(manager.GetUndoCount(), 2);
}

TEST_F(UndoManagerTest, StepsOfOneSecondShowTheirOwnNames)
{
    // Equal ids, as two steps made in the same second have.
    manager.BeginRecord();
    UndoTestItem* a = Add('a');
    Add('b');
    manager.EndRecord();
    UndoTestItem* c = Add('c');
    Add('d');
    wchar_t name[4];
    ASSERT_EQ(a->GetUndoID(), c->GetUndoID());
    // The step is found by the item itself, as its id fits a as well. For the group of a and b,
    // asked for by its head a, the name shown is that of b.
    EXPECT_TRUE(manager.GetStepDisplayName(c, name, 4));
    EXPECT_EQ(std::wstring(name), L"c");
    EXPECT_TRUE(manager.GetStepDisplayName(a, name, 4));
    EXPECT_EQ(std::wstring(name), L"b");
}

TEST_F(UndoManagerTest, GoesToAStepById)
{
    for (char name : std::string("abc")) {
        UndoTestItem* item = Add(name);
        item->m_id = static_cast<uint64_t>(name);
    }
    struct Case {
        const char* name;
        uint64_t id;
        bool undo;
        bool answer;
        int32_t position;
    };
    // The cases build on each other: each starts at the position the one before left, beginning at
    // 3, so their order matters. Undoing to an id takes that step back too (b gives position 1),
    // redoing runs up to and including it (b gives 2). An unknown id makes redo answer false
    // without moving, but undo goes back to the start and answers true.
    const Case cases[] = {
        {"undo to b", 'b', true, true, 1},
        {"redo to b", 'b', false, true, 2},
        {"undo to start", PLVUNDOID_NONE, true, true, 0},
        {"redo unknown", 'z', false, false, 0},
        {"redo to c", 'c', false, true, 3},
        {"undo unknown", 'z', true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager.GoToUndoID(c.id, c.undo), c.answer);
        EXPECT_EQ(manager._GetPosition(), c.position);
        ExpectCountsKept();
    }
}

TEST_F(UndoManagerTest, TrimsBeforeAStepById)
{
    for (char name : std::string("abcd"))
        Add(name)->m_id = static_cast<uint64_t>(name);
    // An unknown id must trim nothing. With 'c' the steps in front of it go and c itself stays,
    // leaving c and d.
    manager.TrimBeforeUndoID('z');
    EXPECT_EQ(manager._GetItemCount(), 4);
    manager.TrimBeforeUndoID('c');
    EXPECT_EQ(manager._GetItemCount(), 2);
    EXPECT_EQ(manager.GetUndoCount(), 2);
    ExpectCountsKept();
}

TEST_F(UndoManagerTest, JoinsStepsToTheOneBefore)
{
    Add('a');
    Add('b');
    Add('c');
    // The count is of steps to attach, not of steps in the result: the last two join a, so three
    // steps become one.
    EXPECT_TRUE(manager.JoinSteps(2));
    EXPECT_EQ(manager.GetUndoCount(), 1);
    EXPECT_TRUE(manager.UndoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "ucubua");
    ExpectCountsKept();
}

TEST_F(UndoManagerTest, TheHeadOfTheRecordedGroup)
{
    manager.BeginRecord();
    UndoTestItem* a = Add('a');
    // There is a head only while a group is being recorded; once it has ended the answer is null.
    EXPECT_EQ(manager.GetStepHeadItem(), a);
    manager.EndRecord();
    EXPECT_EQ(manager.GetStepHeadItem(), nullptr);
}

TEST_F(UndoManagerTest, ABranchKeepsTheUndoneSteps)
{
    Add('a');
    Add('b')->m_id = 'b';
    manager.UndoSteps(nullptr, 1);
    UndoTestItem* x = NewTestItem(log, 'x');
    EXPECT_TRUE(manager.InsertBranchItem(x, 0));
    x->Release();
    EXPECT_EQ(manager._GetItemCount(), 2);
    // x can still be used after its Release because the history holds a reference of its own. Two
    // items lie on the current path, a and x, while log.alive is 3: b is kept in the other branch,
    // and its id is what SelectBranch looks for.
    EXPECT_EQ(manager.GetBranchIndex(x, false), 1);
    EXPECT_EQ(log.alive, 3);
    EXPECT_TRUE(manager.SelectBranch('b'));
    EXPECT_EQ(manager._GetItemCount(), 2);
    EXPECT_LE(manager._GetPosition(), manager._GetItemCount());
    ExpectCountsKept();
}

// A branch that cannot be recorded records nothing, wherever memory runs out: the
// history, the position and the steps stay as they were, and the item is not kept.
TEST_F(UndoManagerTest, ABranchWithoutMemoryChangesNothing)
{
    // Inside the first node, and at its start.
    for (int32_t undone : {2, 3}) {
        manager.TrimSteps(-1);
        Add('a');
        Add('b');
        Add('c');
        manager.UndoSteps(nullptr, undone);
        const std::string before = State();
        // Fails the first allocation, then the second, and so on, until the number is beyond what
        // InsertBranchItem allocates. Then nothing fires, the branch is recorded and the loop
        // ends, so the test need not know how many allocations there are.
        for (int failing = 1;; ++failing) {
            UndoTestItem* x = NewTestItem(log, 'x');
            // Armed after the item has been made, so only allocations from here on are counted.
            NothrowFailure failure(failing);
            const bool recorded = manager.InsertBranchItem(x, 0);
            x->Release();
            if (!failure.Fired()) {
                EXPECT_TRUE(recorded) << undone;
                // Of three items the undo left 3 - undone in front of the position, and x adds
                // one: 2 for two undone, 1 for three.
                EXPECT_EQ(manager._GetPosition(), 4 - undone) << undone;
                break;
            }
            EXPECT_FALSE(recorded) << "allocation " << failing << ", " << undone << " undone";
            EXPECT_EQ(State(), before) << "allocation " << failing << ", " << undone << " undone";
            // Checked after the test has released x, so a count of 3 proves that the failed call
            // kept no reference.
            EXPECT_EQ(log.alive, 3) << "allocation " << failing << ", " << undone << " undone";
        }
    }
}

TEST_F(UndoManagerTest, NullItemsRecordSteps)
{
    EXPECT_TRUE(manager.AddNullItem());
    EXPECT_TRUE(manager.AddSublistSyncNullItem(9));
    EXPECT_EQ(manager.GetUndoCount(), 2);
    EXPECT_EQ(manager.ElementAt(1).GetUndoItem()->GetUndoID(), 9u);
    EXPECT_TRUE(manager.ElementAt(1).GetUndoItem()->IsSkipAxonRun());
    // This marker counts as a step although the flag is false, so the flag alone does not tell
    // whether an item starts a step.
    EXPECT_FALSE(manager.ElementAt(1).GetUndoItem()->IsTransformWorkingitem());
}

TEST_F(UndoManagerTest, TheTextListStackRunsItsOwnSteps)
{
    CPlvListUndoManager& stack = manager._GetListUndoManager();
    // A level of 0 starts a step: elements 0, 1 and 2 form the first, 3 and 4 the second. Undoing
    // one step therefore runs 4 and 3 and stops at position 3.
    const int32_t levels[] = {0, 1, 1, 0, 1};
    for (int32_t k = 0; k < 5; ++k) {
        CUndoElement element(NewTestItem(log, static_cast<char>('0' + k)), levels[k]);
        stack.Add(element);
    }
    stack._SetPosition(5);
    EXPECT_EQ(manager.GetUndoCount(), 2);
    EXPECT_TRUE(manager.UndoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "u4u3");
    EXPECT_EQ(stack._GetPosition(), 3);
    EXPECT_EQ(manager.GetRedoCount(), 1);
    EXPECT_TRUE(manager.RedoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "r3r4");

    // Flushed into the history behind a text-list synchronisation marker: one step.
    Add('a');
    EXPECT_TRUE(manager.FlushListUndo());
    EXPECT_TRUE(stack._IsEmpty());
    // The item a, the marker and the five flushed elements make seven. The two steps of the stack
    // have become one, so with a there are two steps to undo, and a single undo now runs all five
    // elements.
    EXPECT_EQ(manager._GetItemCount(), 7);
    EXPECT_EQ(manager.GetUndoCount(), 2);
    ExpectCountsKept();
    // The marker runs the base flow, which needs a controller with a range.
    TestRange range;
    TestMarker marker;
    marker.range = &range;
    EXPECT_TRUE(manager.UndoSteps(&marker, 1));
    EXPECT_EQ(Ran(), "u4u3u2u1u0");
}

TEST_F(UndoManagerTest, ANewStepInTheHistoryDropsWhatTheTextListStackCouldRedo)
{
    CPlvListUndoManager& stack = manager._GetListUndoManager();
    for (int32_t k = 0; k < 2; ++k) {
        CUndoElement element(NewTestItem(log, static_cast<char>('0' + k)), 0);
        stack.Add(element);
    }
    stack._SetPosition(2);
    EXPECT_TRUE(manager.UndoSteps(nullptr, 1));
    EXPECT_EQ(Ran(), "u1");
    // The item goes into the history, not onto the stack, yet it must drop element 1, which waits
    // there to be redone; element 0 was not undone and stays.
    Add('a');
    EXPECT_EQ(manager.GetRedoCount(), 0);
    EXPECT_TRUE(manager.IsRedoEmpty());
    manager.RedoSteps(nullptr, 1);
    EXPECT_EQ(Ran(), "") << "the undone step of the stack is not redone after a newer one";
    EXPECT_EQ(stack.GetSize(), 1);
}

TEST_F(UndoManagerTest, UndoListAllEmptiesTheStack)
{
    CPlvListUndoManager& stack = manager._GetListUndoManager();
    for (int32_t k = 0; k < 3; ++k) {
        CUndoElement element(NewTestItem(log, static_cast<char>('0' + k)), 0);
        stack.Add(element);
    }
    stack._SetPosition(3);
    manager.UndoListAll(nullptr);
    EXPECT_EQ(Ran(), "u2u1u0");
    EXPECT_TRUE(stack._IsEmpty());
    EXPECT_EQ(log.alive, 0);
    // However the undo of the whole stack holds back recording meanwhile, it must not leave it
    // suspended.
    EXPECT_EQ(manager.GetSuspendCount(), 0);
}

TEST_F(UndoManagerTest, KeptCountsMatchARecountAfterRandomWork)
{
    // A fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(56);
    for (int round = 0; round < 3000; ++round) {
        // Begins and ends are drawn independently, so groups stay open across undo, redo and
        // trimming, and ends come without a begin. Step counts of 0 occur too. Checking after each
        // operation shows the one that broke the counts.
        switch (random() % 10) {
            case 0: manager.BeginRecord(); break;
            case 1: manager.EndRecord(); break;
            case 2: manager.UndoSteps(nullptr, static_cast<int32_t>(random() % 3)); break;
            case 3: manager.RedoSteps(nullptr, static_cast<int32_t>(random() % 3)); break;
            case 4: manager.TrimSteps(static_cast<int32_t>(random() % 2)); break;
            case 5: manager.JoinSteps(1); break;
            case 6: manager.SetTransformMode(random() % 2 == 0); break;
            case 7: manager.AddAxonRunNullItem(1); break;
            case 8: Add('n')->m_changesNothing = true; break;
            default: Add('a'); break;
        }
        ASSERT_LE(manager._GetPosition(), manager._GetItemCount());
        ExpectCountsKept();
    }
}

}  // namespace
