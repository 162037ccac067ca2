// The delegate's launch and quit on the real engine: a run counts as running from its
// launch until its orderly quit, and a launch after a run that broke off keeps the media
// browser closed.
#include "app/RVApplication.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include "app/Config.h"
#include "app/RVPreferences.h"
#include "frame/media/RVMBackgroundViewController.h"
#include "frame/media/RVMPanel.h"
#include "frame/media/RVMPanelController.h"
#include "frame/panels/update/RVUpdateController.h"
#include "frame/panels/update/RVUpdater.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/window/RVColorPanelLink.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/media/support/BrowserLists.h"
#include "tests/frame/panels/update/LoopbackServer.h"

namespace {

QString PreferencesFile()
{
    QStandardPaths::setTestModeEnabled(true);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("XMLUserRegistry.xml"));
}

class RVApplicationTest : public testing::Test {
protected:
    void SetUp() override { QFile::remove(PreferencesFile()); }
    void TearDown() override { QFile::remove(PreferencesFile()); }
};

TEST_F(RVApplicationTest, ARunCountsAsRunningFromItsLaunchUntilItsOrderlyQuit)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    ASSERT_NE(world.controller->delegate(), nullptr);
    world.controller->delegate()->applicationDidFinishLaunching();
    ASSERT_NE(RVColorPanel::shared(), nullptr) << "the launch makes the colour panel";
    EXPECT_EQ(RVColorPanel::shared()->findChildren<RVColorPanelLink*>().size(), 1) << "linked to the map windows";
    RVPreferences stored;
    ASSERT_TRUE(stored.open());
    EXPECT_EQ(stored.value("kMediaBrowser_safemode", 0), QVariant(1)) << "in the file while the run goes on";

    ASSERT_TRUE(world.controller->terminate());
    RVPreferences after;
    ASSERT_TRUE(after.open());
    EXPECT_EQ(after.value("kMediaBrowser_safemode", 1), QVariant(0));
}

TEST_F(RVApplicationTest, TheMediaBrowserStaysClosedAfterARunThatBrokeOff)
{
    const struct {
        const char* name;
        int lastRunRunning;
        int browserShownAfter;
    } cases[] = {{"after a run that broke off", 1, 0}, {"after an orderly quit", 0, 1}};
    for (const auto& row : cases) {
        AppWorld world;
        ASSERT_TRUE(world.started);
        Config* config = Config::getConfig();
        ASSERT_NE(config, nullptr);
        config->setValue(1, QStringLiteral("kMediaBrowser_show_hide"));
        config->setValue(row.lastRunRunning, QStringLiteral("kMediaBrowser_safemode"));
        world.controller->delegate()->applicationDidFinishLaunching();
        EXPECT_EQ(config->getValue(QStringLiteral("kMediaBrowser_show_hide")).toInt(), row.browserShownAfter)
            << row.name;
        EXPECT_EQ(config->getValue(QStringLiteral("kMediaBrowser_safemode")).toInt(), 1) << row.name;
        EXPECT_EQ(RVMPanelController::sharedPanelController()->window()->isVisible(), row.browserShownAfter == 1)
            << row.name;
        RVMPanelController::cleanupSharedPanelController();
        // The browser's background tab wrote its list into the test world's application
        // folder, the source tree; it goes again.
        RemoveBrowserLists();
    }
}

TEST_F(RVApplicationTest, TheShippedConfigurationNamesNoFeedSoNoCheckIsEverMade)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVApplication& application = *world.controller->delegate();
    application.applicationDidFinishLaunching();
    EXPECT_EQ(application.updater().nextCheckMillis(), -1) << "no daily check is scheduled";
    application.updatePanel().startDelayMillis = 0;
    application.orderFrontUpdatePanel();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return application.updatePanel().selectedIndex() == RVAppcastReply::Error; }, 2000))
        << "the person's check ends in the error at once";
    EXPECT_EQ(Config::getConfig()->getValue(QString::fromLatin1(RVUpdater::kLastCheckKey)).toDateTime(),
              QDateTime::fromSecsSinceEpoch(0, Qt::UTC))
        << "no check started";
}

TEST_F(RVApplicationTest, TheUpdateCommandChecksTheConfiguredFeedAndKeepsTheStartTime)
{
    LoopbackServer server;
    server.responses[QStringLiteral("/updates/feed.plist")] = Ok(Plist("999.0", "Pro", "https://example.org/get"));
    // The program's own version, as its start sets it.
    QApplication::setApplicationVersion(QStringLiteral("2.1.3"));
    AppWorld world;
    ASSERT_TRUE(world.started);
    Config* config = Config::getConfig();
    config->configRes()[QStringLiteral("RVFeedUrl")] = server.Url(QStringLiteral("/updates")).toString();
    config->configRes()[QStringLiteral("RVFeedItem")] = QStringLiteral("feed.plist");
    RVApplication& application = *world.controller->delegate();
    application.updatePanel().startDelayMillis = 0;
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);

    application.orderFrontUpdatePanel();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return application.updatePanel().selectedIndex() == RVAppcastReply::UpdateAvailable; }, 5000));
    EXPECT_EQ(application.updatePanel().updateLink(), QStringLiteral("https://example.org/get"));
    EXPECT_GE(config->getValue(QString::fromLatin1(RVUpdater::kLastCheckKey)).toDateTime(), before);
    EXPECT_GT(application.updater().nextCheckMillis(), (RVUpdater::kDaySeconds - 60) * 1000)
        << "the next one a day later";
}

}  // namespace
