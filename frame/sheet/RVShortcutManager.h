// Finds the row of a key press in a shortcut table and hands its command to the delegate,
// and decides which presses begin editing a topic's text in place.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "frame/sheet/RVShortcutKeys.h"

class QKeyEvent;
class RVShortcutManagerDelegate;

class RVShortcutManager {
public:
    using Table = std::span<const RVShortcutKeys::Row>;
    // The answer for a press that matches no row.
    static constexpr int64_t kNoCommand = std::numeric_limits<int64_t>::max();

    static RVShortcutManager& defaultManager();
    // Not owned: a delegate that goes away clears itself.
    RVShortcutManagerDelegate* delegate() const { return m_delegate; }
    void setDelegate(RVShortcutManagerDelegate* delegate) { m_delegate = delegate; }

    // The first row whose key and modifiers are exactly the press's; none without one.
    static const RVShortcutKeys::Row* shortcutDicFromTable(Table table, const QKeyEvent& event);
    static int64_t commandFromTable(Table table, const QKeyEvent& event);
    static int64_t commandFromDefaultTableWithEvent(const QKeyEvent& event);
    // The same, after handing a found command to the default manager's delegate.
    static int64_t axonCallFromTable(Table table, const QKeyEvent& event);
    static int64_t axonCallFromDefaultTableWithEvent(const QKeyEvent& event);
    // A press that types one printable character other than a space, off the keypad,
    // with no modifier but Shift.
    static bool checkKeyCodeForBeginTextInput(const QKeyEvent& event);

    bool validateShortcuts() const;
    bool checkKeyNotConflict(Table table) const;
    // False only when the two rows have the same key and modifiers.
    bool checkKeySafe(const RVShortcutKeys::Row& row, const RVShortcutKeys::Row& other) const;
    // Every key is a key Qt names.
    bool checkKeyCodeRange(Table table) const;

private:
    RVShortcutManagerDelegate* m_delegate = nullptr;
};
