// The delegate's launch and quit on the real engine: a run counts as running from its
// launch until its orderly quit, and a launch after a run that broke off keeps the media
// browser closed. Its panels: one each for the run, with a map open or none.
#include "app/application/RVApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>
#include <functional>

#include "app/application/RVSharedMenus.h"
#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "app/prefs/RVPreferences.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/media/RVMBackgroundViewController.h"
#include "frame/media/RVMPanel.h"
#include "frame/media/RVMPanelController.h"
#include "frame/menu/RVContextMenu.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/panels/RVAboutPanel.h"
#include "frame/panels/RVFindPanel.h"
#include "frame/panels/update/RVUpdateController.h"
#include "frame/panels/update/RVUpdater.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/window/RVColorPanelLink.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/media/support/BrowserLists.h"
#include "tests/frame/panels/update/LoopbackServer.h"

namespace {

// Launches and quits the application's delegate in a test world and checks what that leaves in the
// preferences file, the configuration, the open documents and the panels. A test builds an
// AppWorld, asserts that it started, sets what configuration it needs and then calls the launch or
// command under test. The preferences file carries state from one world to the next, so the
// fixture removes it around each test. The find panel and the media browser are shared objects
// outside the world and are put away separately.
QString PreferencesFile()
{
    // Test mode has to be on before the folder is asked for; otherwise the path would lie in the
    // user's own application data and SetUp would remove a real preferences file.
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
    // A second reader opens the file itself, so a value held only in memory would not pass. The
    // default given is the opposite of the expected value, 0 here and 1 after the quit, so a
    // missing key fails too.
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
    // Row one starts with show 1 and running 1 and ends with show 0 and a hidden browser; row two
    // starts with show 1 and running 0 and keeps show 1. Both end with running 1, since the new
    // run is now under way.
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
        // Set before the launch, which reads this mark of the last run and then writes 1 for its
        // own.
        config->setValue(row.lastRunRunning, QStringLiteral("kMediaBrowser_safemode"));
        world.controller->delegate()->applicationDidFinishLaunching();
        EXPECT_EQ(config->getValue(QStringLiteral("kMediaBrowser_show_hide")).toInt(), row.browserShownAfter)
            << row.name;
        EXPECT_EQ(config->getValue(QStringLiteral("kMediaBrowser_safemode")).toInt(), 1) << row.name;
        EXPECT_EQ(RVMPanelController::sharedPanelController()->window()->isVisible(), row.browserShownAfter == 1)
            << row.name;
        // The shared browser would outlive this row's world, so it goes before the next row makes
        // its own.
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
    // A check that starts stores the current time, as the next test shows, so the epoch here means
    // that none did.
    EXPECT_EQ(Config::getConfig()->getValue(QString::fromLatin1(RVUpdater::kLastCheckKey)).toDateTime(),
              QDateTime::fromSecsSinceEpoch(0, Qt::UTC))
        << "no check started";
}

TEST_F(RVApplicationTest, TheUpdateCommandChecksTheConfiguredFeedAndKeepsTheStartTime)
{
    LoopbackServer server;
    // The path is the configured address and item joined by a slash: /updates and feed.plist.
    // Version 999.0 is above the 2.1.3 set below, which makes the reply an available update.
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
    // One second of slack lets a stored time that was cut to whole seconds still pass the
    // comparison.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);

    application.orderFrontUpdatePanel();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return application.updatePanel().selectedIndex() == RVAppcastReply::UpdateAvailable; }, 5000));
    EXPECT_EQ(application.updatePanel().updateLink(), QStringLiteral("https://example.org/get"));
    EXPECT_GE(config->getValue(QString::fromLatin1(RVUpdater::kLastCheckKey)).toDateTime(), before);
    // For a day of 86400 seconds this asks for more than 86340000 ms, so up to a minute may pass
    // between the check and this line.
    EXPECT_GT(application.updater().nextCheckMillis(), (RVUpdater::kDaySeconds - 60) * 1000)
        << "the next one a day later";
}

// The untitled documents made from the introduction map.
int IntroMapsOpen(const RVDocumentController& controller)
{
    // A count and not a yes or no, so that a map opened twice shows as 2.
    int open = 0;
    for (const RVDocument* document : controller.documents())
        open += document->isNewDocument() && document->title() == QStringLiteral("Introduction") ? 1 : 0;
    return open;
}

// A file that cannot be opened reads as empty. Two unreadable files would compare as equal, so a
// caller first asserts that the bytes it compares against are not empty.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first item of the window's menu with that title that answers to the test.
QAction* MenuBarItem(const RVDocument& document, const QString& menuTitle, const std::function<bool(QAction*)>& is)
{
    // Titles are compared with their ampersand, the mnemonic mark, so "&File" is found and "File"
    // is not. The search covers the menus' direct items, not those of submenus.
    for (QAction* menu : document.frameController()->window()->menuBar()->actions())
        if (menu->menu() != nullptr && menu->text() == menuTitle)
            for (QAction* item : menu->menu()->actions())
                if (is(item))
                    return item;
    return nullptr;
}

