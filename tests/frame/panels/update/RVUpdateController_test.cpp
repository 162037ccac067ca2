// The update panel: its states, what a reply shows, the download button, and the whole
// path from a server on this machine through the daily check to the panel.
#include "frame/panels/update/RVUpdateController.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "frame/panels/update/RVUpdater.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/RecordingUrlHandler.h"
#include "tests/frame/panels/update/LoopbackServer.h"

namespace {

// Feeds reply files to the update panel and checks the page, note, link and window frame that
// result. A check starts through the callback given to the panel, and its result comes back
// through downloadFinished as the path of a file, where an empty path means a failed download.
// Most tests play the updater's part themselves by calling downloadFinished; one connects a real
// RVUpdater and a loopback server by notification.
const QString kRunning = QStringLiteral("2.1.3.1200");

class RVUpdateControllerTest : public testing::Test {
protected:
    // Stores the bytes as the file a finished download would hand over and returns its path. The
    // same file is overwritten on each call, so a reply has to be used before the next one is
    // made. The local QFile writes out its buffer and closes when it goes out of scope, before the
    // panel reads the path.
    QString Reply(const QByteArray& bytes)
    {
        const QString path = folder.filePath(QStringLiteral("reply.plist"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    RecordingUrlHandler handler;
    int checks = 0;
    // Declared last because its callback counts in a member of this fixture: the panel is then
    // destroyed before the counter.
    RVUpdateController panel{kRunning, [this] { ++checks; }};
};

TEST_F(RVUpdateControllerTest, OpeningLoadsWithoutACloseButtonAndChecksAfterTheDelay)
{
    panel.startDelayMillis = 10;
    panel.showPanel();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.selectedIndex(), RVAppcastReply::Loading);
    EXPECT_FALSE(panel.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // showPanel must return before the check begins, so the loading page is already up when the
    // count is still 0.
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return checks == 1; }, 2000));
    // An empty path is a download that brought nothing; the panel leaves the loading page for the
    // error page and gets its close button back.
    panel.downloadFinished(QString());
    EXPECT_EQ(panel.selectedIndex(), RVAppcastReply::Error) << "the loading state always ends";
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(panel.isVisible());
}

TEST_F(RVUpdateControllerTest, AReplyShowsItsStateAndADailyCheckWithNothingNewShowsNothing)
{
    // The panel has not been shown yet, as in a check running in the background. The same reply is
    // given again after showPanel, and only then does it lead to a visible result.
    panel.downloadFinished(Reply(Plist(kRunning, "Pro", "https://example.org")));
    EXPECT_FALSE(panel.isVisible()) << "nothing new, and the panel was hidden";
    panel.showPanel();
    panel.downloadFinished(Reply(Plist(kRunning, "Pro", "https://example.org")));
    EXPECT_EQ(panel.selectedIndex(), RVAppcastReply::UpToDate);
    panel.hide();
    panel.downloadFinished(Reply(Plist("2.2.0.0", "Pro", "example.org/get", "de_DE")));
    EXPECT_TRUE(panel.isVisible()) << "an update shows the panel";
    EXPECT_EQ(panel.selectedIndex(), RVAppcastReply::UpdateAvailable);
    EXPECT_EQ(panel.updateNote(), QStringLiteral("Faster maps"));
    EXPECT_TRUE(panel.onUpdate());
    EXPECT_EQ(handler.opened, QList<QUrl>{QUrl(QStringLiteral("http://example.org/get"))});
    // The error must also clear the link of the update shown before, or the button would still
    // open it.
    panel.downloadFinished(Reply(Plist("9.0", "", "https://example.org")));
    EXPECT_EQ(panel.selectedIndex(), RVAppcastReply::Error);
    EXPECT_FALSE(panel.onUpdate()) << "no link after an error";
}

// The panel's height follows the state's page, its top edge kept, and ends where the page
// needs it.
TEST_F(RVUpdateControllerTest, TheHeightFollowsTheStatesPageKeepingTheTop)
{
    // A minute's delay keeps the check from starting while the test measures the frames.
    panel.startDelayMillis = 60000;
    panel.showPanel();
    // The frame reaches its target over time, so the starting geometry is only taken once the two
    // agree.
    ASSERT_TRUE(QTest::qWaitFor([this] { return panel.geometry() == panel.targetFrame(); }, 3000));
    const QRect loading = panel.geometry();
    panel.downloadFinished(Reply(Plist("2.2.0.0", "Pro", "https://example.org/get")));
    ASSERT_EQ(panel.selectedIndex(), RVAppcastReply::UpdateAvailable);
    // targetFrame gives the end of the movement at once, so the new size can be compared before
    // the window has arrived there.
    const QRect update = panel.targetFrame();
    EXPECT_GT(update.height(), loading.height()) << "the note, its button and the close button";
    EXPECT_EQ(update.top(), loading.top());
    EXPECT_EQ(update.left(), loading.left());
    EXPECT_EQ(update.width(), loading.width());
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.geometry() == update; }, 3000));

    panel.setSelectedIndex(RVAppcastReply::Error);
    EXPECT_LT(panel.targetFrame().height(), update.height()) << "one line of error";
    EXPECT_EQ(panel.targetFrame().top(), loading.top());
}

