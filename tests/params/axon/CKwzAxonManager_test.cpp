/*
 * Runs the command manager against a small command table and checks the steps a command goes
 * through, the answers and the recorded id. The fixture fills the table with test commands that
 * log their calls, sets it as the static category list and registers the application module, which
 * looks rows up there. A run goes from a context (id and marker) to a row, and from its command
 * through bind, initialise, ask, execute and finish as the row's flags allow.
 */
#include "params/axon/CKwzAxonManager.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/CPlvAxonBase.h"
#include "params/axon/PlvAxonEntry.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/params/AxonTestCommand.h"
#include "tests/params/support/AxonRowsModule.h"

namespace {

using Calls = std::vector<std::string>;

constexpr uint32_t kPlainId = 100;     // no parameter set
constexpr uint32_t kSetId = 101;       // parameter set
constexpr uint32_t kAskId = 102;       // parameter set and ask step
constexpr uint32_t kCallbackId = 103;  // enable decided by its callback
constexpr uint32_t kTestId = 6;        // the row of the "Test" category

// Reaches the callback as a global because its signature has no room for it; SetUp puts it back to
// true, since some tests switch it off.
bool g_callbackEnables = true;

// Answers just the queried parts. A setter marks its part in the update mask even when it was not
// queried, so an unguarded call would break the check that the mask equals the one queried part.
bool EnableCallback(IKwzAxonManager*, const tagAxonCtx*, CKwzAxonState* state)
{
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(g_callbackEnables ? 1 : 0);
    if (state->IsFlag(AXON_QUERY_SELECT))
        state->SetSelect(1);
    if (state->IsFlag(AXON_QUERY_TEXT))
        state->SetText(L"Label");
    return true;
}

// A command table shaped like the application's: four named categories and a closing
// row without name, each list closed by an all-zero row.
class CommandTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        testRows = {{kTestId, L"ATest", 0, 0x10000, &testAxon, nullptr}, {}};
        viewerRows = {{kPlainId, L"APlain", 0, 0, &plain, nullptr}, {}};
        editorRows = {{kSetId, L"ASet", AXON_FLAG_PARAMSET, 0, &withSet, nullptr},
                      {kAskId, L"AAsk", AXON_FLAG_PARAMSET | AXON_FLAG_ASK, 0, &withAsk, nullptr},
                      {}};
        frameRows = {{kCallbackId, L"ACallback", 0, 0, &withCallback, EnableCallback}, {}};
        categories = {{0, L"Test", &testRows},
                      {1, L"Viewer", &viewerRows},
                      {2, L"Editor", &editorRows},
                      {3, L"Frame", &frameRows},
                      {0, nullptr, nullptr}};
        CKwzAxonModule::SetCategories(&categories);
        withSet.setId = PLVSET_TOPIC;
        withAsk.setId = PLVSET_TOPIC;
        g_callbackEnables = true;
        engine.sheets.push_back(&sheet);
        marker.engine = &engine;
        marker.sheet = &sheet;
        ASSERT_TRUE(manager.RegisterModule(PlvGetAxonBase()));
    }
    // Without this the static list would still point into the destroyed fixture when a later
    // lookup reads it.
    void TearDown() override { CKwzAxonModule::SetCategories(nullptr); }

    tagAxonCtx Ctx(uint32_t id) { return tagAxonCtx{id, &marker}; }

    TestAxon testAxon, plain, withSet, withAsk, withCallback;
    std::vector<AxonInfo> testRows, viewerRows, editorRows, frameRows;
    std::vector<AxonCategoryInfo> categories;
    TestEngine engine;
    TestSheet sheet;
    TestMarker marker;
    CKwzAxonManager manager;
};

