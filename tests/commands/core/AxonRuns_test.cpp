// Runs through the engine's command manager and the helpers commands share: the enable
// test and the ask step, the refusal on a held book, running a command from a command,
// the data stores and their end with the engine, deleting items by kind, the book
// preview, and the host's ways in (the command portal and the command-state call).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxon.h"
#include "params/axon/CKwzAxonModule.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonEntry.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/SavedForm.h"

namespace {

// Two ids let one ScriptedModule carry two rows at once. The id used for a command that does not
// exist is 4711, which no test gives to a row.
constexpr uint32_t kScriptedID = 0x7F01;
constexpr uint32_t kHeldOkID = 0x7F02;

// A command of the test whose ask answer and execution the test sets.
class ScriptedAxon : public CKwzAxon {
public:
    // The answer of the ask step: 1 goes on to the execution, 0 cancels the run and -1 makes it
    // fail.
    int32_t ask = 1;
    // Left empty, the execution counts as a success without doing anything.
    std::function<bool()> execute;
    int executed = 0;

protected:
    uint32_t OnGetSetID() override { return 4711; }
    int32_t OnAsk(CKwzParameterSet&) override { return ask; }
    bool OnExecute(CKwzParameterSet&) override
    {
        // Counted before the callback runs, so an execution that answers false is counted as well.
        ++executed;
        return execute ? execute() : true;
    }
};

// A module of the test's own rows, registered with the engine's manager after the
// application's for its life.
class ScriptedModule : public CKwzAxonModule {
public:
    ScriptedModule(IKwzAxonManager* manager, std::vector<AxonInfo> rows)
        : CKwzAxonModule(L"ScriptedModule"), m_manager(manager), m_rows(std::move(rows))
    {
        // Registered in the body, when m_rows is already filled, so the manager can ask for a row
        // at once. The rows point at commands the test owns: declare the world and the commands
        // before the module, so that they are destroyed after it.
        m_manager->RegisterModule(this);
    }
    // Runs before m_rows is destroyed, so the manager does not keep a module whose rows are gone.
    ~ScriptedModule() override { m_manager->UnregisterModule(this); }
    AxonInfo* FindAxon(uint32_t id) override
    {
        // The answer points into m_rows. The vector does not change after construction, so the
        // pointer stays good for the module's life.
        for (AxonInfo& row : m_rows)
            if (row.uID == id)
                return &row;
        return nullptr;
    }

private:
    IKwzAxonManager* m_manager;
    std::vector<AxonInfo> m_rows;
};

// Answering true makes the disabled state count, and the run is refused.
bool DisablesWithOpinion(IKwzAxonManager*, const tagAxonCtx*, CKwzAxonState* state)
{
    state->SetEnable(0);
    return true;
}

// Sets the same disabled state but answers false, so the state is not used and the run goes ahead.
bool DisablesWithoutOpinion(IKwzAxonManager*, const tagAxonCtx*, CKwzAxonState* state)
{
    state->SetEnable(0);
    return false;
}

CKwzParameterSet TextSet(const wchar_t* text)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT), false);
    set.SetString(0x7001, text);
    return set;
}

TEST(AxonRuns, ACallbackWithAnOpinionBlocksARunAndOneWithoutNever)
{
    CommandWorld world;
    world.Caret(world.Central());
    EXPECT_EQ(world.Run(PLVAXON_INSERT_TOPIC_RIBBON), AXON_RUN_FAILED) << "disabled on the central topic";
    ScriptedAxon blocked;
    ScriptedAxon free;
    ScriptedModule module(world.engine->GetAxonManager(),
                          {{kScriptedID, L"ABlocked", 0, 0, &blocked, DisablesWithOpinion},
                           {kHeldOkID, L"AFree", 0, 0, &free, DisablesWithoutOpinion}});
    EXPECT_EQ(world.Run(kScriptedID), AXON_RUN_FAILED);
    EXPECT_EQ(blocked.executed, 0);
    EXPECT_EQ(world.Run(kHeldOkID), 1);
    EXPECT_EQ(free.executed, 1);
    // The same row that was just refused runs this way, which takes the counter from 0 to 1.
    EXPECT_TRUE(PlvAxonExecuteWithSet(kScriptedID, world.marker, nullptr)) << "a ready set skips the callback";
    EXPECT_EQ(blocked.executed, 1);
}

