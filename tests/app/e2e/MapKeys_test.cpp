// The map's keys on a real X server, sent through the server without delay as a fast
// typist's reach the window: the keys that add topics (Return, the keypad's Enter,
// Insert, Space) run their commands with the focus where a user leaves it (after a click
// on a topic, after leaving the topic editor, after a menu closed), and the letters of
// titles typed at once, with the keys that add topics between them, reach their topics
// in their order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "app/document/RVDocument.h"
#include "app/document/RVUndoManager.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

using namespace MapOnScreen;

constexpr int kKeysWidth = 1000;
constexpr int kKeysHeight = 700;

// The map's state that a key's command changes.
struct MapState {
    std::vector<std::wstring> tree;
    std::vector<std::wstring> selected;
    bool operator==(const MapState&) const = default;
};

class MapKeys : public PlvXServerTest {
protected:
    void SetUp() override
    {
        PlvXServerTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(world.started);
        const QString path = world.PathOf(QStringLiteral("keys.qdm"));
        ASSERT_TRUE(MakeMap(
            world, path, L"Wood",
            {L"Wood>Alder", L"Wood>Birch", L"Wood>Cedar", L"Wood>Dogwood", L"Wood>Elm", L"Wood>Fir", L"Birch>Cone"}));
        view = OpenMap(world, path, kKeysWidth, kKeysHeight);
        ASSERT_NE(view, nullptr);
        original = Tree(view);
    }

    MapState Now() const { return {Tree(view), Selected(view)}; }

    // The menu bar's title of the menu on the screen.
    QPoint MenuTitle(int index) const
    {
        QMenuBar* bar = view->window()->findChild<QMenuBar*>();
        return bar->mapToGlobal(bar->actionGeometry(bar->actions().at(index)).center());
    }

    AppWorld world;
    RVSheetView* view = nullptr;
    std::vector<std::wstring> original;
};

TEST_F(MapKeys, TheKeysThatAddTopicsRunWhereverTheUserLeftTheFocus)
{
    // The focus where a user leaves it, with Birch selected.
    const std::function<bool()> afterAClick = [] { return true; };
    const std::function<bool()> afterTheEditor = [this] {
        return XDo({"type", "--delay", "0", "x"}) && QTest::qWaitFor([&] { return view->isShowTextInputBox(); }) &&
               XDo({"key", "--delay", "0", "Escape"}) && !view->isShowTextInputBox();
    };
    const std::function<bool()> afterAMenu = [this] {
        const QPoint edit = MenuTitle(1);
        return ClickAt(edit) && QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }) &&
               ClickAt(edit) && QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
    };
    const auto added = [](const wchar_t* parent) {
        return [parent](const MapState& now) {
            return std::count(now.tree.begin(), now.tree.end(), std::wstring(parent) + L">") == 1;
        };
    };
    struct Case {
        const char* key;
        const char* focus;
        std::function<bool()> leaveFocus;
        std::function<bool(const MapState&)> ran;
    };
    const Case cases[] = {
        {"Return", "after a click", afterAClick, added(L"Wood")},
        {"KP_Enter", "after a click", afterAClick, added(L"Wood")},
        {"Insert", "after a click", afterAClick, added(L"Birch")},
        {"space", "after a click", afterAClick, added(L"Birch")},
        {"Return", "after leaving the editor", afterTheEditor, added(L"Wood")},
        {"KP_Enter", "after a menu closed", afterAMenu, added(L"Wood")},
        {"Insert", "after a menu closed", afterAMenu, added(L"Birch")},
    };
    RVUndoManager* history = world.controller->currentDocument()->undoManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.focus);
        ASSERT_TRUE(ClickTopic(view, L"Birch"));
        ASSERT_TRUE(c.leaveFocus());
        ASSERT_TRUE(XDo({"key", "--delay", "0", c.key}, 0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.ran(Now()); }, kPatienceMillis)) << "now " << Shown(view);
        if (Tree(view) != original) {
            history->undo();
            ASSERT_TRUE(Becomes(view, original)) << "undone: " << Shown(view);
        }
    }
}

// Keys typed at once, without a delay between them, reach the topic in their order: the
// letters typed while the editor opens wait for it, and so does the Return that ends it.
TEST_F(MapKeys, TitlesTypedWithoutDelayArriveInTheirOrder)
{
    ASSERT_TRUE(ClickTopic(view, L"Birch"));
    ASSERT_TRUE(XDo({"type", "--delay", "0", "Oak"}, 0));
    ASSERT_TRUE(XDo({"key", "--delay", "0", "Return"}, 0));
    std::vector<std::wstring> renamed = original;
    std::replace(renamed.begin(), renamed.end(), std::wstring(L"Wood>Birch"), std::wstring(L"Wood>Oak"));
    std::replace(renamed.begin(), renamed.end(), std::wstring(L"Birch>Cone"), std::wstring(L"Oak>Cone"));
    EXPECT_TRUE(Becomes(view, renamed)) << "Birch was renamed: " << Shown(view);
}

// A typist's titles and the keys that add topics, all at once through the server: each
// letter reaches the topic it was typed for, though that topic is still being inserted
// and laid out when it comes, and each key that adds a topic waits for the edit before.
TEST_F(MapKeys, TitlesAndTopicKeysTypedWithoutDelayBuildTheTreeASlowTypistGets)
{
    ASSERT_TRUE(ClickTopic(view, L"Wood"));
    // One run of xdotool sends them all before the window takes the first.
    const QString keys = "P l a n Return Insert A l p h a Return Return B e t a Return Insert G a m m a Return";
    ASSERT_TRUE(XDo(QStringList{"key", "--delay", "0"} + keys.split(' '), 0));
    std::vector<std::wstring> typed;
    for (std::wstring pair : original)
        typed.push_back(pair.starts_with(L"Wood>") ? pair.replace(0, 4, L"Plan") : pair);
    typed.insert(typed.end(), {L"Plan>Alpha", L"Plan>Beta", L"Beta>Gamma"});
    EXPECT_TRUE(Becomes(view, typed)) << "typed: " << Shown(view);
}

}  // namespace