TEST_F(CommandTable, CategoryWalkOfTheApplicationModule)
{
    CPlvAxonBase* module = PlvGetAxonBase();
    EXPECT_STREQ(module->GetName(), L"CPlvAxonBase");
    EXPECT_EQ(module->GetCategoryCount(), 5);
    std::vector<const wchar_t*> names;
    AXONPOS pos = module->GetFirstCategoryPosition();
    // Positions count from 1, since 0 is the mark for the end or for an empty table.
    ASSERT_EQ(pos, 1u);
    // Each call hands out the row at the position and moves on. The walk stops on a null pointer,
    // not on a null name, so the closing row is still collected as names[4].
    while (AxonCategoryInfo* category = module->GetNextCategory(pos))
        names.push_back(category->pszName);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_STREQ(names[0], L"Test");
    EXPECT_STREQ(names[1], L"Viewer");
    EXPECT_STREQ(names[2], L"Editor");
    EXPECT_STREQ(names[3], L"Frame");
    EXPECT_EQ(names[4], nullptr);
    EXPECT_EQ(pos, 0u);
    pos = 9;
    EXPECT_EQ(module->GetNextCategory(pos), nullptr);
    EXPECT_EQ(pos, 0u);
}

TEST_F(CommandTable, AxonWalkCoversEveryListInOrder)
{
    CPlvAxonBase* module = PlvGetAxonBase();
    std::vector<uint32_t> ids;
    AXONPOS pos = module->GetFirstAxonPosition();
    // The walk also hands out the closing rows with id 0, so a caller has to expect them. The
    // lists hold 2, 2, 3 and 2 rows, nine in all; the callback row is the eighth, hence position 9
    // after it, and the ninth row leaves position 0. The category without a list adds nothing.
    while (AxonInfo* row = module->GetNextAxon(pos)) {
        ids.push_back(row->uID);
        if (row->uID == kCallbackId) {
            EXPECT_EQ(pos, 9u);
        }
    }
    EXPECT_EQ(ids, (std::vector<uint32_t>{kTestId, 0, kPlainId, 0, kSetId, kAskId, 0, kCallbackId, 0}));
    EXPECT_EQ(pos, 0u);

    EXPECT_EQ(module->FindAxon(kTestId), &testRows[0]);
    EXPECT_EQ(module->FindAxon(kAskId), &editorRows[1]);
    EXPECT_EQ(module->FindAxon(4711), nullptr);
}

TEST_F(CommandTable, ModulesWithoutCategoriesKnowNothing)
{
    CKwzAxonModule::SetCategories(nullptr);
    CPlvAxonBase* module = PlvGetAxonBase();
    EXPECT_EQ(module->GetFirstCategoryPosition(), 0u);
    EXPECT_EQ(module->GetFirstAxonPosition(), 0u);
    EXPECT_EQ(module->FindAxon(kTestId), nullptr);
    const tagAxonCtx ctx = Ctx(kTestId);
    EXPECT_EQ(manager.Execute(&ctx), AXON_RUN_FAILED);
}