TEST(AxonRuns, AnAskThatCancelsRunsNothingAndRecordsNoStep)
{
    CommandWorld world;
    ScriptedAxon asking;
    asking.ask = 0;
    // Inserts a topic, so that an execution that should not have happened would show up as an undo
    // step.
    asking.execute = [&] { return world.marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr); };
    ScriptedModule module(world.engine->GetAxonManager(),
                          {{kScriptedID, L"AAsking", AXON_FLAG_PARAMSET | AXON_FLAG_ASK, 0, &asking, nullptr}});
    EXPECT_EQ(world.Run(kScriptedID), AXON_RUN_CANCELLED);
    EXPECT_EQ(asking.executed, 0);
    EXPECT_EQ(world.UndoCount(), 0);
    asking.ask = -1;
    EXPECT_EQ(world.Run(kScriptedID), AXON_RUN_FAILED);
    asking.ask = 1;
    EXPECT_EQ(world.Run(kScriptedID), 1);
    // One step after three runs: the cancelled and the failed one left nothing in the history.
    EXPECT_EQ(world.UndoCount(), 1);
}

TEST(AxonRuns, AHeldBookTakesOnlyRowsThatAllowItAndWhatTheyRun)
{
    CommandWorld world;
    // Adds the hold to the flags already set instead of replacing them.
    world.book->SetBookFlags(world.book->GetBookFlags() | PLV_BOOK_EDITHOLD);
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(world.Run(PLVAXON_INSERT_SUBTOPIC), AXON_RUN_FAILED);
    EXPECT_EQ(PlvAxonExecuteEx(world.marker, PLVAXON_INSERT_SUBTOPIC, 0xF, nullptr), AXON_RUN_FAILED);
    EXPECT_FALSE(world.Apply(PLVAXON_TOPIC_REPLACE_TEXT, TextSet(L"new")));
    EXPECT_FALSE(world.Initialize(PLVAXON_TOPIC_REPLACE_TEXT).IsEmpty()) << "a dialog may still be filled";
    EXPECT_TRUE(CommandWorld::Children(world.Topic(L"A")).empty());
    EXPECT_EQ(CommandWorld::Title(world.Topic(L"A")), L"A");

    ScriptedAxon allowed;
    // The inner command is the one refused above when run on its own. Here it is started from a
    // row the held book accepts, and it has to go through.
    allowed.execute = [&] { return PlvRunAxon(PLVAXON_INSERT_SUBTOPIC, world.marker) == 1; };
    // The fourth field is what sets this row apart: with 0x400000 it runs on the held book, while
    // the other scripted rows leave the field at 0.
    ScriptedModule module(world.engine->GetAxonManager(), {{kHeldOkID, L"AAllowed", 0, 0x400000, &allowed, nullptr}});
    EXPECT_EQ(world.Run(kHeldOkID), 1);
    EXPECT_EQ(CommandWorld::Children(world.Topic(L"A")).size(), 1u)
        << "a run inside an allowed one is not checked again";
    // The outer command is remembered as the last one, not the one it ran.
    EXPECT_EQ(world.engine->GetAxonManager()->GetLastAxonID(), static_cast<int32_t>(kHeldOkID));
}

TEST(AxonRuns, ARunFromACommandNestsInItsStep)
{
    CommandWorld world;
    world.Select({world.Topic(L"A"), world.Topic(L"B")});
    ScriptedAxon outer;
    outer.execute = [&] {
        return PlvAxonExecuteWithSet(PLVAXON_INSERT_TOPIC_BEFORE, world.marker, nullptr) &&
               PlvRunAxon(PLVAXON_INSERT_MAIN_TOPIC, world.marker) == 1;
    };
    ScriptedModule module(world.engine->GetAxonManager(), {{kScriptedID, L"AOuter", 0, 0, &outer, nullptr}});
    EXPECT_EQ(world.Run(kScriptedID), 1);
    // The map starts with three main topics. Inserting before the selection adds one for A and one
    // for B, and the second command adds one more: 3 + 2 + 1 = 6.
    EXPECT_EQ(CommandWorld::Children(world.Central()).size(), 6u) << "two before the selected, one main topic";
    EXPECT_EQ(world.UndoCount(), 1) << "one step for the whole run";
    EXPECT_FALSE(PlvAxonExecuteWithSet(4711, world.marker, nullptr));
    EXPECT_FALSE(PlvAxonExecuteWithSet(PLVAXON_INSERT_MAIN_TOPIC, nullptr, nullptr));
    // The two failures differ: an unknown command answers AXON_RUN_FAILED, while a missing marker
    // answers 0. PlvAxonExecuteWithSet says false to both.
    EXPECT_EQ(PlvRunAxon(4711, world.marker), AXON_RUN_FAILED);
    EXPECT_EQ(PlvRunAxon(PLVAXON_INSERT_MAIN_TOPIC, nullptr), 0);
}

