// The daily check against a server on this machine, with a clock and a store of the
// test's own: when checks are due, one at a time, and what the panel is told.
#include "frame/panels/update/RVUpdater.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/CNotificationCenter.h"
#include "tests/frame/panels/update/LoopbackServer.h"

namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
const QString kLastCheck = QString::fromLatin1(RVUpdater::kLastCheckKey);

class RVUpdaterTest : public testing::Test {
protected:
    // The feed is the loopback server's item; none without an item.
    std::unique_ptr<RVUpdater> Make(const QString& item)
    {
        const QVariantMap configRes{{"RVFeedUrl", server.Url(QStringLiteral("/")).toString()}, {"RVFeedItem", item}};
        RVHost::Defaults defaults{
            [this](const QString& key) { return key == kLastCheck ? QVariant(stored) : QVariant(); },
            [this](const QVariant& value, const QString& key) {
                if (key == kLastCheck)
                    stored = value.toDateTime();
            }};
        auto updater = std::make_unique<RVUpdater>(
            RVHost(QStringLiteral("Test"), QStringLiteral("1.0"), configRes, std::move(defaults)), [] { return kNow; });
        updater->tmpFolder = folder.path();
        updater->timeoutMillis = 500;
        CNotificationCenter::Default().AddObserver(
            updater.get(), QString::fromLatin1(RVUpdater::kShow), updater.get(), [this](const PlvNotification& note) {
                const QString path = note.userInfo.value(QStringLiteral("updateInfo")).toString();
                QFile file(path);
                shown.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
                paths.append(path);
            });
        CNotificationCenter::Default().AddObserver(updater.get(), QString::fromLatin1(RVUpdater::kShowError),
                                                   updater.get(), [this](const PlvNotification&) { ++errors; });
        return updater;
    }
    // Waits for the check to end.
    void Finish(RVUpdater& updater)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return updater.finished(); }, 5000));
    }

    QTemporaryDir folder;
    LoopbackServer server;
    QDateTime stored;
    QList<QByteArray> shown;
    QStringList paths;
    int errors = 0;
};

TEST_F(RVUpdaterTest, TheNextCheckIsDueADayAfterTheLastStartedOne)
{
    struct Row {
        const char* name;
        QDateTime last;
        bool now;
        qint64 seconds;
    };
    const Row rows[] = {
        {"never checked", QDateTime(), false, 0},
        {"20 hours ago", kNow.addSecs(-20 * 3600), false, 4 * 3600},
        {"two days ago", kNow.addSecs(-48 * 3600), false, 0},
        {"asked for now", kNow.addSecs(-3600), true, 0},
    };
    auto updater = Make(QStringLiteral("feed"));
    for (const Row& row : rows) {
        stored = row.last;
        updater->scheduleNextUpdateCheck(row.now);
        EXPECT_NEAR(updater->nextCheckMillis(), row.seconds * 1000, 1000) << row.name;
    }
}

// The panel reads the reply from a private file that is gone once it was read.
TEST_F(RVUpdaterTest, ACheckStoresItsStartAndHandsTheReplyOverInAPrivateFile)
{
    const QByteArray reply = Plist("9.0", "Pro", "https://example.org");
    server.responses[QStringLiteral("/feed")] = Ok(reply);
    auto updater = Make(QStringLiteral("feed"));
    updater->checkForUpdate_();
    updater->checkForUpdate_();
    EXPECT_FALSE(updater->finished()) << "one check at a time";
    Finish(*updater);
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(stored, kNow);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front(), reply);
    EXPECT_TRUE(paths.front().startsWith(folder.path()));
    EXPECT_FALSE(QFile::exists(paths.front()));
    EXPECT_NEAR(updater->nextCheckMillis(), RVUpdater::kDaySeconds * 1000, 1000);
}

TEST_F(RVUpdaterTest, AFailedCheckStillStoresItsStartAndReportsTheError)
{
    server.responses[QStringLiteral("/feed")] = "HTTP/1.1 503 Unavailable\r\nContent-Length: 0\r\n\r\n";
    auto updater = Make(QStringLiteral("feed"));
    updater->checkForUpdate_();
    Finish(*updater);
    EXPECT_EQ(stored, kNow);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(shown.isEmpty());

    // A server that never answers ends in the error at the time limit.
    auto silent = Make(QStringLiteral("silent"));
    silent->checkForUpdate_();
    Finish(*silent);
    EXPECT_EQ(errors, 2);
}

// The daily check asks whether the host can be reached first: when it cannot, nothing is
// requested or recorded and the next try comes in an hour, not at once again.
TEST_F(RVUpdaterTest, AnUnreachableHostIsTriedAgainInAnHour)
{
    server.responses[QStringLiteral("/feed")] = Ok(Plist("9.0", "Pro", "https://example.org"));
    auto updater = Make(QStringLiteral("feed"));
    bool online = false;
    QList<QUrl> asked;
    updater->reachable = [&](const QUrl& feed) {
        asked.append(feed);
        return online;
    };
    updater->scheduleNextUpdateCheck(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
    EXPECT_EQ(asked.front(), server.Url(QStringLiteral("/feed")));
    EXPECT_TRUE(updater->finished());
    EXPECT_EQ(server.requests, 0);
    EXPECT_FALSE(stored.isValid()) << "no check was recorded";
    EXPECT_NEAR(updater->nextCheckMillis(), RVUpdater::kRetrySeconds * 1000, 1000);

    online = true;
    updater->scheduleNextUpdateCheck(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests == 1; }, 5000));
    Finish(*updater);
    EXPECT_EQ(stored, kNow);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(RVUpdater::hostReachable(server.Url(QStringLiteral("/feed")))) << "this machine is always reachable";
}

// The shipped configuration names no feed: nothing is ever requested and the panel hears
// the error at once.
TEST_F(RVUpdaterTest, WithoutAFeedNoRequestIsMadeAndNoTimerRuns)
{
    auto updater = Make(QString());
    EXPECT_EQ(updater->nextCheckMillis(), -1);
    updater->checkForUpdate_();
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(stored.isValid());
    EXPECT_EQ(server.requests, 0);
    EXPECT_EQ(RVUpdater::userAgent(QStringLiteral("PloraVine ü"), QStringLiteral("2.1")),
              QStringLiteral("PloraVine /2.1"));
    EXPECT_EQ(updater->agent, QStringLiteral("Test/1.0")) << "the agent names the host";
}

}  // namespace