TEST_F(CommandTable, ExecuteAnswersAndSteps)
{
    struct Case {
        const char* name;
        uint32_t id;
        bool initAnswer;
        // 1 goes on, 0 cancels (result -2), -1 fails (result -1).
        int32_t askAnswer;
        bool executeAnswer;
        int32_t result;
        Calls calls;
        bool recordsId;
    };
    // In this table finish closes each run that got as far as bind. For example, the ask command
    // with answer 0 logs bind, init, ask, finish, returns -2 and leaves the last id at -1, whereas
    // an execute step that answers false still counts as run: the result is 0 and the id is
    // recorded.
    const Case cases[] = {
        {"plain run", kPlainId, true, 1, true, 1, {"bind", "execute", "finish"}, true},
        {"execute answers false", kPlainId, true, 1, false, 0, {"bind", "execute", "finish"}, true},
        {"set run", kSetId, true, 1, true, 1, {"bind", "init", "execute", "finish"}, true},
        {"initialise fails", kSetId, false, 1, true, -1, {"bind", "init", "finish"}, false},
        {"ask goes on", kAskId, true, 1, true, 1, {"bind", "init", "ask", "execute", "finish"}, true},
        {"ask cancels", kAskId, true, 0, true, -2, {"bind", "init", "ask", "finish"}, false},
        {"ask fails", kAskId, true, -1, true, -1, {"bind", "init", "ask", "finish"}, false},
        {"unknown id", 4711, true, 1, true, -1, {}, false},
        {"closing row is never answered", 0, true, 1, true, -1, {}, false},
    };
    for (const Case& c : cases) {
        CKwzAxonManager fresh;
        fresh.RegisterModule(PlvGetAxonBase());
        // Ids 4711 and 0 reach no command; they fall to the ask command here, whose log must then
        // stay empty.
        TestAxon* axon = c.id == kPlainId ? &plain : c.id == kSetId ? &withSet : &withAsk;
        axon->calls.clear();
        axon->executedWith = nullptr;
        // The sheet counts over all cases, so only the difference belongs to this run.
        const int beginsBefore = sheet.undo.begins;
        const int endsBefore = sheet.undo.ends;
        axon->initAnswer = c.initAnswer;
        axon->askAnswer = c.askAnswer;
        axon->executeAnswer = c.executeAnswer;
        const tagAxonCtx ctx = Ctx(c.id);
        EXPECT_EQ(fresh.Execute(&ctx), c.result) << c.name;
        EXPECT_EQ(axon->calls, c.calls) << c.name;
        EXPECT_EQ(fresh.GetLastAxonID(), c.recordsId ? static_cast<int32_t>(c.id) : -1) << c.name;
        // One undo group exactly when the execute step was reached.
        const bool executed = std::find(c.calls.begin(), c.calls.end(), "execute") != c.calls.end();
        EXPECT_EQ(sheet.undo.begins - beginsBefore, executed ? 1 : 0) << c.name;
        EXPECT_EQ(sheet.undo.ends - endsBefore, executed ? 1 : 0) << c.name;
        if (axon->executedWith) {
            EXPECT_EQ(axon->executedWith->GetSetID(), PLVSET_TOPIC) << c.name;
            EXPECT_EQ(axon->executedValue, 7) << c.name;
            // The one reference left is the test command's own, so the manager has given back the
            // set it made.
            EXPECT_EQ(RefCount(static_cast<IKwzParameterSet*>(axon->executedWith)), 1u) << c.name;
        }
    }
}

TEST_F(CommandTable, ExecuteOfAPlainCommandPassesNoSet)
{
    const tagAxonCtx ctx = Ctx(kPlainId);
    EXPECT_EQ(manager.Execute(&ctx), 1);
    EXPECT_EQ(static_cast<IKwzParameterSet*>(plain.executedWith), nullptr);
    EXPECT_EQ(manager.GetLastAxonID(), static_cast<int32_t>(kPlainId));
}

TEST_F(CommandTable, DisabledCommandIsRefusedBeforeAnyStep)
{
    g_callbackEnables = false;
    const tagAxonCtx ctx = Ctx(kCallbackId);
    EXPECT_EQ(manager.Execute(&ctx), AXON_RUN_FAILED);
    EXPECT_EQ(manager.ExecuteEx(&ctx, AXON_STEP_EXECUTE, nullptr), AXON_RUN_FAILED);
    EXPECT_FALSE(manager.OnApply(&ctx, nullptr));
    IKwzParameterSet* out = nullptr;
    EXPECT_FALSE(manager.OnInitialize(&ctx, &out));
    // One bind for each of the four calls and nothing after it, not even finish: the enable check
    // sits between bind and the first step.
    EXPECT_EQ(withCallback.calls, (Calls{"bind", "bind", "bind", "bind"}));
    EXPECT_EQ(manager.GetLastAxonID(), -1);
}