// The File menu's item that the Save shortcut names.
QAction* SaveItem(const RVDocument& document)
{
    // Found by shortcut, the item does not depend on the wording of its title.
    return MenuBarItem(document, QStringLiteral("&File"),
                       [](QAction* item) { return item->shortcut() == QKeySequence(QKeySequence::Save); });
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
    // The walk visits deeper topics as well; level 0 is the central topic, level 1 a main topic,
    // and the rest are passed over. A missing book, sheet or marker has already returned an empty
    // list.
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
    // The preferences file is kept between the rows, so each launch meets the version stored by
    // the one before: nothing against 4.0 opens the map, 4.0 against 4.0 does not, 4.0 against 4.1
    // opens it again. The version has to be set before the launch compares it.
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
    // Queued before the trigger, because the save panel takes its answer from here while trigger
    // is still running.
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

// Each of the application's panels is one window for the run, reached by the map
// window's items and, with no map open, by the delegate those items call.
class RVApplicationPanelsTest : public RVApplicationTest {
protected:
    void TearDown() override
    {
        // The find panel and the browser are shared by the whole process and would stay visible
        // for the next test. They go while the world still exists, since the fixture's members are
        // destroyed after TearDown.
        RVFindPanel::sharedFindPanel()->hide();
        RVMPanelController::cleanupSharedPanelController();
        // The browser's background tab wrote its list into the source tree; it goes again.
        RemoveBrowserLists();
        RVApplicationTest::TearDown();
    }

    // Counts among the application's top-level widgets and not through the delegate, so a second
    // window that the delegate no longer knows would still be counted.
    static int AboutWindows()
    {
        int shown = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            shown += qobject_cast<RVAboutPanel*>(window) != nullptr && window->isVisible() ? 1 : 0;
        return shown;
    }

    // A hidden browser gives an empty string, so comparing with a page's identifier also proves
    // that the window is visible.
    static QString SelectedPage()
    {
        RVMPanelController* browser = RVMPanelController::sharedPanelController();
        return browser->window()->isVisible() ? browser->selectedIdentifier() : QString();
    }

    AppWorld world;
};

TEST_F(RVApplicationPanelsTest, TheHelpMenuShowsOneAboutWindowWithTheRunningVersion)
{
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    QAction* about = MenuBarItem(*document, QStringLiteral("&Help"),
                                 [](QAction* item) { return item->text() == QStringLiteral("&About"); });
    ASSERT_NE(about, nullptr);
    // The version belongs to the whole process, so it is put back for the tests that follow.
    const QString running = QApplication::applicationVersion();
    QApplication::setApplicationVersion(QStringLiteral("4.2"));
    about->trigger();
    about->trigger();
    QApplication::setApplicationVersion(running);
    RVAboutPanel* panel = world.controller->delegate()->aboutPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible()) << "it stays up beside the map";
    EXPECT_EQ(AboutWindows(), 1) << "asking again brings the same window forward";
    EXPECT_TRUE(panel->versionInfo().endsWith(QStringLiteral("4.2"))) << panel->versionInfo().toStdString();
    EXPECT_TRUE(world.dialogs.windows.isEmpty()) << "not run as a modal dialog";
}

TEST_F(RVApplicationPanelsTest, TheTopicMenuOpensTheBrowserOnItsIconMarkers)
{
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    // Another page is stored as the last one shown, so landing on the icon markers must come from
    // the menu item and not from memory.
    Config::getConfig()->setValue(RVMPanelController::kPictureIdentifier, RVMPanelController::kSelectedItemKey);
    RVContextMenu& topicMenu = world.controller->sharedMenus()->sharedTopicMenu();
    // The topic menu is shared between windows and has to be given the view it serves before an
    // item is triggered.
    topicMenu.setRelatedView(document->frameController()->activeSheetView());
    RVMenuItem* markers = nullptr;
    for (RVMenuItem* item : topicMenu.findChildren<RVMenuItem*>())
        if (item->axonKey() == QStringLiteral("ID_FRAME_ICON_MARKER"))
            markers = item;
    ASSERT_NE(markers, nullptr);
    markers->trigger();
    EXPECT_EQ(SelectedPage(), RVMPanelController::kIconMarkerIdentifier) << "whatever page was shown last";
}

TEST_F(RVApplicationPanelsTest, ThePanelsOpenWithNoMapOpen)
{
    ASSERT_TRUE(world.started);
    ASSERT_TRUE(world.controller->documents().empty());
    RVApplication& application = *world.controller->delegate();

    application.orderFrontCustomAboutPanel();
    EXPECT_EQ(AboutWindows(), 1);

    RVFindPanel& find = *RVFindPanel::sharedFindPanel();
    // Find next is tried first, while the panel is still hidden; after orderFront(0) it is up and
    // the check for a hidden panel would fail.
    find.orderFront(RVFindPanel::kTagFindNext);
    EXPECT_FALSE(find.isVisible()) << "find next runs on a map, and there is none";
    find.orderFront(0);
    EXPECT_TRUE(find.isVisible());
    EXPECT_FALSE(RVFindPanel::sharedFindPanel()->onAction(RVFindPanel::kTagFindNext)) << "nothing to search";

    // The order of the rows matters: the last one asks for no page and expects the icon markers
    // because the row before it showed them.
    const struct {
        const char* name;
        QString asked;
        QString page;
    } browserPages[] = {
        {"the backgrounds", RVMPanelController::kBackgroundIdentifier, RVMPanelController::kBackgroundIdentifier},
        {"the icon markers", RVMPanelController::kIconMarkerIdentifier, RVMPanelController::kIconMarkerIdentifier},
        {"the page shown last", QString(), RVMPanelController::kIconMarkerIdentifier},
    };
    for (const auto& row : browserPages) {
        RVMPanelController::sharedPanelController()->orderFrontWithIdentity(row.asked);
        EXPECT_EQ(SelectedPage(), row.page) << row.name;
    }
    EXPECT_TRUE(world.dialogs.alerts.isEmpty());
}

}  // namespace
