/*
 * Holds the fixed table that ties key presses on the map to commands and hands it out as a
 * read-only view. RVShortcutManager takes the first row that fits, so a second row with the same
 * key and modifiers would never be reached. Different keys may share a command: Return and Enter
 * both run 33025, Space and Insert both 33029.
 */
#include "frame/sheet/RVShortcutKeys.h"

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Shift + Tab arrives as its own key.
constexpr RVShortcutKeys::Row kDefaultTable[] = {
    {kNone, Qt::Key_Delete, 32852, "ID_AXON_EDIT_DELETE", 0},
    {Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Delete, 32863, "ID_AXON_EDIT_DELETE_ALONE_TOPIC", 0},
    {kNone, Qt::Key_Left, 33776, "ID_AXON_MOVE_LEFT", 0},
    {kShift, Qt::Key_Left, 33780, "ID_AXON_MOVE_SEL_LEFT", 0},
    {kNone, Qt::Key_Right, 33777, "ID_AXON_MOVE_RIGHT", 0},
    {kShift, Qt::Key_Right, 33781, "ID_AXON_MOVE_SEL_RIGHT", 0},
    {kNone, Qt::Key_Up, 33778, "ID_AXON_MOVE_UP", 0},
    {kShift, Qt::Key_Up, 33782, "ID_AXON_MOVE_SEL_UP", 0},
    {kNone, Qt::Key_Down, 33779, "ID_AXON_MOVE_DOWN", 0},
    {kShift, Qt::Key_Down, 33783, "ID_AXON_MOVE_SEL_DOWN", 0},
    {kNone, Qt::Key_Tab, 33619, "ID_AXON_MOVE_TOPIC_NEXT", 0},
    {kShift, Qt::Key_Backtab, 33618, "ID_AXON_MOVE_TOPIC_PREV", 0},
    {kNone, Qt::Key_Space, 33029, "ID_AXON_INSERT_SUBTOPIC", 0},
    // Return, the keypad's Enter and Insert add topics, as the introduction map says.
    {kNone, Qt::Key_Return, 33025, "ID_AXON_INSERT_TOPIC", 0},
    {kNone, Qt::Key_Enter, 33025, "ID_AXON_INSERT_TOPIC", 0},
    {kNone, Qt::Key_Insert, 33029, "ID_AXON_INSERT_SUBTOPIC", 0},
};

}  // namespace

std::span<const RVShortcutKeys::Row> RVShortcutKeys::defaultTable()
{
    // The array lives as long as the program, so the span and pointers to its rows stay valid.
    return kDefaultTable;
}
