// The command dialogue over parameter sets, through the portal manager and the engine
// bridge on the real engine: a new map's window reads a command's set, edits it and
// applies it.
#include <gtest/gtest.h>

#include <QString>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/App.h"
#include "app/document/RVUndoManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/NewMapWindow.h"

namespace {

constexpr uint32_t kTitleItem = 0x7001;

// A new map's first sheet view, reading its caret topic's title through the dialogue.
struct NewMap : NewMapWindow {
    // Initializes and finalizes without an apply in between, so reading the title changes nothing
    // in the map. Each call uses a fresh set and thus sees the engine's present state. A failed
    // read gives a text that no expected title equals, so the comparison fails visibly.
    QString Title() const
    {
        CKwzParameterSet set;
        if (PlvFailed(PortalManager::openAxonOnInitialize(PLVAXON_TOPIC_REPLACE_TEXT, windowID, set)))
            return "(unread)";
        // The engine's title text ends with its paragraph's line end.
        const QString title = QString::fromWCharArray(set.GetString(kTitleItem)).trimmed();
        PortalManager::openAxonOnFinalize(PLVAXON_TOPIC_REPLACE_TEXT, windowID, set);
        return title;
    }
};

// Release answers the count that remains, so adding a reference and dropping it again reads the
// count without changing it: a set with one holder goes from 1 to 2 and back, and 1 is returned.
uint64_t RefCount(const CKwzParameterSet& set)
{
    set.GetInterface()->AddRef();
    return set.GetInterface()->Release();
}

TEST(CommandDialogueTest, ASetReadEditedAndAppliedIsOneUndoStep)
{
    NewMap map;
    ASSERT_NE(map.windowID, 0u);
    CKwzParameterSet set;
    ASSERT_EQ(PortalManager::openAxonOnInitialize(PLVAXON_TOPIC_REPLACE_TEXT, map.windowID, set), 0);
    const QString before = QString::fromWCharArray(set.GetString(kTitleItem));
    ASSERT_FALSE(before.isEmpty());
    // The ampersand and angle brackets must come back as typed, which shows that the title is
    // handled as plain text and not as markup.
    ASSERT_TRUE(set.SetString(kTitleItem, L"Renamed & <kept>"));
    EXPECT_EQ(PortalManager::openAxonOnApply(PLVAXON_TOPIC_REPLACE_TEXT, map.windowID, set), 0);
    EXPECT_EQ(PortalManager::openAxonOnFinalize(PLVAXON_TOPIC_REPLACE_TEXT, map.windowID, set), 0);
    EXPECT_EQ(map.Title(), "Renamed & <kept>");

    RVUndoManager* undo = map.document->undoManager();
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    // Title() trims the line end, so the text read directly from the set is trimmed as well before
    // the two are compared.
    EXPECT_EQ(map.Title(), before.trimmed());
    EXPECT_FALSE(undo->canUndo()) << "the apply was one step";
}

TEST(CommandDialogueTest, AFailedReadLeavesTheSetAndFinalizeLetsGoWhateverTheAnswer)
{
    NewMap map;
    ASSERT_NE(map.windowID, 0u);
    // The set ID 77 and the integer 5 serve as marks: if the failed initialize replaced or cleared
    // the set, one of them would be missing afterwards.
    CKwzParameterSet set(KwzCreateParameterSet(77), false);
    set.SetInt(1, KWZ_PARAM_INT32, 5);
    constexpr uint64_t kNoSuchWindow = 999999;
    EXPECT_TRUE(PlvFailed(PortalManager::openAxonOnInitialize(PLVAXON_TOPIC_REPLACE_TEXT, kNoSuchWindow, set)));
    EXPECT_EQ(set.GetSetID(), 77u);
    EXPECT_EQ(set.GetInt(1), 5);

    // Finalize is tried with an unknown window and then with a real one. It fails and succeeds in
    // turn, but the count must be 1 after both, leaving this test as the set's only holder.
    EXPECT_TRUE(PlvFailed(PortalManager::openAxonOnFinalize(PLVAXON_TOPIC_REPLACE_TEXT, kNoSuchWindow, set)));
    EXPECT_EQ(RefCount(set), 1u) << "the bridge kept no reference";
    EXPECT_TRUE(PlvSucceeded(PortalManager::openAxonOnFinalize(PLVAXON_TOPIC_REPLACE_TEXT, map.windowID, set)));
    EXPECT_EQ(RefCount(set), 1u);
}

// Every command and every apply but the title editor's own closes an open title editor
// first, before the engine runs anything.
TEST(CommandDialogueTest, OnlyTheTitleEditorsOwnApplyLeavesTheEditorOpen)
{
    NewMap map;
    ASSERT_NE(map.windowID, 0u);
    QString titleWhenClosed;
    int closings = 0;
    // The title is read inside the handler, which captures the map's state at the moment the
    // editor is told to close and not after the command has run.
    const auto observer = CNotificationCenter::Default().AddObserver(
        nullptr, QStringLiteral("RemoveTextBoxNotification"), nullptr, [&](const PlvNotification&) {
            ++closings;
            titleWhenClosed = map.Title();
        });
    CKwzParameterSet set;
    ASSERT_EQ(PortalManager::openAxonOnInitialize(PLVAXON_TOPIC_REPLACE_TEXT, map.windowID, set), 0);
    set.SetString(kTitleItem, L"Typed");
    PortalManager::openAxonOnApply(PLVAXON_TOPIC_REPLACE_TEXT, map.windowID, set);
    EXPECT_EQ(closings, 0);

    struct Case {
        const char* name;
        bool command;
        uint32_t axonID;
    };
    // Undo comes last on purpose: it would take back the title just applied, so a handler that
    // still reads "Typed" proves the notification went out before the engine ran the undo.
    const Case cases[] = {
        {"another command's apply", false, PLVAXON_ADD_ICON_MARKER},
        {"a command", true, RVUndoManager::kUndoAxon},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Reset for each case, so that exactly one notification is expected from each and none is
        // carried over.
        closings = 0;
        if (test.command)
            PortalManager::openAxonPortal(test.axonID, map.windowID, 0, 0);
        else
            PortalManager::openAxonOnApply(test.axonID, map.windowID, set);
        EXPECT_EQ(closings, 1);
    }
    EXPECT_EQ(titleWhenClosed, "Typed") << "the engine ran nothing before the editor closed";
    CNotificationCenter::Default().RemoveObserver(observer);
}

}  // namespace
