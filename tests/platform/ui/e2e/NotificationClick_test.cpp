// End to end on a real X server: a window is mapped on the server (another X client finds
// it by its title), a click made through the server's input extension reaches its button,
// and the notification the click enqueues is posted once the event loop is idle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/CNotificationCenter.h"
#include "platform/ui/CNotificationQueue.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

// Generous: the server, the client tools and the sanitizers share a loaded machine.
constexpr int kWaitMillis = 20000;

// Runs an X client tool on the test's display; its exit status, or -1 when it could not
// run or did not end in time.
int RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(kWaitMillis) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    return tool.exitCode();
}

class NotificationClickTest : public PlvXServerTest {};

TEST_F(NotificationClickTest, ClickThroughTheServerPostsWhenIdle)
{
    CNotificationCenter center;
    CNotificationQueue queue(center);
    QWidget window;
    const QString title = QStringLiteral("PloraVine end-to-end %1").arg(QCoreApplication::applicationPid());
    window.setWindowTitle(title);
    auto* button = new QPushButton(QStringLiteral("Refresh"), &window);
    (new QVBoxLayout(&window))->addWidget(button);
    window.setGeometry(40, 40, 240, 120);
    int posted = 0;
    center.AddObserver(&window, "kRefresh", &window, [&](const PlvNotification&) { ++posted; });
    QObject::connect(button, &QPushButton::clicked, [&] { queue.EnqueueWhenIdle({"kRefresh", &window, {}}); });
    QSignalSpy clicks(button, &QPushButton::clicked);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kWaitMillis));
    EXPECT_EQ(RunTool("xwininfo", {"-name", title}), 0) << "the server has no window named " << title.toStdString();

    const QPoint target = button->mapToGlobal(button->rect().center());
    // From the corner first: a move with --sync waits for the pointer to move, which it
    // would not when a repeated run left it on the button already.
    ASSERT_EQ(RunTool("xdotool", {"mousemove", "--sync", "0", "0", "mousemove", "--sync", QString::number(target.x()),
                                  QString::number(target.y()), "click", "1"}),
              0)
        << "xdotool is needed to click (scripts/install-deps installs it)";
    ASSERT_TRUE(QTest::qWaitFor([&] { return posted > 0; }, kWaitMillis));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(posted, 1);
}

}  // namespace