TEST_F(CommandTable, ExecuteExStepFlags)
{
    IKwzParameterSet* callerSet = KwzCreateParameterSet(PLVSET_TOPIC);
    ASSERT_NE(callerSet, nullptr);
    struct Case {
        const char* name;
        uint32_t id;
        // Bits as the cases use them: 1 makes a new set in place of the caller's, 2 initialises, 4
        // asks, 8 executes.
        uint32_t steps;
        bool passCallerSet;
        int32_t askAnswer;
        bool initAnswer;
        // The answer of the last step that set one, not always a sign that execute ran. It is -1
        // when no step runs, initialise turns it into 1 or 0, a cancelled ask into -2, and a
        // failing ask leaves it: -1 alone, but 1 after a good initialise.
        int32_t result;
        Calls calls;
        bool usesCallerSet;
        // The id is recorded once initialise and ask have let the run pass, even with no steps at
        // all, when execute is not called.
        bool recordsId;
    };
    // The row's flags limit the step bits: bit 4 does nothing for a command without AXON_FLAG_ASK,
    // and bit 1 makes no set for one without AXON_FLAG_PARAMSET, which then gets the caller's. A
    // command that needs a set and is given null gets a new one.
    const Case cases[] = {
        {"execute with the caller's set", kAskId, 8, true, 1, true, 1, {"bind", "execute", "finish"}, true, true},
        {"fresh set", kAskId, 1 | 8, true, 1, true, 1, {"bind", "execute", "finish"}, false, true},
        {"no caller set makes one", kSetId, 8, false, 1, true, 1, {"bind", "execute", "finish"}, false, true},
        {"all steps",
         kAskId,
         1 | 2 | 4 | 8,
         true,
         1,
         true,
         1,
         {"bind", "init", "ask", "execute", "finish"},
         false,
         true},
        {"ask cancels", kAskId, 2 | 4 | 8, true, 0, true, -2, {"bind", "init", "ask", "finish"}, true, false},
        {"ask fails after initialise",
         kAskId,
         2 | 4 | 8,
         true,
         -1,
         true,
         1,
         {"bind", "init", "ask", "finish"},
         true,
         false},
        {"ask fails alone", kAskId, 4 | 8, true, -1, true, -1, {"bind", "ask", "finish"}, true, false},
        {"initialise fails", kSetId, 2 | 8, true, 1, false, 0, {"bind", "init", "finish"}, true, false},
        {"ask step of a command without one",
         kSetId,
         4 | 8,
         true,
         0,
         true,
         1,
         {"bind", "execute", "finish"},
         true,
         true},
        {"plain command gets the caller's set",
         kPlainId,
         1 | 8,
         true,
         1,
         true,
         1,
         {"bind", "execute", "finish"},
         true,
         true},
        {"no steps", kSetId, 0, true, 1, true, -1, {"bind", "finish"}, true, true},
    };
    for (const Case& c : cases) {
        TestAxon* axon = c.id == kPlainId ? &plain : c.id == kSetId ? &withSet : &withAsk;
        axon->calls.clear();
        axon->executedWith = nullptr;
        axon->askAnswer = c.askAnswer;
        axon->initAnswer = c.initAnswer;
        CKwzAxonManager fresh;
        fresh.RegisterModule(PlvGetAxonBase());
        const tagAxonCtx ctx = Ctx(c.id);
        EXPECT_EQ(fresh.ExecuteEx(&ctx, c.steps, c.passCallerSet ? callerSet : nullptr), c.result) << c.name;
        EXPECT_EQ(axon->calls, c.calls) << c.name;
        EXPECT_EQ(fresh.GetLastAxonID(), c.recordsId ? static_cast<int32_t>(c.id) : -1) << c.name;
        if (axon->executedWith) {
            EXPECT_EQ(axon->executedWith == callerSet, c.usesCallerSet) << c.name;
            if (!c.usesCallerSet) {
                EXPECT_EQ(RefCount(static_cast<IKwzParameterSet*>(axon->executedWith)), 1u) << c.name;
            }
        }
        // The test command holds a reference to the set it ran with. It has to go before the
        // count, or the caller's set would show 2; at 1 the manager has kept nothing.
        axon->executedWith = nullptr;
        EXPECT_EQ(RefCount(callerSet), 1u) << c.name;
    }
    callerSet->Release();
}

