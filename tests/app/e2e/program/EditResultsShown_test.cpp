// What Edit commands show at once in the built program, on the test's X server with a
// window manager. Edit > Sort by its keys, with the options the program starts with
// (text ascending below the selected central topic), redraws the map in the new order
// without another key, and one Ctrl+Z shows the old order again with the selection as it
// was; Replace All in the find window, by keys, tells over the map how many it replaced in
// the whole run, and one Ctrl+Z takes every replacement back; a topic deleted by Delete or
// Ctrl+X leaves its branch closed up at once, and Ctrl+Z shows it back where it stood.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "frame/panels/STOverlayView.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr QSize kErWindowSize(1000, 700);
constexpr auto kErEndWait = std::chrono::milliseconds(20000);
// The room a message's bezel leaves about its text, across.
constexpr int kErBezelMargins = 30;

// A main topic as the window shows it: its box in the window's own coordinates and what
// the box holds on the screen.
struct ErTopicPicture {
    std::wstring title;
    QRect box;
    QImage picture;
};

// A map as a window shows it: the window's picture, the canvas's rectangle in it and the
// main topics.
struct ErMapPicture {
    QImage window;
    QRect canvas;
    std::vector<ErTopicPicture> topics;
};

// What the canvas draws other than its white page, in the window's picture.
QRect ErDrawnBox(const QImage& picture, const QRect& canvas)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    QRect drawn;
    // The canvas's own edge is left out.
    const QRect inside = canvas.adjusted(2, 2, -2, -2) & pixels.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (pixels.pixel(x, y) != qRgb(255, 255, 255))
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

// The map at the path as this process shows it in a window of the size: the same map in
// the program's window of that size looks alike, where the view may have scrolled it
// elsewhere.
std::optional<ErMapPicture> ErMapPictureOf(AppWorld& world, const QString& path,
                                           const std::vector<std::wstring>& titles)
{
    RVSheetView* view = MapOnScreen::OpenAsAtFirstStart(world, path, kErWindowSize.width(), kErWindowSize.height());
    if (view == nullptr || !MapOnScreen::StillGrab(view) || view->window()->size() != kErWindowSize)
        return std::nullopt;
    QWidget* window = view->window();
    ErMapPicture map{
        Grab(window->winId()), QRect(view->canvas()->mapTo(window, QPoint(0, 0)), view->canvas()->size()), {}};
    for (const std::wstring& title : titles) {
        const std::optional<QRect> box = MapOnScreen::ScreenBox(view, MapOnScreen::Titled(view, title));
        if (!box)
            return std::nullopt;
        const QRect inWindow = box->translated(-window->mapToGlobal(QPoint(0, 0)));
        map.topics.push_back({title, inWindow, map.window.copy(inWindow)});
    }
    view->frameController()->documentX()->close();
    return map;
}

// The reference without the named topics among those it compares: a selected topic
// looks different from the same topic unselected.
ErMapPicture ErLeavingOut(ErMapPicture map, const std::vector<std::wstring>& titles)
{
    std::erase_if(map.topics, [&](const ErTopicPicture& topic) {
        return std::find(titles.begin(), titles.end(), topic.title) != titles.end();
    });
    return map;
}

// Whether the picture shows the map as the reference does: the same drawing, each main
// topic where the reference has it from the drawing's corner.
bool ErShows(const QImage& shown, const ErMapPicture& map)
{
    const QRect drawn = ErDrawnBox(shown, map.canvas);
    const QRect expected = ErDrawnBox(map.window, map.canvas);
    if (drawn.size() != expected.size())
        return false;
    const QPoint offset = drawn.topLeft() - expected.topLeft();
    for (const ErTopicPicture& topic : map.topics)
        if (!MapOnScreen::Alike(MapOnScreen::Compare(shown.copy(topic.box.translated(offset)), topic.picture)))
            return false;
    return true;
}

