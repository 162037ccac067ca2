/*
 * Checks a single command object and its state object without a manager, binding the command to a
 * row by hand. Bind gives the command its id, marker and row; the marker leads to sheet and
 * engine, the row to the callback and the disabled mark. Execute then runs the command's hook
 * inside an undo group on the sheet.
 */
#include "params/axon/CKwzAxon.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "params/axon/CKwzAxonState.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/params/AxonTestCommand.h"

namespace {

TEST(CKwzAxonState, AnswersOnlyTheQueriedParts)
{
    CKwzAxonState fresh(AXON_QUERY_ENABLE | AXON_QUERY_SELECT);
    // Before any setter runs, enable reads as 1 while the mask is empty, so the mask is needed to
    // tell an answer from the starting value.
    EXPECT_EQ(fresh.GetEnable(), 1);
    EXPECT_EQ(fresh.GetUpdateMask(), 0u);
    EXPECT_TRUE(fresh.GetText().IsEmpty());

    CKwzAxonState selectOnly(AXON_QUERY_SELECT);
    selectOnly.SetEnable(1);
    selectOnly.SetSelect(1);
    EXPECT_EQ(selectOnly.GetEnable(), -1);
    EXPECT_EQ(selectOnly.GetSelect(), 1);
    // Setters mark the mask even for parts that were not queried, while the getter still answers
    // -1 for them.
    EXPECT_EQ(selectOnly.GetUpdateMask(), AXON_QUERY_ENABLE | AXON_QUERY_SELECT);

    CKwzAxonState enableOnly(AXON_QUERY_ENABLE);
    enableOnly.SetSelect(1);
    EXPECT_EQ(enableOnly.GetSelect(), -1);
    EXPECT_NE(enableOnly.IsFlag(AXON_QUERY_ENABLE | AXON_QUERY_TEXT), 0u);
    EXPECT_EQ(enableOnly.IsFlag(AXON_QUERY_TEXT), 0u);
}

TEST(CKwzAxonState, NullTextEmptiesAndStillMarksTheTextPart)
{
    CKwzAxonState state(AXON_QUERY_TEXT);
    state.SetText(L"Insert Topic");
    EXPECT_TRUE(state.GetText() == L"Insert Topic");
    state.SetText(nullptr);
    EXPECT_TRUE(state.GetText().IsEmpty());
    EXPECT_EQ(state.GetUpdateMask(), AXON_QUERY_TEXT);
}

// What the UI-state callback of a row does in one IsEnabled case.
enum class Callback { None, AnswersFalse, DisablesAndAnswersTrue, AnswersTrueUntouched };

bool CallbackFalse(IKwzAxonManager*, const tagAxonCtx*, CKwzAxonState* state)
{
    state->SetEnable(0);
    return false;
}
bool CallbackDisables(IKwzAxonManager*, const tagAxonCtx*, CKwzAxonState* state)
{
    return state->IsFlag(AXON_QUERY_ENABLE) ? (state->SetEnable(0), true) : false;
}
bool CallbackUntouched(IKwzAxonManager*, const tagAxonCtx*, CKwzAxonState*)
{
    return true;
}

TEST(CKwzAxon, IsEnabledFollowsTheCallbackOnlyWhenItAnswered)
{
    struct Case {
        AxonStateProc callback;
        bool enabled;
    };
    // Only the third callback both writes 0 and answers true. The second writes 0 too, but its
    // false makes that answer void. With no callback, or one that answers true and writes nothing,
    // the command counts as enabled.
    const Case cases[] = {
        {nullptr, true},
        {CallbackFalse, true},
        {CallbackDisables, false},
        {CallbackUntouched, true},
    };
    for (const Case& c : cases) {
        TestAxon axon;
        AxonInfo row{7, L"TestAxon", 0, 0, &axon, c.callback};
        const tagAxonCtx ctx{7, nullptr};
        axon.Bind(nullptr, &ctx, &row);
        EXPECT_EQ(axon.IsEnabled(), c.enabled);
    }
}

TEST(CKwzAxon, BindCopiesTheContextAndDisabledTouchesOnlyBit31)
{
    TestAxon axon;
    TestMarker marker;
    TestSheet sheet;
    marker.sheet = &sheet;
    // Other bits are set as well, so a write that replaced the whole mask would show: 0x00430002
    // with bit 31 becomes 0x80430002 and must come back unchanged.
    AxonInfo row{9, L"TestAxon", 0, 0x00430002, &axon, nullptr};
    tagAxonCtx ctx{9, &marker};
    axon.Bind(nullptr, &ctx, &row);
    // Changing the context after Bind must not reach the command. The row, in contrast, is kept by
    // pointer: SetDisabled writes into the row of this test.
    ctx.uID = 10;
    EXPECT_EQ(axon.GetID(), 9u);
    EXPECT_EQ(axon._GetMarker(), &marker);
    EXPECT_EQ(axon._GetSheet(), &sheet);
    EXPECT_EQ(axon.calls, std::vector<std::string>{"bind"});

    axon.SetDisabled(true);
    EXPECT_TRUE(axon.IsDisabled());
    EXPECT_EQ(row.uStateMask, 0x80430002u);
    axon.SetDisabled(false);
    EXPECT_FALSE(axon.IsDisabled());
    EXPECT_EQ(row.uStateMask, 0x00430002u);
}

TEST(CKwzAxon, AccessorsWithoutAControllerAreNull)
{
    TestAxon axon;
    AxonInfo row{3, L"TestAxon", 0, 0, &axon, nullptr};
    const tagAxonCtx ctx{3, nullptr};
    axon.Bind(nullptr, &ctx, &row);
    EXPECT_EQ(axon._GetEngine(), nullptr);
    EXPECT_EQ(axon._GetSheet(), nullptr);
    EXPECT_EQ(axon._GetView(), nullptr);
    EXPECT_EQ(PlvGetAxonSheet(&ctx), nullptr);
    EXPECT_EQ(PlvGetAxonMarker(&ctx), nullptr);
}

// Holds a command bound to a marker with sheet 42, and one set whose only reference belongs to the
// fixture.
class CKwzAxonRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.sheets.push_back(&sheet);
        sheet.id = 42;
        marker.engine = &engine;
        marker.sheet = &sheet;
        ctx = tagAxonCtx{5, &marker};
        axon.Bind(nullptr, &ctx, &row);
        set = KwzCreateParameterSet(300);
        ASSERT_NE(set, nullptr);
    }
    void TearDown() override { set->Release(); }

    TestEngine engine;
    TestSheet sheet;
    TestMarker marker;
    TestAxon axon;
    AxonInfo row{5, L"TestAxon", AXON_FLAG_PARAMSET, 0, &axon, nullptr};
    tagAxonCtx ctx{};
    IKwzParameterSet* set = nullptr;
};

