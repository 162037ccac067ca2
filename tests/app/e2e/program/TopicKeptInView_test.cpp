// A new topic on a map far taller than its window, added by keys in the built program on
// the test's X server with a window manager: the arrow keys take the caret down a column
// to the window's bottom edge, Return adds a topic after it and a long title is typed.
// The window scrolls the new topic into view clear of that edge.
#include <gtest/gtest.h>

#include <QImage>
#include <QKeySequence>
#include <QStringList>
#include <QTest>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr QSize kKeptWindowSize(1000, 700);
constexpr auto kKeptEndWait = std::chrono::milliseconds(20000);
// The new title, far wider than the other titles of its column.
const QString kKeptTitle = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW");
// Nearer the canvas's bottom edge than this, a topic counts as at the edge.
constexpr int kKeptEdge = 20;
// The caret's steps down the map's right side: past the window's bottom edge.
constexpr int kKeptSteps = 70;
// Wider than any other topic's box and than the lines, in pixels.
constexpr int kKeptWideTopic = 60;
// Darker than this in a channel is drawn on the white page.
constexpr int kKeptInk = 200;

// Four main topics, each with a column of forty subtopics: taller than the window even at
// the smallest zoom.
std::vector<std::wstring> KeptTallMap()
{
    std::vector<std::wstring> pairs;
    for (int main = 1; main <= 4; ++main) {
        const std::wstring title = L"Main " + std::to_wstring(main);
        pairs.push_back(L"Hub>" + title);
        for (int sub = 1; sub <= 40; ++sub)
            pairs.push_back(title + L">Sub " + std::to_wstring(main) + L"." + std::to_wstring(sub));
    }
    return pairs;
}

// Where the program shows the canvas in its window's own coordinates: the same map opened
// in this process in a window of the same size lays the window out the same way.
std::optional<QRect> KeptCanvasOf(AppWorld& world, const QString& path)
{
    RVSheetView* view = MapOnScreen::OpenAsAtFirstStart(world, path, kKeptWindowSize.width(), kKeptWindowSize.height());
    if (view == nullptr || view->window()->size() != kKeptWindowSize)
        return std::nullopt;
    const QRect canvas(view->viewport()->mapTo(view->window(), QPoint(0, 0)), view->viewport()->size());
    view->frameController()->documentX()->close();
    return canvas;
}

// The lowest row of the picture's part with a run of drawn pixels at least as long as
// given; none without one.
std::optional<int> LowestLongRun(const QImage& picture, const QRect& part, int length)
{
    for (int y = part.bottom(); y >= part.top(); --y) {
        int run = 0;
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            run = qRed(pixel) < kKeptInk || qGreen(pixel) < kKeptInk || qBlue(pixel) < kKeptInk ? run + 1 : 0;
            if (run >= length)
                return y;
        }
    }
    return std::nullopt;
}

class TopicKeptInView : public PlvProgramTest {
protected:
    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
};

TEST_F(TopicKeptInView, ANewTopicAtTheWindowsBottomEdgeIsScrolledClearOfIt)
{
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("tall.qdm"));
    ASSERT_TRUE(MapOnScreen::MakeMap(world, path, L"Hub", KeptTallMap()));
    const std::optional<QRect> found = KeptCanvasOf(world, path);
    ASSERT_TRUE(found) << "the map was laid out in this process";
    // Clear of the canvas's frame and of the scroll bars' edges.
    const QRect canvas = found->adjusted(2, 2, -2, -2);

    CPlvBuiltProgram program(home.Path(), runtime.Path(), {path.toStdString()});
    ASSERT_TRUE(program.Started());
    const std::optional<Window> map = Find(program.Pid(), QStringLiteral("^tall$"));
    ASSERT_TRUE(map) << program.Log();
    ASSERT_TRUE(Resize(*map, kKeptWindowSize));
    ASSERT_TRUE(Activate(*map, Managed()));
    ASSERT_TRUE(BecomesPainted(*map));
    ASSERT_TRUE(Settles(*map));

    // From the central topic into the column on its right and down it past the window's
    // bottom edge: the caret keeps its topic inside that edge.
    QStringList keys{QStringLiteral("Right"), QStringLiteral("Right")};
    for (int step = 0; step < kKeptSteps; ++step)
        keys << QStringLiteral("Down");
    ASSERT_TRUE(Keys(keys));
    ASSERT_TRUE(Settles(*map));
    ASSERT_TRUE(Keys({"Return"}));
    ASSERT_TRUE(Type(kKeptTitle));
    ASSERT_TRUE(Keys({"Return"}));
    ASSERT_TRUE(NameBecomes(*map, QStringLiteral("tall*"))) << Name(*map).toStdString();
    const std::optional<QImage> shown = StillPicture(*map);
    ASSERT_TRUE(shown);

    // The new topic is the one box far wider than the others.
    const std::optional<int> lowest = LowestLongRun(*shown, canvas, kKeptWideTopic);
    ASSERT_TRUE(lowest) << "the new topic is in the window";
    EXPECT_LT(*lowest, canvas.bottom() - kKeptEdge)
        << "the new topic ends " << canvas.bottom() - *lowest << " pixels above the window's edge";

    ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Save)}));
    ASSERT_TRUE(NameBecomes(*map, QStringLiteral("tall"))) << "saved: " << Name(*map).toStdString();
    ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
    EXPECT_EQ(program.WaitForEnd(kKeptEndWait), 0) << program.Log();
}

}  // namespace