class EditResultsShown : public PlvProgramTest {
protected:
    void SetUp() override
    {
        PlvProgramTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(world.started);
        // The pointer away from every window: no topic lies under it in either picture.
        ASSERT_TRUE(MapOnScreen::XDo(MapOnScreen::MoveTo(QPoint(0, 0)), 0));
    }

    // The opened map's window, sized, active and drawn, or none.
    static std::optional<Window> MapWindow(const CPlvProgram& program, const QString& name)
    {
        const std::optional<Window> map = Find(program.Pid(), QStringLiteral("^%1$").arg(name));
        if (!map || !Resize(*map, kErWindowSize) || !Activate(*map, Managed()) || !BecomesPainted(*map) ||
            !Settles(*map))
            return std::nullopt;
        return map;
    }

    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
};

TEST_F(EditResultsShown, SortShowsTheNewOrderAtOnceAndUndoTheOldOne)
{
    const QString path = world.PathOf(QStringLiteral("crew.qdm"));
    const QString sorted = world.PathOf(QStringLiteral("sorted.qdm"));
    const std::vector<std::wstring> unsortedOrder{L"Charlie", L"Alpha", L"Bravo", L"Delta"};
    const std::vector<std::wstring> sortedOrder{L"Alpha", L"Bravo", L"Charlie", L"Delta"};
    const auto pairs = [](const std::vector<std::wstring>& titles) {
        std::vector<std::wstring> made;
        for (const std::wstring& title : titles)
            made.push_back(L"Hub>" + title);
        return made;
    };
    ASSERT_TRUE(MapOnScreen::MakeMap(world, path, L"Hub", pairs(unsortedOrder)));
    ASSERT_TRUE(MapOnScreen::MakeMap(world, sorted, L"Hub", pairs(sortedOrder)));
    const std::optional<ErMapPicture> before = ErMapPictureOf(world, path, unsortedOrder);
    const std::optional<ErMapPicture> after = ErMapPictureOf(world, sorted, sortedOrder);
    ASSERT_TRUE(before && after) << "the maps were laid out in this process";

    {
        CPlvBuiltProgram program(home.Path(), runtime.Path(), {path.toStdString()});
        ASSERT_TRUE(program.Started());
        const std::optional<Window> map = MapWindow(program, QStringLiteral("crew"));
        ASSERT_TRUE(map) << program.Log();
        ASSERT_TRUE(ErShows(Grab(*map), *before)) << "the program shows the map as this process does";
        ASSERT_FALSE(ErShows(Grab(*map), *after)) << "the two orders look different";

        // Edit > Sort..., the third item from the menu's end, and the options sheet taken
        // as it stands.
        ASSERT_TRUE(Keys({"alt+e", "Up", "Up", "Up", "Return"}));
        const std::optional<Window> sheet = Find(program.Pid(), QStringLiteral("^Sort Topics$"));
        ASSERT_TRUE(sheet) << program.Log();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == sheet; }, kPatienceMillis));
        ASSERT_TRUE(BecomesPainted(*sheet));
        ASSERT_TRUE(Keys({"Return"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows(program.Pid(), *sheet); }, kPatienceMillis));
        EXPECT_TRUE(QTest::qWaitFor([&] { return ErShows(Grab(*map), *after); }, kPatienceMillis))
            << "the map is drawn in the new order without another key";

        ASSERT_TRUE(TurnTo(*map));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Undo)}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ErShows(Grab(*map), *after); }, kPatienceMillis))
            << "the undo is drawn without another key";
        // The undo gives the selection back as it was when the map opened, no moved topic
        // selected with its handles over its picture.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ErShows(Grab(*map), *before); }, kPatienceMillis))
            << "one undo shows the old order and the selection it began with";
        // Redone and saved, the file has the new order.
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Redo)}));
        ASSERT_TRUE(Settles(*map));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("crew"))) << "saved: " << Name(*map).toStdString();
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kErEndWait), 0) << program.Log();
    }
    RVSheetView* view = MapOnScreen::OpenMap(world, path, kErWindowSize.width(), kErWindowSize.height());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(MapOnScreen::Tree(view), pairs(sortedOrder)) << "the file holds the order shown";
    view->frameController()->documentX()->close();
}