TEST_F(CKwzAxonRun, InitializeAndAskHandTheSetAndGiveTheirReferenceBack)
{
    EXPECT_TRUE(axon.Initialize(set));
    EXPECT_EQ(RefCount(set), 1u);
    axon.askAnswer = 0;
    EXPECT_EQ(axon.Ask(set), 0);
    EXPECT_EQ(RefCount(set), 1u);
    axon.initAnswer = false;
    EXPECT_FALSE(axon.Initialize(set));
}

TEST_F(CKwzAxonRun, ExecuteIsOneUndoGroupWhateverItAnswers)
{
    for (bool answer : {true, false}) {
        axon.executeAnswer = answer;
        const int before = sheet.undo.begins;
        EXPECT_EQ(axon.Execute(set), answer);
        EXPECT_EQ(sheet.undo.begins, before + 1);
        EXPECT_EQ(sheet.undo.ends, before + 1);
        EXPECT_EQ(sheet.undo.depth, 0);
        EXPECT_EQ(engine.endedSheets.back(), 42u);
    }
    // The test command still holds the set it ran with; without this the count would be 2.
    axon.executedWith = nullptr;
    EXPECT_EQ(RefCount(set), 1u);
}

TEST_F(CKwzAxonRun, ExecuteClosesTheGroupWhenTheHookThrows)
{
    axon.throwOnExecute = true;
    // The exception passes through to the caller, yet begin and end still match, so the group has
    // to be closed while the stack unwinds.
    EXPECT_THROW(axon.Execute(set), std::runtime_error);
    EXPECT_EQ(sheet.undo.begins, 1);
    EXPECT_EQ(sheet.undo.ends, 1);
    EXPECT_EQ(sheet.undo.depth, 0);
    axon.executedWith = nullptr;
    EXPECT_EQ(RefCount(set), 1u);
}

TEST_F(CKwzAxonRun, ExecuteOnASheetlessControllerOpensNothing)
{
    marker.sheet = nullptr;
    EXPECT_TRUE(axon.Execute(nullptr));
    EXPECT_EQ(engine.beginCalls, 1);
    // The engine calls still come in a pair; id 0 stands for no sheet.
    EXPECT_EQ(engine.endedSheets, std::vector<uint32_t>{0});
    EXPECT_EQ(sheet.undo.begins, 0);
}

TEST_F(CKwzAxonRun, ExecuteWithoutAControllerDoesNotRun)
{
    const tagAxonCtx bare{5, nullptr};
    axon.Bind(nullptr, &bare, &row);
    // The marker is the way to the engine, so without it nothing is opened and the hook is not
    // called.
    EXPECT_FALSE(axon.Execute(set));
    EXPECT_EQ(engine.beginCalls, 0);
    EXPECT_EQ(std::count(axon.calls.begin(), axon.calls.end(), "execute"), 0);
}

}  // namespace
