// The user's main road on a real X server: a saved map opened in its window, a main topic
// dragged onto another with pointer events the server makes (as a mouse would), the
// change undone and redone with the window's keys, Ctrl+S, and the file, opened again,
// holding the map as the drag left it; and a topic's title typed with the server's keys.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/sheet/RVTopicTextView.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

using namespace MapOnScreen;

constexpr int kDragWindowWidth = 1000;
constexpr int kDragWindowHeight = 700;
constexpr int kStepMillis = 60;
// How far a changed map's pixel counts may stray from a fresh draw's: one title of the
// fixture's three is a third of their pixels, a topic's box some hundreds of pixels.
constexpr double kTitleShare = 0.1;
constexpr double kDrawnShare = 0.02;

class TopicDrag : public PlvXServerTest {
protected:
    // A saved map of a central topic with two main topics, Alder and Birch, or of the
    // parent>child pairs given.
    void MakeFixture(const std::vector<std::wstring>& pairs = {L"Wood>Alder", L"Wood>Birch"})
    {
        ASSERT_TRUE(MakeMap(world, path, L"Wood", pairs));
    }
    // The fixture in its window, shown, active and formatted.
    RVSheetView* Open() { return OpenMap(world, path, kDragWindowWidth, kDragWindowHeight); }

    // Drags the topic by its move zone onto the other. Each step reaches the window before
    // the next is made, as a hand's moves do; moves made at once would reach it as one.
    static bool Drag(RVSheetView* view, const std::wstring& topic, const std::wstring& onto)
    {
        const std::optional<QPoint> centre = ScreenCentre(view, Titled(view, topic));
        const std::optional<QPoint> to = ScreenCentre(view, Titled(view, onto));
        if (!centre || !to)
            return false;
        // Selected, the topic shows its move zone.
        if (!XDo(MoveTo(*centre) + QStringList{"click", "1"}))
            return false;
        const std::optional<QPoint> from = ScreenMoveZone(view, Titled(view, topic));
        if (!from || !XDo(MoveTo(*from), kStepMillis) || !XDo({"mousedown", "1"}, kStepMillis))
            return false;
        constexpr int kSteps = 6;
        for (int step = 1; step <= kSteps; ++step)
            if (!XDo(MoveTo(*from + (*to - *from) * step / kSteps), kStepMillis))
                return false;
        return XDo({"mouseup", "1"});
    }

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
    ASSERT_TRUE(Drag(view, L"Alder", L"Birch"));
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

// What a change leaves on the canvas is what the changed map shows opened afresh in a
// window of the same size: the moved topic with its title, no trace of a topic's old
// place, a new callout where it belongs and nothing of it over its neighbours.
TEST_F(TopicDrag, TheCanvasAfterAChangeShowsWhatTheChangedMapOpenedAfreshShows)
{
    struct Case {
        const char* name;
        std::function<bool(RVSheetView*)> change;
        // The map's parent>child pairs; empty for the fixture's.
        std::vector<std::wstring> map = {};
    };
    const auto insertCallout = [this](RVSheetView* view, const std::wstring& on) {
        if (!ClickTopic(view, on))
            return false;
        view->performAxonCommand(PLVAXON_INSERT_CALLOUT, QStringLiteral("ID_AXON_INSERT_SOMA_CALLOUT"), 0);
        RVDocument* document = world.controller->documentFromPath(path);
        return QTest::qWaitFor([document] { return document->isDocumentEdited(); }, kPatienceMillis);
    };
    const Case cases[] = {
        {"a topic dragged under another",
         [](RVSheetView* view) {
             return Drag(view, L"Alder", L"Birch") && Becomes(view, {L"Wood>Birch", L"Birch>Alder"});
         }},
        {"a new sibling",
         [](RVSheetView* view) {
             return ClickTopic(view, L"Alder") && XDo({"key", "--delay", "0", "Return"}) &&
                    Becomes(view, {L"Wood>Alder", L"Wood>", L"Wood>Birch"});
         }},
        {"a new callout", [&](RVSheetView* view) { return insertCallout(view, L"Alder"); }},
        // Birch's children make room for the callout above them: the whole crowded side
        // moves.
        {"a new callout on a topic with children",
         [&](RVSheetView* view) { return insertCallout(view, L"Birch"); },
         {L"Wood>Alder", L"Wood>Birch", L"Wood>Cedar", L"Wood>Dogwood", L"Wood>Elm", L"Wood>Fir", L"Birch>Cone",
          L"Birch>Seed"}},
    };
    // Both with Birch selected, so that the selection's marks match; a click on a topic
    // selected already would open its editor.
    const auto picture = [](RVSheetView* view) { return ClickTopic(view, L"Birch") ? StillGrab(view) : std::nullopt; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.map.empty())
            MakeFixture();
        else
            MakeFixture(c.map);
        RVSheetView* view = Open();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(c.change(view));
        // The change laid out and drawn before Birch is clicked where it now lies.
        static_cast<void>(StillGrab(view));
        const std::optional<QImage> changed = picture(view);
        ASSERT_TRUE(changed);
        RVDocument* document = world.controller->documentFromPath(path);
        ASSERT_NE(document, nullptr);
        QString error;
        ASSERT_TRUE(document->saveDocumentAsEx(path, error)) << error.toStdString();
        document->close();
        RVSheetView* afresh = Open();
        ASSERT_NE(afresh, nullptr);
        const std::optional<QImage> fresh = picture(afresh);
        ASSERT_TRUE(fresh);
        // Counted, not compared pixel for pixel: the map opened afresh is centred anew and
        // may lie a fraction of a pixel off, which moves every edge of its antialiasing.
        const auto near = [](int count, int expected, double share) {
            return std::abs(count - expected) <= expected * share;
        };
        EXPECT_TRUE(near(TitlePixels(*changed), TitlePixels(*fresh), kTitleShare))
            << "the titles' pixels: " << TitlePixels(*changed) << " of " << TitlePixels(*fresh);
        EXPECT_TRUE(near(DrawnPixels(*changed), DrawnPixels(*fresh), kDrawnShare))
            << "the drawn pixels: " << DrawnPixels(*changed) << " of " << DrawnPixels(*fresh);
        world.controller->currentDocument()->close();
    }
}