// The width of the on-screen message's bezel in the picture: the columns of a band about
// the middle of the view where many pixels are those of the picture without it, darkened
// as the bezel darkens what lies below it. 0 without one.
int ErBezelWidth(const QImage& shown, const QImage& without, const QRect& view)
{
    constexpr double kBezelShade = 0.35;
    constexpr int kSlack = 4;
    // Below this in every channel a pixel darkened cannot be told from one as it was.
    constexpr int kShadeable = 40;
    constexpr int kBand = 45;
    constexpr int kLeastDarkened = 12;
    const QImage now = shown.convertToFormat(QImage::Format_RGB32);
    const QImage was = without.convertToFormat(QImage::Format_RGB32);
    if (now.size() != was.size())
        return 0;
    const int middle = view.center().y();
    int first = -1;
    int last = -1;
    for (int x = view.left(); x <= view.right(); ++x) {
        int darkened = 0;
        for (int y = middle - kBand; y <= middle + kBand; ++y) {
            const QRgb p = now.pixel(x, y);
            const QRgb q = was.pixel(x, y);
            const int channels[3][2] = {{qRed(p), qRed(q)}, {qGreen(p), qGreen(q)}, {qBlue(p), qBlue(q)}};
            bool shaded = qRed(q) >= kShadeable || qGreen(q) >= kShadeable || qBlue(q) >= kShadeable;
            for (const auto& channel : channels)
                shaded = shaded && std::abs(channel[0] - kBezelShade * channel[1]) <= kSlack;
            darkened += shaded ? 1 : 0;
        }
        if (darkened >= kLeastDarkened) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The widest bezel of a message the window shows from now on, once the window has kept
// still for longer than a message shows: each picture that differs from the one before is
// kept and measured against the last. 0 when no message showed.
int ErMessageWidth(Window map, const QRect& view)
{
    constexpr int kLongerThanAMessage = 2500;
    std::vector<QImage> pictures{Grab(map)};
    QElapsedTimer still;
    still.start();
    const bool ends = QTest::qWaitFor(
        [&] {
            QImage now = Grab(map);
            if (now != pictures.back()) {
                pictures.push_back(std::move(now));
                still.restart();
            }
            return still.elapsed() > kLongerThanAMessage;
        },
        kPatienceMillis);
    int widest = 0;
    for (const QImage& picture : pictures)
        widest = std::max(widest, ErBezelWidth(picture, pictures.back(), view));
    return ends ? widest : 0;
}

// The width a text takes in a bezel.
int ErBezelWidthFor(const QString& text)
{
    QWidget parent;
    parent.resize(kErWindowSize);
    auto* bezel = new STOverlayView(&parent);
    bezel->setLabel(text, QString());
    return bezel->width();
}

TEST_F(EditResultsShown, ReplaceAllTellsHowManyItReplaced)
{
    const QString path = world.PathOf(QStringLiteral("words.qdm"));
    const std::vector<std::wstring> pairs{L"Hub>topic one", L"Hub>topic two", L"Hub>topic three", L"Hub>topic four",
                                          L"Hub>topic five"};
    ASSERT_TRUE(MapOnScreen::MakeMap(world, path, L"Hub", pairs));
    QRect sheetView;
    {
        RVSheetView* view = MapOnScreen::OpenAsAtFirstStart(world, path, kErWindowSize.width(), kErWindowSize.height());
        ASSERT_NE(view, nullptr);
        sheetView = QRect(view->mapTo(view->window(), QPoint(0, 0)), view->size());
        view->frameController()->documentX()->close();
    }
    // The texts of the two messages as this process sets them, without the bezel's margins:
    // the program's font may differ in size, not in the two texts' proportion.
    const double told = ErBezelWidthFor(QStringLiteral("5 replaced.")) - kErBezelMargins;
    const double nothing = ErBezelWidthFor(QStringLiteral("Nothing was found.")) - kErBezelMargins;

    {
        CPlvBuiltProgram program(home.Path(), runtime.Path(), {path.toStdString()});
        ASSERT_TRUE(program.Started());
        const std::optional<Window> map = MapWindow(program, QStringLiteral("words"));
        ASSERT_TRUE(map) << program.Log();
        // The find window by Ctrl+F, the word and its replacement typed into its fields,
        // then Replace All pressed by its keys; the map shows the message.
        const auto replaceAll = [&](const QString& word, const QString& replacement) {
            if (!TurnTo(*map) || !Keys({MapOnScreen::XKeys(QKeySequence::Find)}))
                return 0;
            const std::optional<Window> find = Find(program.Pid(), QStringLiteral("^Find and Replace$"));
            if (!find || !QTest::qWaitFor([&] { return Focused() == find; }, kPatienceMillis) ||
                !BecomesPainted(*find) || !Type(word) || !Keys({"Tab"}) || !Type(replacement) ||
                !Keys({"Tab", "Tab", "space"}))
                return 0;
            return ErMessageWidth(*map, sheetView);
        };
        const int none = replaceAll(QStringLiteral("zebra"), QStringLiteral("horse"));
        ASSERT_GT(none, kErBezelMargins) << "a word the map lacks is told as not found";
        const int five = replaceAll(QStringLiteral("topic"), QStringLiteral("node"));
        ASSERT_GT(five, kErBezelMargins) << "a message showed over the map";
        const double ratio = (five - kErBezelMargins) / static_cast<double>(none - kErBezelMargins);
        EXPECT_NEAR(ratio, told / nothing, 0.06)
            << "the message is " << five << " px wide, \"Nothing was found.\" " << none
            << "; in this process the texts take " << told << " and " << nothing;
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("words*")));

        // One undo takes the whole run back.
        ASSERT_TRUE(TurnTo(*map));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Undo)}));
        ASSERT_TRUE(Settles(*map));
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
        ASSERT_TRUE(NameBecomes(*map, QStringLiteral("words"))) << "saved: " << Name(*map).toStdString();
        ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
        EXPECT_EQ(program.WaitForEnd(kErEndWait), 0) << program.Log();
    }
    RVSheetView* view = MapOnScreen::OpenMap(world, path, kErWindowSize.width(), kErWindowSize.height());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(MapOnScreen::Tree(view), pairs) << MapOnScreen::Shown(view);
    view->frameController()->documentX()->close();
}