TEST_F(CommandTable, DialogStyleRun)
{
    IKwzParameterSet* set = nullptr;
    const tagAxonCtx ctx = Ctx(kSetId);
    // The caller receives the filled set with its only reference and must release it. No finish is
    // logged on success, while the failed initialise further down does log one.
    ASSERT_TRUE(manager.OnInitialize(&ctx, &set));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetSetID(), PLVSET_TOPIC);
    EXPECT_EQ(RefCount(set), 1u);
    EXPECT_EQ(withSet.calls, (Calls{"bind", "init"}));

    EXPECT_TRUE(manager.OnApply(&ctx, set));
    EXPECT_EQ(withSet.calls, (Calls{"bind", "init", "bind", "execute"}));
    EXPECT_EQ(manager.GetLastAxonID(), static_cast<int32_t>(kSetId));
    withSet.executedWith = nullptr;
    EXPECT_EQ(RefCount(set), 1u);
    set->Release();

    IKwzParameterSet* untouched = set;
    const tagAxonCtx plainCtx = Ctx(kPlainId);
    // A command without a parameter set answers true and leaves the out pointer as it was, so true
    // alone does not mean that a set was handed out.
    EXPECT_TRUE(manager.OnInitialize(&plainCtx, &untouched));
    EXPECT_EQ(untouched, set);

    withSet.initAnswer = false;
    withSet.calls.clear();
    set = nullptr;
    EXPECT_FALSE(manager.OnInitialize(&ctx, &set));
    EXPECT_EQ(withSet.calls, (Calls{"bind", "init", "finish"}));
    EXPECT_EQ(set, nullptr) << "a set the command did not fill is not handed out";
    EXPECT_FALSE(manager.OnInitialize(&ctx, nullptr));
}

TEST_F(CommandTable, UpdateStateAnswers)
{
    CKwzAxonState unknown(AXON_QUERY_ENABLE);
    const tagAxonCtx unknownCtx = Ctx(4711);
    EXPECT_FALSE(manager.UpdateState(&unknownCtx, &unknown));
    EXPECT_EQ(unknown.GetEnable(), 1);
    EXPECT_EQ(unknown.GetUpdateMask(), 0u);

    CKwzAxonState plainState(AXON_QUERY_ENABLE);
    const tagAxonCtx plainCtx = Ctx(kPlainId);
    EXPECT_TRUE(manager.UpdateState(&plainCtx, &plainState));
    EXPECT_EQ(plainState.GetEnable(), 1);
    EXPECT_EQ(plainState.GetUpdateMask(), AXON_QUERY_ENABLE);

    g_callbackEnables = false;
    const tagAxonCtx callbackCtx = Ctx(kCallbackId);
    // One part per turn, so a part answered without being asked shows up in the mask. Getters
    // return -1 for parts not queried. UpdateState is true although the callback switches the
    // command off, as it tells that an answer came, not which.
    for (uint32_t part : {AXON_QUERY_ENABLE, AXON_QUERY_SELECT, AXON_QUERY_TEXT}) {
        CKwzAxonState state(part);
        EXPECT_TRUE(manager.UpdateState(&callbackCtx, &state));
        EXPECT_EQ(state.GetUpdateMask(), part);
        EXPECT_EQ(state.GetEnable(), part == AXON_QUERY_ENABLE ? 0 : -1);
        EXPECT_EQ(state.GetSelect(), part == AXON_QUERY_SELECT ? 1 : -1);
    }

    manager.SetAxonDisabled(kPlainId, true);
    EXPECT_TRUE(manager.IsAxonDisabled(kPlainId));
    CKwzAxonState disabled(AXON_QUERY_ENABLE);
    // Here false comes with enable 0, which sets a disabled command apart from the unknown one
    // above.
    EXPECT_FALSE(manager.UpdateState(&plainCtx, &disabled));
    EXPECT_EQ(disabled.GetEnable(), 0);
    EXPECT_FALSE(manager.QueryAxonState(&plainCtx));
    manager.SetAxonDisabled(kPlainId, false);
    EXPECT_FALSE(manager.IsAxonDisabled(kPlainId));
    EXPECT_EQ(viewerRows[0].uStateMask, 0u);
    EXPECT_TRUE(manager.QueryAxonState(&plainCtx));
    EXPECT_FALSE(manager.QueryAxonState(&callbackCtx));
}