TEST_F(RVUpdateControllerTest, ACheckReachesThePanelFromTheServer)
{
    LoopbackServer server;
    server.responses[QStringLiteral("/feed")] = Ok(Plist("3.0", "Pro", "https://example.org/get"));
    QVariantMap stored;
    // The address ends in a slash and the item is "feed", so the joined address asks the server
    // for "/feed", the path registered above.
    RVUpdater updater(RVHost(QString(), QString(),
                             {{"RVFeedUrl", server.Url(QStringLiteral("/")).toString()}, {"RVFeedItem", "feed"}},
                             {[&](const QString& key) { return stored.value(key); },
                              [&](const QVariant& value, const QString& key) { stored.insert(key, value); }}));
    updater.tmpFolder = folder.path();
    // A panel of its own is needed because the fixture's callback only counts, while this one has
    // to start the updater.
    RVUpdateController own(kRunning, [&] { updater.checkForUpdate_(); });
    own.startDelayMillis = 0;
    // What the application's observer of the check's end does.
    CNotificationCenter::Default().AddObserver(
        &own, QString::fromLatin1(RVUpdater::kShow), &updater, [&own](const PlvNotification& note) {
            own.downloadFinished(note.userInfo.value(QStringLiteral("updateInfo")).toString());
        });
    own.showPanel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return own.selectedIndex() == RVAppcastReply::UpdateAvailable; }, 5000));
    EXPECT_EQ(own.updateLink(), QStringLiteral("https://example.org/get"));
}

}  // namespace

// A description of several lines shows whole, in a panel wide enough to read it.
TEST_F(RVUpdateControllerTest, ALongDescriptionShowsWhole)
{
    const QString detail = QStringLiteral(
        "Maps open faster, pictures are drawn sharper, and the side panel shows every length in "
        "the unit of your choice. Icon markers show their pictures in the media browser again.");
    panel.startDelayMillis = 60000;
    panel.showPanel();
    panel.downloadFinished(Reply(Plist("2.2.0.0", "Pro", "https://example.org/get", "en_US", detail)));
    // The label's size is only final once the panel has reached its target frame, so measuring
    // earlier could find the note cut off.
    ASSERT_TRUE(QTest::qWaitFor([this] { return panel.geometry() == panel.targetFrame(); }, 3000));
    QLabel* note = nullptr;
    // The note is found by its text, which also proves that the description reached a label
    // unshortened.
    for (QLabel* label : panel.findChildren<QLabel*>())
        note = label->text() == detail ? label : note;
    ASSERT_NE(note, nullptr);
    EXPECT_GE(note->width(), RVUpdateController::kPanelWidth / 2);
    // heightForWidth gives the height the wrapped text needs at the label's present width; a
    // smaller label would hide its last lines.
    EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "no line of the description cut off";
}
