// A map's window on a real X server, left alone, stays idle: over a second of the event
// loop's own waiting the window's title is not written again and the loop wakes a few
// times, not thousands. Every title write reaches the window system, whose answer wakes
// the loop for its next refresh pass.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "frame/RVSheetView.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

using namespace MapOnScreen;

constexpr int kIdleMillis = 1000;
// A few timers of the window and the engine may fire within a second; a busy loop turns
// thousands of times.
constexpr int kMostPasses = 50;

class IdleWindow : public PlvXServerTest {};

TEST_F(IdleWindow, AWindowLeftAloneNeitherWritesItsTitleNorSpins)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("idle.qdm"));
    ASSERT_TRUE(MakeMap(world, path, L"Rest", {L"Rest>Calm"}));
    RVSheetView* view = OpenMap(world, path, 800, 600);
    ASSERT_NE(view, nullptr);

    // The window system's own account of the title: xprop prints it once, then once for
    // every write.
    QProcess spy;
    spy.start(QStringLiteral("xprop"), {"-spy", "-id", QString::number(view->window()->winId()), "_NET_WM_NAME"});
    ASSERT_TRUE(spy.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.canReadLine(); }, kPatienceMillis)) << "xprop shows the title";
    spy.readAll();

    int passes = 0;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QMetaObject::Connection counting =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&passes] { ++passes; });
    // The event loop as the program runs it, waiting for events when it has none.
    QEventLoop loop;
    QTimer::singleShot(kIdleMillis, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(counting);

    // A title of the test's own, written last, shows that xprop has told every write
    // before it.
    const QByteArray marker("idle-window-marker");
    view->window()->setWindowTitle(QString::fromLatin1(marker));
    QByteArray told;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            told += spy.readAll();
            return told.contains(marker);
        },
        kPatienceMillis));
    const QList<QByteArray> writes = told.left(told.lastIndexOf('\n', told.indexOf(marker)) + 1).split('\n');
    spy.kill();
    spy.waitForFinished();
    EXPECT_LE(writes.size() - 1, 0) << "title writes while idle: " << writes.size() - 1;
    EXPECT_LE(passes, kMostPasses) << "the event loop woke " << passes << " times in " << kIdleMillis << " ms";
}

}  // namespace
