/*
 * Looks up a key press in a shortcut table and either reports the command or also has the delegate
 * perform it. Both ways use shortcutDicFromTable, so they agree on what matches. The lookups are
 * static; the only state is the delegate pointer, which they take from the default manager.
 */
#include "frame/sheet/RVShortcutManager.h"

#include <QKeyEvent>
#include <QString>

#include "frame/sheet/RVShortcutManagerDelegate.h"

namespace {

// Caps Lock is no modifier here, and a key from the keypad matches its row all the same.
constexpr Qt::KeyboardModifiers kMatchedModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

}  // namespace

RVShortcutManager& RVShortcutManager::defaultManager()
{
    static RVShortcutManager manager;
    return manager;
}

const RVShortcutKeys::Row* RVShortcutManager::shortcutDicFromTable(Table table, const QKeyEvent& event)
{
    // Shift + Left from the keypad loses its keypad bit here, so it equals the Shift row and gives
    // 33780.
    const Qt::KeyboardModifiers held = event.modifiers() & kMatchedModifiers;
    for (const RVShortcutKeys::Row& row : table)
        if (row.modifiers == held && row.keyCode == event.key())
            return &row;
    return nullptr;
}

int64_t RVShortcutManager::commandFromTable(Table table, const QKeyEvent& event)
{
    const RVShortcutKeys::Row* row = shortcutDicFromTable(table, event);
    return row != nullptr ? row->command : kNoCommand;
}

int64_t RVShortcutManager::commandFromDefaultTableWithEvent(const QKeyEvent& event)
{
    return commandFromTable(RVShortcutKeys::defaultTable(), event);
}

int64_t RVShortcutManager::axonCallFromTable(Table table, const QKeyEvent& event)
{
    const RVShortcutKeys::Row* row = shortcutDicFromTable(table, event);
    if (row == nullptr)
        return kNoCommand;
    // The command is returned even without a delegate, so kNoCommand means that no row matched,
    // not that nothing ran.
    if (RVShortcutManagerDelegate* delegate = defaultManager().delegate())
        delegate->performAxonCommand(row->command, QString::fromLatin1(row->commandKey), row->flag);
    return row->command;
}

int64_t RVShortcutManager::axonCallFromDefaultTableWithEvent(const QKeyEvent& event)
{
    return axonCallFromTable(RVShortcutKeys::defaultTable(), event);
}

bool RVShortcutManager::checkKeyCodeForBeginTextInput(const QKeyEvent& event)
{
    // The keypad bit is not removed here, so keypad digits are refused along with Ctrl, Alt and
    // Meta presses.
    if ((event.modifiers() & ~Qt::KeyboardModifiers(Qt::ShiftModifier)) != Qt::NoModifier)
        return false;
    // Counting code points, not UTF-16 units, lets a character stored as a surrogate pair count as
    // one.
    const QList<uint> typed = event.text().toUcs4();
    return typed.size() == 1 && QChar::isPrint(typed[0]) && !QChar::isSpace(typed[0]);
}

bool RVShortcutManager::validateShortcuts() const
{
    const Table table = RVShortcutKeys::defaultTable();
    return checkKeyNotConflict(table) && checkKeyCodeRange(table);
}

bool RVShortcutManager::checkKeyNotConflict(Table table) const
{
    // Each pair is compared once: the 16 default rows take 16 * 15 / 2 = 120 comparisons.
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = i + 1; j < table.size(); ++j)
            if (!checkKeySafe(table[i], table[j]))
                return false;
    return true;
}

bool RVShortcutManager::checkKeySafe(const RVShortcutKeys::Row& row, const RVShortcutKeys::Row& other) const
{
    return row.keyCode != other.keyCode || row.modifiers != other.modifiers;
}

bool RVShortcutManager::checkKeyCodeRange(Table table) const
{
    for (const RVShortcutKeys::Row& row : table)
        if (row.keyCode <= 0 || row.keyCode >= Qt::Key_unknown)
            return false;
    return true;
}