// A topic drawn out of another beyond the map's extent moves the map on its page, and the
// view scrolls by as much to keep it still: the new topic's title editor opens over it,
// not where that scroll had yet to take the map.
TEST_F(TopicDrag, TheEditorOfATopicDrawnOutOfTheMapOpensOverIt)
{
    MakeFixture();
    RVSheetView* view = Open();
    ASSERT_NE(view, nullptr);
    const std::optional<QPoint> from = ScreenCentre(view, Titled(view, L"Alder"));
    const std::optional<QPoint> wood = ScreenCentre(view, Titled(view, L"Wood"));
    ASSERT_TRUE(from && wood);
    // Further out from the central topic than Alder, and above the map.
    const QPoint to = *from + QPoint(from->x() < wood->x() ? -160 : 160, -180);
    ASSERT_TRUE(XDo(MoveTo(*from), kStepMillis) && XDo({"mousedown", "1"}, kStepMillis));
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step)
        ASSERT_TRUE(XDo(MoveTo(*from + (to - *from) * step / kSteps), kStepMillis));
    ASSERT_TRUE(XDo({"mouseup", "1"}));
    ASSERT_TRUE(Becomes(view, {L"Wood>Alder", L"Alder>", L"Wood>Birch"}))
        << "a topic drawn out of Alder: " << Shown(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isShowTextInputBox(); }, kPatienceMillis)) << "no editor opened";
    ASSERT_TRUE(StillGrab(view));
    const std::optional<QPoint> made = ScreenCentre(view, Titled(view, L""));
    ASSERT_TRUE(made);
    EXPECT_LE((*made - to).manhattanLength(), 40) << "the new topic lies where it was dropped";
    const QWidget* editor = view->textInputView();
    const QRect box(editor->mapToGlobal(QPoint(0, 0)), editor->size());
    EXPECT_TRUE(box.contains(*made)) << "the editor at " << box.x() << "," << box.y() << " (" << box.width() << " x "
                                     << box.height() << "), the topic's centre at " << made->x() << "," << made->y();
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
