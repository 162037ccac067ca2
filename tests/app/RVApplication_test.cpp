// The delegate's launch and quit on the real engine: a run counts as running from its
// launch until its orderly quit, and a launch after a run that broke off keeps the media
// browser closed.
#include "app/RVApplication.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>

#include "app/Config.h"
#include "app/RVDocument.h"
#include "app/RVPreferences.h"
#include "app/RVSheet.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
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

// The untitled documents made from the introduction map.
int IntroMapsOpen(const RVDocumentController& controller)
{
    int open = 0;
    for (const RVDocument* document : controller.documents())
        open += document->isNewDocument() && document->title() == QStringLiteral("Introduction") ? 1 : 0;
    return open;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The File menu's item that the Save shortcut names.
QAction* SaveItem(const RVDocument& document)
{
    for (QAction* menu : document.frameController()->window()->menuBar()->actions())
        if (menu->menu() != nullptr && menu->text() == QStringLiteral("&File"))
            for (QAction* item : menu->menu()->actions())
                if (item->shortcut() == QKeySequence(QKeySequence::Save))
                    return item;
    return nullptr;
}

// The titles of the document's first sheet down to its main topics, the central one first.
QStringList MainTopics(const RVDocument& document)
{
    IPlvBook* book = PlvGetEngineInline()->_GetBookContainer()->GetBook(document.bookID());
    IPlvSheet* sheet = book != nullptr ? book->GetSheet(document.sheets().front()->identifier()) : nullptr;
    QStringList titles;
    if (sheet == nullptr || sheet->GetMarker() == nullptr)
        return titles;
    CPlvRootNerve* map = sheet->GetMarker()->_GetRootNerve();
    for (CPlvNeuron* topic = map->_GetHeadNeuron(); topic != nullptr; topic = map->_GetNextNeuron(topic, 0, true))
        if (topic->_GetLevel() <= 1)
            titles.append(QString::fromStdWString(AppWorld::TopicTitle(topic)));
    return titles;
}

TEST_F(RVApplicationTest, TheIntroductionMapOpensOnTheFirstLaunchOfEachVersion)
{
    const struct {
        const char* name;
        const char* version;
        int opened;
    } launches[] = {
        {"the first launch", "4.0", 1},
        {"the same version again", "4.0", 0},
        {"a new version", "4.1", 1},
    };
    for (const auto& launch : launches) {
        QApplication::setApplicationVersion(QString::fromLatin1(launch.version));
        AppWorld world;
        ASSERT_TRUE(world.started);
        world.controller->delegate()->applicationDidFinishLaunching();
        EXPECT_EQ(IntroMapsOpen(*world.controller), launch.opened) << launch.name;
        EXPECT_EQ(Config::getConfig()->getValue(QString::fromLatin1(RVApplication::kIntroMapKey)),
                  QVariant(QString(launch.version)))
            << launch.name;
    }
}

TEST_F(RVApplicationTest, TheIntroductionMapIsAMapOfTheFirstSteps)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    QString error;
    RVDocument* intro = world.controller->delegate()->openIntroMap(error);
    ASSERT_NE(intro, nullptr) << error.toStdString();
    EXPECT_FALSE(intro->isDocumentEdited());
    ASSERT_EQ(intro->sheets().size(), 1);
    const QStringList titles = MainTopics(*intro);
    ASSERT_GE(titles.size(), 4) << "a central topic and the steps";
    EXPECT_EQ(titles[0], QStringLiteral("Welcome to PloraVine"));
    for (const QString& step : titles)
        EXPECT_FALSE(step.isEmpty());
}

TEST_F(RVApplicationTest, TheIntroductionMapIsTriedOutAndSavedWhereTheUserSaysNeverOverTheShippedFile)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    world.controller->delegate()->applicationDidFinishLaunching();
    ASSERT_EQ(IntroMapsOpen(*world.controller), 1);
    RVDocument* intro = world.controller->documents().back();
    EXPECT_FALSE(intro->isDocumentEdited()) << "closing it untouched asks nothing";
    const QString shipped = QDir(Config::getConfig()->contentFolder()).filePath(QStringLiteral("Introduction.qdm"));
    const QByteArray before = Contents(shipped);
    ASSERT_FALSE(before.isEmpty());

    ASSERT_NE(intro->newSheet(QStringLiteral("Tried out"), QString()), nullptr);
    const QString mine = world.PathOf(QStringLiteral("My first map.qdm"));
    world.dialogs.paths = {mine};
    QAction* save = SaveItem(*intro);
    ASSERT_NE(save, nullptr);
    save->trigger();

    EXPECT_EQ(world.dialogs.suggestions.size(), 1) << "Save asked where";
    EXPECT_TRUE(world.dialogs.errors.isEmpty());
    EXPECT_EQ(intro->fileURL(), QFileInfo(mine).absoluteFilePath());
    EXPECT_FALSE(intro->isDocumentEdited());
    EXPECT_EQ(Contents(shipped), before) << "the shipped map is unchanged";
    EXPECT_NE(Contents(mine), before) << "the tried-out sheet went to the user's file";
}

}  // namespace
