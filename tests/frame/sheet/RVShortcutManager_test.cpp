// The map's shortcut keys and the presses that begin a topic's text edit: which row a
// press matches, what the delegate hears, and that no press does both.
#include "frame/sheet/RVShortcutManager.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <vector>

#include "frame/sheet/RVShortcutManagerDelegate.h"

namespace {

// One call the delegate received, kept so that the test can compare it after the press has been
// handled. The call's third argument is not recorded.
struct Heard {
    uint64_t axonID;
    QString commandKey;
};

// Registers itself with the shared default manager for as long as it lives. The destructor sets
// the delegate to null instead of restoring an earlier one, so two of these must not overlap: the
// second would replace the first, and whichever died first would leave the other unregistered.
class ListeningDelegate final : public RVShortcutManagerDelegate {
public:
    ListeningDelegate() { RVShortcutManager::defaultManager().setDelegate(this); }
    ~ListeningDelegate() override { RVShortcutManager::defaultManager().setDelegate(nullptr); }
    void performAxonCommand(uint64_t axonID, const QString& commandKey, int64_t) override
    {
        heard.push_back(Heard{axonID, commandKey});
    }
    std::vector<Heard> heard;
};

TEST(RVShortcutManagerTest, APressRunsTheRowOfExactlyItsKeyAndModifiersOrBeginsText)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        // Read as UTF-8 when the event is built, so the accented letter arrives as one character.
        const char* text;
        // Empty: no row.
        const char* command;
        // Not the opposite of having a command: Ctrl+Delete, for instance, expects neither.
        bool beginsText;
    };
    // Near misses sit beside the matches, such as Ctrl+Delete beside Ctrl+Shift+Delete. The keypad
    // flag differs from the other modifiers: keypad Left still expects its row, yet a keypad 5
    // expects neither a command nor text.
    const Case cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, " ", "ID_AXON_INSERT_SUBTOPIC", false},
        {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, " ", "", false},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "", "ID_AXON_MOVE_TOPIC_PREV", false},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", "ID_AXON_MOVE_TOPIC_NEXT", false},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, "", "", false},
        {"Ctrl+Shift+Delete", Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier, "",
         "ID_AXON_EDIT_DELETE_ALONE_TOPIC", false},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, "", "", false},
        {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, "", "", false},
        {"keypad Left", Qt::Key_Left, Qt::KeypadModifier, "", "ID_AXON_MOVE_LEFT", false},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, "", "ID_AXON_MOVE_SEL_DOWN", false},
        {"a letter", Qt::Key_A, Qt::NoModifier, "a", "", true},
        {"Shift+letter", Qt::Key_A, Qt::ShiftModifier, "A", "", true},
        {"a digit", Qt::Key_5, Qt::NoModifier, "5", "", true},
        {"an accented letter", Qt::Key_Eacute, Qt::NoModifier, "\u00e9", "", true},
        {"Alt+letter", Qt::Key_A, Qt::AltModifier, "\u00e5", "", false},
        {"Ctrl+letter", Qt::Key_A, Qt::ControlModifier, "\x01", "", false},
        {"keypad digit", Qt::Key_5, Qt::KeypadModifier, "5", "", false},
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", "ID_AXON_INSERT_TOPIC", false},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", "ID_AXON_INSERT_TOPIC", false},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, "\r", "", false},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, "", "ID_AXON_INSERT_SUBTOPIC", false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", "", false},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new delegate for each case starts with an empty list, so the count below belongs to
        // this press alone.
        ListeningDelegate delegate;
        const QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        const int64_t command = RVShortcutManager::axonCallFromDefaultTableWithEvent(press);
        const bool matched = *c.command != '\0';
        EXPECT_EQ(command != RVShortcutManager::kNoCommand, matched);
        EXPECT_EQ(RVShortcutManager::checkKeyCodeForBeginTextInput(press), c.beginsText);
        // Stops the test on a wrong count, because the checks below read the first element and the
        // list could be empty. For an unmatched press it also requires that the delegate heard
        // nothing.
        ASSERT_EQ(delegate.heard.size(), matched ? 1u : 0u);
        if (matched) {
            EXPECT_EQ(delegate.heard[0].commandKey, c.command);
            EXPECT_EQ(static_cast<int64_t>(delegate.heard[0].axonID), command);
            EXPECT_EQ(RVShortcutManager::commandFromDefaultTableWithEvent(press), command);
        }
    }
}

TEST(RVShortcutManagerTest, TheDefaultTablePassesItsChecksAndAClashIsFound)
{
    const RVShortcutManager& manager = RVShortcutManager::defaultManager();
    EXPECT_TRUE(manager.validateShortcuts());
    // The first and third rows share Shift+Up although their commands differ. They are not
    // neighbours, so comparing only adjacent rows would miss the clash.
    const RVShortcutKeys::Row clash[] = {
        {Qt::ShiftModifier, Qt::Key_Up, 1, "ONE", 0},
        {Qt::NoModifier, Qt::Key_Up, 2, "TWO", 0},
        {Qt::ShiftModifier, Qt::Key_Up, 3, "THREE", 0},
    };
    EXPECT_FALSE(manager.checkKeyNotConflict(clash));
    // Without the third row, Shift+Up and plain Up remain: the same key under different modifiers
    // is no conflict.
    EXPECT_TRUE(manager.checkKeyNotConflict(std::span(clash).first(2)));
    // A single row cannot clash with another, so its zero key code is tested on its own.
    const RVShortcutKeys::Row unnamed[] = {{Qt::NoModifier, 0, 1, "NONE", 0}};
    EXPECT_FALSE(manager.checkKeyCodeRange(unnamed));
}

}  // namespace
