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
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

using namespace MapOnScreen;

constexpr int kKeysWidth = 1000;
constexpr int kKeysHeight = 700;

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

// Where a user leaves the focus before pressing a key, with Birch selected.
enum class Focus { AfterAClick, AfterTheEditor, AfterAMenu };

struct KeyCase {
    const char* key;
    Focus focus;
    const wchar_t* parentOfTheNewTopic;
};

std::string KeyCaseName(const testing::TestParamInfo<KeyCase>& info)
{
    static const char* const focusNames[] = {"AfterAClick", "AfterLeavingTheEditor", "AfterAMenuClosed"};
    return std::string(info.param.key) + "_" + focusNames[static_cast<int>(info.param.focus)];
}

class MapKeysFocus : public MapKeys, public testing::WithParamInterface<KeyCase> {
protected:
    bool LeaveFocus(Focus focus)
    {
        switch (focus) {
            case Focus::AfterAClick: return true;
            case Focus::AfterTheEditor:
                return XDo({"type", "--delay", "0", "x"}) &&
                       QTest::qWaitFor([&] { return view->isShowTextInputBox(); }) &&
                       XDo({"key", "--delay", "0", "Escape"}) && !view->isShowTextInputBox();
            case Focus::AfterAMenu: {
                const QPoint edit = MenuTitle(1);
                return ClickAt(edit) && QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }) &&
                       ClickAt(edit) && QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
            }
        }
        return false;
    }
};

// Each case is its own test, so the slow window cases spread over the program's shards.
TEST_P(MapKeysFocus, TheKeysThatAddTopicsRunWhereverTheUserLeftTheFocus)
{
    const KeyCase& c = GetParam();
    ASSERT_TRUE(ClickTopic(view, L"Birch"));
    ASSERT_TRUE(LeaveFocus(c.focus));
    ASSERT_TRUE(XDo({"key", "--delay", "0", c.key}, 0));
    const std::wstring added = std::wstring(c.parentOfTheNewTopic) + L">";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<std::wstring> tree = Tree(view);
            return std::count(tree.begin(), tree.end(), added) == 1;
        },
        kPatienceMillis))
        << "now " << Shown(view);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MapKeysFocus,
    testing::Values(KeyCase{"Return", Focus::AfterAClick, L"Wood"}, KeyCase{"KP_Enter", Focus::AfterAClick, L"Wood"},
                    KeyCase{"Insert", Focus::AfterAClick, L"Birch"}, KeyCase{"space", Focus::AfterAClick, L"Birch"},
                    KeyCase{"Return", Focus::AfterTheEditor, L"Wood"}, KeyCase{"KP_Enter", Focus::AfterAMenu, L"Wood"},
                    KeyCase{"Insert", Focus::AfterAMenu, L"Birch"}),
    KeyCaseName);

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