TEST(AxonRuns, AStoreKeepsIndependentClonesUntilTheEngineStops)
{
    {
        // The world lives in a block of its own, so that the engine has stopped before the stores
        // are asked again below.
        CommandWorld world;
        CPlvAxonDataStore& store = *PlvGetAxonDataStore();
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SORT), false);
        set.SetUInt(0x4001, KWZ_PARAM_UINT8, 1);
        ASSERT_TRUE(store.PlvStoreSet(PLVSET_SORT, set));
        // Changes the caller's set after it was stored. The stored one still reads 1, so it is a
        // copy; only storing again brings the 2.
        set.SetUInt(0x4001, KWZ_PARAM_UINT8, 2);
        EXPECT_EQ(CKwzParameterSet(store.PlvGetStoredSet(PLVSET_SORT), true).GetUInt(0x4001), 1u);
        ASSERT_TRUE(store.PlvStoreSet(PLVSET_SORT, set));
        EXPECT_EQ(CKwzParameterSet(store.PlvGetStoredSet(PLVSET_SORT), true).GetUInt(0x4001), 2u);
        EXPECT_FALSE(store.PlvStoreSet(PLVSET_PRINT, CKwzParameterSet())) << "no set, nothing kept";
        EXPECT_FALSE(store.PlvHasStoredSet(PLVSET_PRINT));
        store.PlvSetStoredValue(PLVAXON_FORMAT_INCLUDE_FONT, 1);
        ASSERT_TRUE(PlvGetFindDataStore()->PlvStoreSet(556, set));
        EXPECT_FALSE(PlvGetFindDataStore()->PlvHasStoredSet(PLVSET_SORT)) << "two stores";
        // Nothing is stored under this id, since the attempt above was refused; removing it has to
        // pass quietly.
        store.PlvRemoveStoredSet(PLVSET_PRINT);
    }
    EXPECT_FALSE(PlvGetAxonDataStore()->PlvHasStoredSet(PLVSET_SORT)) << "gone with the engine";
    EXPECT_FALSE(PlvGetFindDataStore()->PlvHasStoredSet(556));
    // A value that is not stored reads as 0, not as the 1 set before the engine stopped.
    EXPECT_EQ(PlvGetAxonDataStore()->PlvGetStoredValue(PLVAXON_FORMAT_INCLUDE_FONT), 0);
}

TEST(AxonRuns, ItemsOfAKindGoFromEveryTargetTopicInOneStep)
{
    CommandWorld world;
    std::vector<CPlvNeuron*> topics{world.Topic(L"A"), world.Topic(L"B"), world.Topic(L"C")};
    for (CPlvNeuron* topic : topics)
        ASSERT_NE(world.AddNote(topic, L"note"), nullptr);
    const PlvSavedForm before = world.Saved();
    world.Select(topics);
    // The deletions are made between the begin and the end of one record, which is why three
    // topics give a single undo step.
    world.marker->_BeginRecord(0);
    EXPECT_TRUE(PlvDeleteSomasOfType(world.marker, 10, PLVCTRLID_NOTE));
    world.marker->_EndRecord();
    for (CPlvNeuron* topic : topics)
        EXPECT_EQ(PlvGetTopicSoma(topic, PLVCTRLID_NOTE), nullptr);
    EXPECT_EQ(world.UndoCount(), 1);
    ASSERT_TRUE(world.UndoOne());
    EXPECT_TRUE(SameSavedForm(before, world.Saved()));

    // The undo has brought the notes back, so A has one again. With only a boundary selected there
    // is no topic to delete from: the call still answers true and A keeps its note.
    CPlvSomaComponent* boundary = world.AddBoundary(world.Topic(L"A"));
    ASSERT_NE(boundary, nullptr);
    world.SelectItem(boundary);
    EXPECT_TRUE(PlvDeleteSomasOfType(world.marker, 10, PLVCTRLID_NOTE)) << "no topic targets";
    EXPECT_NE(PlvGetTopicSoma(world.Topic(L"A"), PLVCTRLID_NOTE), nullptr);
}

