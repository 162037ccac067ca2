// Random key presses, with a fixed seed: no press both runs a shortcut row's command and
// begins editing a topic's text, whatever its key, text and modifiers.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QString>
#include <random>
#include <vector>

#include "frame/sheet/RVShortcutManager.h"

namespace {

struct Key {
    Qt::Key key;
    QString text;
};

// The table's keys and every kind of typing key, with the text each types unshifted.
std::vector<Key> KeyPool()
{
    std::vector<Key> keys = {
        {Qt::Key_Space, QStringLiteral(" ")},
        {Qt::Key_Tab, QStringLiteral("\t")},
        {Qt::Key_Backtab, QString()},
        {Qt::Key_Delete, QStringLiteral("\x7f")},
        {Qt::Key_Backspace, QStringLiteral("\b")},
        {Qt::Key_Return, QStringLiteral("\r")},
        {Qt::Key_Escape, QStringLiteral("\x1b")},
        {Qt::Key_Left, QString()},
        {Qt::Key_Right, QString()},
        {Qt::Key_Up, QString()},
        {Qt::Key_Down, QString()},
        {Qt::Key_Comma, QStringLiteral(",")},
        {Qt::Key_Slash, QStringLiteral("/")},
        {Qt::Key_Minus, QStringLiteral("-")},
    };
    for (int letter = 0; letter < 26; ++letter)
        keys.push_back({static_cast<Qt::Key>(Qt::Key_A + letter), QString(QChar('a' + letter))});
    for (int digit = 0; digit < 10; ++digit)
        keys.push_back({static_cast<Qt::Key>(Qt::Key_0 + digit), QString(QChar('0' + digit))});
    return keys;
}

// The text a press types: a control character while Ctrl is held over a letter, the
// capital with Shift, none while Meta is held.
QString TypedText(const Key& key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::MetaModifier))
        return {};
    const bool letter = key.key >= Qt::Key_A && key.key <= Qt::Key_Z;
    if (letter && modifiers.testFlag(Qt::ControlModifier))
        return QString(QChar(key.key - Qt::Key_A + 1));
    if (letter && modifiers.testFlag(Qt::ShiftModifier))
        return key.text.toUpper();
    return key.text;
}

TEST(KeyPressProperty, NoPressBothRunsACommandAndBeginsText)
{
    const std::vector<Key> keys = KeyPool();
    const Qt::KeyboardModifier bits[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier,
                                         Qt::KeypadModifier};
    std::mt19937 random(97);
    std::uniform_int_distribution<size_t> pick(0, keys.size() - 1);
    std::bernoulli_distribution held(0.25);
    int commands = 0;
    int beginnings = 0;
    for (int press = 0; press < 20000; ++press) {
        const Key& key = keys[pick(random)];
        Qt::KeyboardModifiers modifiers;
        for (Qt::KeyboardModifier bit : bits)
            modifiers.setFlag(bit, held(random));
        const QKeyEvent event(QEvent::KeyPress, key.key, modifiers, TypedText(key, modifiers));
        const bool runs = RVShortcutManager::commandFromDefaultTableWithEvent(event) != RVShortcutManager::kNoCommand;
        const bool begins = RVShortcutManager::checkKeyCodeForBeginTextInput(event);
        ASSERT_FALSE(runs && begins) << "key " << key.key << " modifiers " << modifiers.toInt();
        commands += runs ? 1 : 0;
        beginnings += begins ? 1 : 0;
    }
    // Both sides were reached, so the property was tested and not met by default.
    EXPECT_GT(commands, 0);
    EXPECT_GT(beginnings, 0);
}

}  // namespace