// A topic deleted from a branch of three: Delete, Ctrl+X and their undo and redo each show
// the map laid out again at once, the branch closed up where the topic stood or opened
// again for it, the map whole in the window. The topic the selection falls on stands
// within the caret's margin of the window's edge: the window keeps still.
TEST_F(EditResultsShown, ADeletedTopicsBranchClosesUpAtOnce)
{
    const QString path = world.PathOf(QStringLiteral("branch.qdm"));
    const QString without = world.PathOf(QStringLiteral("closed.qdm"));
    const auto pairs = [](bool withTwo) {
        std::vector<std::wstring> made{L"Hub>Right side", L"Hub>Left branch", L"Left branch>Leaf"};
        for (const wchar_t* child : {L"One", L"Two", L"Three"})
            if (withTwo || std::wstring(child) != L"Two")
                made.push_back(std::wstring(L"Right side>") + child);
        return made;
    };
    const std::vector<std::wstring> titles{L"Right side", L"Left branch", L"Leaf", L"One", L"Two", L"Three"};
    std::vector<std::wstring> closedTitles = titles;
    std::erase(closedTitles, std::wstring(L"Two"));
    ASSERT_TRUE(MapOnScreen::MakeMap(world, path, L"Hub", pairs(true)));
    ASSERT_TRUE(MapOnScreen::MakeMap(world, without, L"Hub", pairs(false)));
    const std::optional<ErMapPicture> before = ErMapPictureOf(world, path, titles);
    const std::optional<ErMapPicture> after = ErMapPictureOf(world, without, closedTitles);
    ASSERT_TRUE(before && after) << "the maps were laid out in this process";
    // The selection falls back on the topic before the deleted one, and an undo selects
    // the topic put back.
    const ErMapPicture closed = ErLeavingOut(*after, {L"One"});
    const ErMapPicture open = ErLeavingOut(*before, {L"Two"});
    const auto two = std::find_if(before->topics.begin(), before->topics.end(),
                                  [](const ErTopicPicture& topic) { return topic.title == L"Two"; });
    ASSERT_NE(two, before->topics.end());

    CPlvBuiltProgram program(home.Path(), runtime.Path(), {path.toStdString()});
    ASSERT_TRUE(program.Started());
    const std::optional<Window> map = MapWindow(program, QStringLiteral("branch"));
    ASSERT_TRUE(map) << program.Log();
    ASSERT_TRUE(ErShows(Grab(*map), *before)) << "the program shows the map as this process does";
    ASSERT_FALSE(ErShows(Grab(*map), closed)) << "the two maps look different";
    // A click on the empty page first: a click on the topic already selected would open
    // its title for typing. Where the window shows the map stays as it was.
    const QPoint empty = before->canvas.topLeft() + QPoint(10, 10);
    const auto deleteTwoBy = [&](const QString& keys) {
        const QRect drawn = ErDrawnBox(Grab(*map), before->canvas);
        const QPoint offset = drawn.topLeft() - ErDrawnBox(before->window, before->canvas).topLeft();
        if (!Click(*map, empty) || !Settles(*map) || !Click(*map, two->box.center() + offset) ||
            !MapOnScreen::XDo(MapOnScreen::MoveTo(QPoint(0, 0)), 0) || !Settles(*map) || !Keys({keys}) ||
            !QTest::qWaitFor([&] { return ErShows(Grab(*map), closed); }, kPatienceMillis))
            return false;
        EXPECT_EQ(ErDrawnBox(Grab(*map), before->canvas).left(), drawn.left()) << "the window keeps still";
        return true;
    };
    const auto turns = [&](QKeySequence::StandardKey key, const ErMapPicture& shown) {
        const QRect drawn = ErDrawnBox(Grab(*map), before->canvas);
        if (!Keys({MapOnScreen::XKeys(key)}) ||
            !QTest::qWaitFor([&] { return ErShows(Grab(*map), shown); }, kPatienceMillis))
            return false;
        EXPECT_EQ(ErDrawnBox(Grab(*map), before->canvas).left(), drawn.left()) << "the window keeps still";
        return true;
    };

    EXPECT_TRUE(deleteTwoBy(QStringLiteral("Delete"))) << "Delete shows the branch closed up, the map whole";
    EXPECT_TRUE(turns(QKeySequence::Undo, open)) << "the undo shows the topic back where it stood";
    EXPECT_TRUE(turns(QKeySequence::Redo, closed)) << "and the redo closed up again";
    EXPECT_TRUE(turns(QKeySequence::Undo, open));
    EXPECT_TRUE(deleteTwoBy(MapOnScreen::XKeys(QKeySequence::Cut))) << "Ctrl+X as Delete";
    EXPECT_TRUE(turns(QKeySequence::Undo, open));
    EXPECT_TRUE(turns(QKeySequence::Redo, closed));
    ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
    ASSERT_TRUE(NameBecomes(*map, QStringLiteral("branch"))) << "saved: " << Name(*map).toStdString();
    ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
    EXPECT_EQ(program.WaitForEnd(kErEndWait), 0) << program.Log();
}

}  // namespace