TEST_F(CommandTable, LookupsByIdBindWithoutController)
{
    EXPECT_EQ(manager.GetFlags(kAskId), AXON_FLAG_PARAMSET | AXON_FLAG_ASK);
    EXPECT_EQ(withAsk._GetMarker(), nullptr);
    EXPECT_EQ(withAsk.GetID(), kAskId);
    EXPECT_EQ(manager.GetFlags(4711), 0u);
    EXPECT_FALSE(manager.IsAxonDisabled(4711));
    manager.SetAxonDisabled(4711, true);

    const tagAxonCtx ctx = Ctx(kTestId);
    EXPECT_EQ(manager.GetAxon(&ctx), &testAxon);
    EXPECT_EQ(testAxon._GetMarker(), &marker);
    EXPECT_EQ(manager.GetAxon(nullptr), nullptr);
}

TEST_F(CommandTable, FirstRegisteredModuleWins)
{
    TestAxon first, second;
    AxonRowsModule moduleA(L"A", {{kPlainId, L"A", 0, 0, &first, nullptr}});
    AxonRowsModule moduleB(L"B", {{kPlainId, L"B", 0, 0, &second, nullptr}});
    CKwzAxonManager local;
    ASSERT_TRUE(local.AddModule(&moduleA));
    ASSERT_TRUE(local.RegisterModule(&moduleB));
    ASSERT_TRUE(local.RegisterModule(PlvGetAxonBase()));
    EXPECT_FALSE(local.RegisterModule(nullptr));

    const tagAxonCtx ctx = Ctx(kPlainId);
    // All three modules know this id and are asked in the order they were added, whichever call
    // added them.
    EXPECT_EQ(local.GetAxon(&ctx), &first);
    // Names are compared with case, so "a" removes nothing.
    EXPECT_FALSE(local.RemoveModule(L"a"));
    EXPECT_EQ(local.GetAxon(&ctx), &first);
    EXPECT_TRUE(local.RemoveModule(L"A"));
    EXPECT_EQ(local.GetAxon(&ctx), &second);
    EXPECT_TRUE(local.UnregisterModule(&moduleB));
    EXPECT_EQ(local.GetAxon(&ctx), &plain);
    EXPECT_FALSE(local.UnregisterModule(&moduleB));
}

TEST_F(CommandTable, EntryPointsReachTheInstalledManager)
{
    std::optional<PlvAxonManagerSlot::Scoped> installed(&manager);
    // A null marker gives 0, the same as no installed manager at the end, while an unknown id
    // gives the manager's own -1.
    EXPECT_EQ(PlvAxonExecute(nullptr, kPlainId), 0);
    EXPECT_EQ(PlvAxonExecute(&marker, kPlainId), 1);
    EXPECT_EQ(PlvAxonExecute(&marker, 4711), -1);
    IKwzParameterSet* set = nullptr;
    EXPECT_EQ(PlvAxonExecuteEx(nullptr, kSetId, 8, set), 0);
    EXPECT_EQ(PlvAxonExecuteEx(&marker, kSetId, 8, set), 1);
    ASSERT_TRUE(PlvAxonOnInitialize(&marker, kSetId, &set));
    EXPECT_TRUE(PlvAxonOnApply(&marker, kSetId, set));
    EXPECT_EQ(PlvAxonOnFinalize(&marker, kSetId), 1);
    set->Release();
    installed.reset();
    EXPECT_EQ(PlvAxonExecute(&marker, kPlainId), 0);
    EXPECT_FALSE(PlvAxonOnApply(&marker, kPlainId, nullptr));
}

}  // namespace
