// The user's main road on a real X server: a saved map opened in its window, a main topic
// dragged onto another with pointer events the server makes (as a mouse would), the
// change undone and redone with the window's keys, Ctrl+S, and the file, opened again,
// holding the map as the drag left it; and a topic's title typed with the server's keys.
#include <gtest/gtest.h>

#include <QTest>
#include <optional>
#include <vector>

#include "app/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

using namespace MapOnScreen;

constexpr int kDragWindowWidth = 1000;
constexpr int kDragWindowHeight = 700;
constexpr int kStepMillis = 60;

class TopicDrag : public PlvXServerTest {
protected:
    // A saved map of a central topic with two main topics, Alder and Birch.
    void MakeFixture() { ASSERT_TRUE(MakeMap(world, path, L"Wood", {L"Wood>Alder", L"Wood>Birch"})); }
    // The fixture in its window, shown, active and formatted.
    RVSheetView* Open() { return OpenMap(world, path, kDragWindowWidth, kDragWindowHeight); }

    AppWorld world;
    QString path = world.PathOf(QStringLiteral("wood.qdm"));
};

// A topic pressed on its move zone and dropped on another goes under it; the window's
// keys then undo, redo and save that move.
TEST_F(TopicDrag, ADragReachesTheMapAndIsUndoneRedoneAndSaved)
{
    MakeFixture();
    RVSheetView* view = Open();
    ASSERT_NE(view, nullptr);
    const std::vector<std::wstring> before{L"Wood>Alder", L"Wood>Birch"};
    ASSERT_EQ(Tree(view), before);
    const std::optional<QPoint> alder = ScreenCentre(view, Titled(view, L"Alder"));
    const std::optional<QPoint> to = ScreenCentre(view, Titled(view, L"Birch"));
    ASSERT_TRUE(alder && to);

    // Each step reaches the window before the next is made, as a hand's moves do; moves
    // made at once would reach it as one.
    const auto at = [](const QPoint& point) {
        return QStringList{QString::number(point.x()), QString::number(point.y())};
    };
    // Selected, Alder shows its move zone.
    ASSERT_TRUE(XDo(QStringList{"mousemove", "--sync"} + at(*alder) + QStringList{"click", "1"}));
    const std::optional<QPoint> from = ScreenMoveZone(view, Titled(view, L"Alder"));
    ASSERT_TRUE(from);
    ASSERT_TRUE(XDo(QStringList{"mousemove", "--sync"} + at(*from), kStepMillis));
    ASSERT_TRUE(XDo({"mousedown", "1"}, kStepMillis));
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step)
        ASSERT_TRUE(XDo(QStringList{"mousemove", "--sync"} + at(*from + (*to - *from) * step / kSteps), kStepMillis));
    ASSERT_TRUE(XDo({"mouseup", "1"}));
    const std::vector<std::wstring> dragged{L"Wood>Birch", L"Birch>Alder"};
    ASSERT_TRUE(Becomes(view, dragged)) << "Alder moved under Birch: " << Shown(view);
    RVDocument* document = world.controller->documentFromPath(path);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->isDocumentEdited());

    ASSERT_TRUE(XDo({"key", XKeys(QKeySequence::Undo)}));
    EXPECT_TRUE(Becomes(view, before)) << "undo gives the map back: " << Shown(view);
    ASSERT_TRUE(XDo({"key", XKeys(QKeySequence::Redo)}));
    EXPECT_TRUE(Becomes(view, dragged)) << "redo does it again: " << Shown(view);

    ASSERT_TRUE(XDo({"key", XKeys(QKeySequence::Save)}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !document->isDocumentEdited(); })) << "Ctrl+S saved the map";
    document->close();
    RVSheetView* reopened = Open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Tree(reopened), dragged) << "the saved file holds the map as the drag left it";
}

// A selected topic's title typed on the map replaces it through the editor that opens
// over it; Return applies it and Ctrl+S saves it.
TEST_F(TopicDrag, ATitleTypedOnASelectedTopicIsSaved)
{
    MakeFixture();
    RVSheetView* view = Open();
    ASSERT_NE(view, nullptr);
    const std::optional<QPoint> alder = ScreenCentre(view, Titled(view, L"Alder"));
    ASSERT_TRUE(alder);
    ASSERT_TRUE(ClickAt(*alder));
    // The first key opens the editor, which then takes it; the others type into it.
    ASSERT_TRUE(XDo({"type", "O"}));
    ASSERT_TRUE(view->isShowTextInputBox()) << "the typed key opened the editor";
    ASSERT_TRUE(XDo({"type", "ak"}));
    ASSERT_TRUE(XDo({"key", "Return"}));
    const std::vector<std::wstring> typed{L"Wood>Oak", L"Wood>Birch"};
    ASSERT_TRUE(Becomes(view, typed)) << "the title was replaced: " << Shown(view);

    RVDocument* document = world.controller->documentFromPath(path);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(XDo({"key", XKeys(QKeySequence::Save)}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !document->isDocumentEdited(); })) << "Ctrl+S saved the map";
    document->close();
    RVSheetView* reopened = Open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Tree(reopened), typed) << "the saved file holds the typed title";
}

}  // namespace
