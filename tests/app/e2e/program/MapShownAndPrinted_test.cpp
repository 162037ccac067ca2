// A saved map with a wide branch, opened by the built program on the test's X server with
// a window manager: its window shows the whole map, none of it cut at the canvas's edges,
// and leaves the map unchanged; File > Print Preview, chosen by keys, shows the map where
// and as large as File > Print prints it on its page.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/properties/panel/RVPropertyViewController.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr auto kShownEndWait = std::chrono::milliseconds(20000);
// Darker than this in a channel is drawn on the white page.
constexpr int kShownInk = 232;

bool IsDrawn(QRgb pixel)
{
    return qRed(pixel) < kShownInk || qGreen(pixel) < kShownInk || qBlue(pixel) < kShownInk;
}

// The smallest rectangle of the picture's part that holds every drawn pixel.
QRect DrawnBox(const QImage& picture, const QRect& part)
{
    QRect box;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (IsDrawn(picture.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

class MapShownAndPrinted : public PlvProgramTest {
protected:
    void SetUp() override
    {
        PlvProgramTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(MapOnScreen::MakeMap(world, path, L"Book", MapOnScreen::WideLeftBranch(L"Book")));
    }

    // Where the canvas lies in a map's window of this size with its side panel shown, as
    // the program lays the same window out.
    std::optional<QRect> CanvasIn(const QSize& size)
    {
        RVSheetView* view = MapOnScreen::OpenMap(world, path, size.width(), size.height());
        if (view == nullptr)
            return std::nullopt;
        RVPropertyViewController* panel = view->frameController()->propertyViewController();
        QWidget* window = view->window();
        // A new home's program shows the side panel; this process may have hidden it.
        if (!panel->isPropertyVisible())
            CNotificationCenter::Default().Post(QStringLiteral("kRVTogglePropertyViewVisible"),
                                                view->frameController());
        if (!QTest::qWaitFor(
                [&] {
                    return window->size() == size && panel->isPropertyVisible() && !panel->isAnimating() &&
                           view->viewport()->isVisible();
                },
                kPatienceMillis))
            return std::nullopt;
        const QRect canvas(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());
        world.controller->currentDocument()->close();
        return canvas;
    }

    AppWorld world;
    PlvTempFolder home;
    PlvTempFolder runtime;
    QString path = world.PathOf(QStringLiteral("wide.qdm"));
};

TEST_F(MapShownAndPrinted, AReopenedMapShowsWholeAndUnchanged)
{
    CPlvBuiltProgram program(home.Path(), runtime.Path(), {path.toStdString()});
    ASSERT_TRUE(program.Started());
    const std::optional<Window> map = Find(program.Pid(), QStringLiteral("^wide$"));
    ASSERT_TRUE(map) << program.Log();
    ASSERT_TRUE(Activate(*map, Managed()));
    ASSERT_TRUE(BecomesPainted(*map));
    const std::optional<QRect> canvas = CanvasIn(Grab(*map).size());
    ASSERT_TRUE(canvas);
    // The map shows once the window's first paints are done; then no drawn pixel touches
    // an edge of the canvas, where a cut map would run out of it.
    const QRect inner = canvas->adjusted(2, 2, -2, -2);
    QRect drawn;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            drawn = DrawnBox(Grab(*map), *canvas);
            return !drawn.isEmpty() && inner.contains(drawn);
        },
        kPatienceMillis))
        << "drawn " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height() << " in canvas "
        << canvas->x() << "," << canvas->y() << " " << canvas->width() << "x" << canvas->height();
    EXPECT_GT(drawn.width(), canvas->width() / 2) << "the map is shown large enough to read";
    EXPECT_EQ(Name(*map), QStringLiteral("wide")) << "looking changed nothing";
    ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
    EXPECT_EQ(program.WaitForEnd(kShownEndWait), 0) << "the map quits without a question: " << program.Log();
}

// The drawn part of a page, as parts of the page's width: where it begins and how wide.
struct Span {
    double left = 0;
    double width = 0;
};

// A page of the print preview: the white on its grey, found in the middle rows, below the
// preview's toolbar; its drawing is looked for in those rows. White out to the window's
// sides is no page on the grey (the preview not yet drawn).
std::optional<Span> PreviewSpan(const QImage& preview)
{
    const QRect middle(0, preview.height() / 3, preview.width(), preview.height() / 3);
    int left = preview.width();
    int right = -1;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            if (preview.pixel(x, y) == qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (right - left < 50 || left == 0 || right == preview.width() - 1)
        return std::nullopt;
    const QRect drawn = DrawnBox(preview, QRect(left + 1, middle.top(), right - left - 1, middle.height()));
    if (drawn.isEmpty())
        return std::nullopt;
    const double width = right - left + 1;
    return Span{(drawn.left() - left) / width, drawn.width() / width};
}

TEST_F(MapShownAndPrinted, ThePrintPreviewShowsThePageThePrintMakes)
{
    CPlvBuiltProgram program(home.Path(), runtime.Path(), {path.toStdString()});
    ASSERT_TRUE(program.Started());
    const std::optional<Window> map = Find(program.Pid(), QStringLiteral("^wide$"));
    ASSERT_TRUE(map) << program.Log();
    ASSERT_TRUE(Activate(*map, Managed()));
    ASSERT_TRUE(BecomesPainted(*map));

    // File > Print Preview..., the third item from the menu's end.
    ASSERT_TRUE(Keys({"alt+f", "Up", "Up", "Up", "Return"}));
    const std::optional<Window> preview = Find(program.Pid(), QStringLiteral("^Print Preview$"));
    ASSERT_TRUE(preview) << program.Log();
    ASSERT_TRUE(BecomesPainted(*preview));
    // The page as the preview shows it once two grabs in a row agree.
    std::optional<Span> shown;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::optional<Span> before = shown;
            shown = PreviewSpan(Grab(*preview));
            return shown && before && shown->left == before->left && shown->width == before->width;
        },
        kPatienceMillis))
        << "the preview shows a page with the map";
    ASSERT_TRUE(Activate(*preview, Managed()));
    ASSERT_TRUE(Keys({"Escape"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows(program.Pid(), *preview); }, kPatienceMillis));

    // File > Print... by its shortcut; without a printer the print dialog offers the file
    // of its PDF printer in the home folder, which Return prints to.
    const QString pdf = QString::fromStdString((home.Path() / "print.pdf").string());
    ASSERT_TRUE(Activate(*map, Managed()));
    ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Print)}));
    const std::optional<Window> dialog = Find(program.Pid(), QStringLiteral("^Print$"));
    ASSERT_TRUE(dialog) << program.Log();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == dialog; }, kPatienceMillis));
    ASSERT_TRUE(BecomesPainted(*dialog));
    ASSERT_TRUE(Keys({"Return"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pdf) && !Shows(program.Pid(), *dialog); }, kPatienceMillis))
        << "the print wrote " << pdf.toStdString();
    const QString stem = world.PathOf(QStringLiteral("printed"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"),
                                              QStringLiteral("-png"), pdf, stem});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const QRect printed = DrawnBox(page, page.rect());
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_NEAR(shown->left, static_cast<double>(printed.left()) / page.width(), 0.03);
    EXPECT_NEAR(shown->width, static_cast<double>(printed.width()) / page.width(), 0.03);

    ASSERT_TRUE(Activate(*map, Managed()));
    ASSERT_TRUE(Keys({MapOnScreen::XKeys(QKeySequence::Quit)}));
    EXPECT_EQ(program.WaitForEnd(kShownEndWait), 0) << program.Log();
}

}  // namespace