TEST(AxonRuns, TheBookPreviewOpensTheDefaultDocumentInABookItGivesUp)
{
    CommandWorld world;
    const uint32_t books = world.engine->_GetBookContainer()->GetBookCount();
    // The command prints its name, so the output is captured around each run. googletest allows
    // one capture at a time: the first has to be collected before the second starts.
    testing::internal::CaptureStdout();
    EXPECT_EQ(world.Run(PLVAXON_GET_BOOK_PREVIEW), 0) << "no default document yet";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "AGetBookPreview\n");
    EXPECT_EQ(world.engine->_GetBookContainer()->GetBookCount(), books);

    // This file in the world's folder is the default document the command opens; once it is there,
    // the same command answers 1 instead of 0.
    ASSERT_TRUE(world.SaveBook((world.folder / "default.qdm").wstring()));
    testing::internal::CaptureStdout();
    EXPECT_EQ(world.Run(PLVAXON_GET_BOOK_PREVIEW), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "AGetBookPreview\n");
    EXPECT_EQ(world.engine->GetAxonManager()->GetLastAxonID(), static_cast<int32_t>(PLVAXON_GET_BOOK_PREVIEW));
    EXPECT_EQ(world.engine->_GetBookContainer()->GetBookCount(), books) << "no book is left behind";
}

TEST(AxonRuns, ThePortalReportsOnlyADoneRunAsSuccess)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    EXPECT_EQ(PlvSendAxonPortal(PLVAXON_CHAR_BOLD, 1, nullptr, nullptr), KWZ_S_OK);
    world.Caret(world.Central());
    // A disabled command and an unknown one are reported to the host in the same way.
    EXPECT_EQ(PlvSendAxonPortal(PLVAXON_INSERT_TOPIC_RIBBON, 1, nullptr, nullptr), KWZ_E_ABORT);
    EXPECT_EQ(PlvSendAxonPortal(4711, 1, nullptr, nullptr), KWZ_E_ABORT);

    world.Caret(world.Topic(L"B"));
    PLVTEXTRECORD handed{};
    uint32_t handle = 0;
    // The portal's dialog round: initialize hands out the set as XML, the host changes it, apply
    // takes XML back, and finalize ends the round.
    ASSERT_EQ(PlvAxonPortalInitialize(PLVAXON_TOPIC_REPLACE_TEXT, 1, &handed, &handle), KWZ_S_OK);
    ASSERT_NE(handed.text, nullptr);
    CKwzParameterSet set;
    ASSERT_TRUE(PlvParameterSetFromXMLString(handed.text, set, nullptr));
    // The title is handed out with a line break at its end. The new text is given without one, and
    // the title read back has none.
    EXPECT_STREQ(set.GetString(0x7001), L"B\n");
    set.SetString(0x7001, L"Bee");
    CKwzStringW xml;
    ASSERT_TRUE(PlvParameterSetToXMLString(set, xml));
    // The record is built on the string's own characters, so xml has to stay alive and unchanged
    // until the apply returns.
    const PLVTEXTRECORD applied{xml, xml.GetLength()};
    EXPECT_EQ(PlvAxonPortalApply(PLVAXON_TOPIC_REPLACE_TEXT, 1, &applied), KWZ_S_OK);
    EXPECT_EQ(CommandWorld::Children(world.Central())[1], L"Bee");
    EXPECT_EQ(PlvAxonPortalFinalize(PLVAXON_TOPIC_REPLACE_TEXT, 1), KWZ_S_OK);
}

TEST(AxonRuns, TheHostsStateCallAsksTheTable)
{
    CommandWorld world;
    struct Case {
        const char* name;
        CPlvNeuron* caret;
        uint32_t id;
        uint8_t enable;
    };
    // The last case is the one to note: an id that no row has is reported as enabled, not as
    // disabled.
    const Case cases[] = {
        {"sibling of a main topic", world.Topic(L"A"), PLVAXON_INSERT_TOPIC_RIBBON, 1},
        {"sibling of the central topic", world.Central(), PLVAXON_INSERT_TOPIC_RIBBON, 0},
        {"no such command", world.Topic(L"A"), 4711, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        world.Caret(test.caret);
        PLVAXONSTATE record{};
        // The caller says which parts of the record it wants filled; only the enable state is
        // asked for and compared.
        record.wanted = PLVAXONSTATE_ENABLE;
        // The command's id travels in the pointer argument as a plain number; it is not an
        // address.
        ASSERT_EQ(PlvSendEnginePortal(PLVFAST_AXON_STATE, 1, reinterpret_cast<void*>(uintptr_t{test.id}), &record),
                  KWZ_S_OK);
        EXPECT_EQ(record.enable, test.enable);
    }
}

}  // namespace
