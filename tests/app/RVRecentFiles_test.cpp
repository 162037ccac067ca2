// Recent files: kept in the user's preferences in order, ten at most, missing files
// dropped when the menu opens, and fed by the document controller's opens and saves.
#include "app/prefs/RVRecentFiles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include "app/core/App.h"
#include "app/document/RVDocument.h"
#include "app/prefs/RVPreferences.h"
#include "frame/RVFrameController.h"
#include "frame/RVRecentFilesMenu.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvKeepsStill.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// Long enough for a new window's queued work: its panels load their state.
constexpr int kOpenSettleMillis = 200;

// Waits until the document's window has drawn nothing more for a while: the map laid out
// and shown, the panels reloaded.
void RecentWindowSettles(RVDocument* document)
{
    const RVSheetView* view = document->frameController()->activeSheetView();
    static_cast<void>(
        PlvKeepsStill([view] { return view->canvas()->drawnArea(); }, kOpenSettleMillis, kPlvWaitPatienceMillis));
}

QString RegistryOfTheUser()
{
    QStandardPaths::setTestModeEnabled(true);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("XMLUserRegistry.xml"));
}

// A user without preferences, made before the application reads them.
struct FreshUser {
    FreshUser() { QFile::remove(RegistryOfTheUser()); }
};

// Dates the file back, so that a write after it shows.
bool BackdateFile(const QString& path, const QDateTime& when)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

QString WrittenAt(const QString& path)
{
    return QFileInfo(path).lastModified().toUTC().toString(Qt::ISODate);
}

class RVRecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.started); }

    QString Touch(const QString& name)
    {
        const QString path = world.PathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    RVRecentFiles Recent() { return RVRecentFiles(world.controller->app()->getCfg()->preferences()); }

    FreshUser user;
    AppWorld world;
};

TEST_F(RVRecentFilesTest, MostRecentFirstTenAtMostAndMissingFilesDropped)
{
    RVRecentFiles recent = Recent();
    QStringList paths;
    for (int i = 0; i < 12; ++i) {
        paths.append(Touch(QStringLiteral("map%1.qdm").arg(i)));
        recent.noteFile(paths.last());
    }
    recent.noteFile(paths[5]);
    QStringList expected{paths[5], paths[11], paths[10], paths[9], paths[8],
                         paths[7], paths[6],  paths[4],  paths[3], paths[2]};
    EXPECT_EQ(recent.files(), expected);

    QFile::remove(paths[11]);
    expected.removeAll(paths[11]);
    EXPECT_EQ(recent.existingFiles(), expected);
    EXPECT_EQ(recent.files(), expected) << "the missing file is forgotten";
    recent.clear();
    EXPECT_TRUE(recent.files().isEmpty());
}

// Reopening the map opened last leaves the list as it is: the user's file is not written
// again; a file that changes the order is.
TEST_F(RVRecentFilesTest, AnUnchangedListLeavesThePreferencesFileUnwritten)
{
    RVRecentFiles recent = Recent();
    const QString first = Touch("first.qdm");
    const QString second = Touch("second.qdm");
    recent.noteFile(second);
    recent.noteFile(first);
    const QDateTime before(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    ASSERT_TRUE(BackdateFile(RegistryOfTheUser(), before));

    recent.noteFile(first);
    EXPECT_EQ(WrittenAt(RegistryOfTheUser()), before.toString(Qt::ISODate)) << "the same list again";
    recent.noteFile(second);
    EXPECT_NE(WrittenAt(RegistryOfTheUser()), before.toString(Qt::ISODate)) << "a new order";
    RVPreferences stored;
    ASSERT_TRUE(stored.open());
    EXPECT_EQ(stored.list(RVPreferences::kRecentFilesKey), (QStringList{second, first}));
}

// Reopened in its window: the recent list and the state its panels reload stand as they
// were.
TEST_F(RVRecentFilesTest, ReopeningTheMapOpenedLastWritesNoPreferences)
{
    const QString path = world.PathOf("map.qdm");
    ASSERT_TRUE(AppWorld::MakeBook(path, {"One"}));
    QString error;
    RVDocument* first = world.controller->openDocumentURL(path, error);
    ASSERT_NE(first, nullptr) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first->frameController()->window()));
    RecentWindowSettles(first);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QDateTime before(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    ASSERT_TRUE(BackdateFile(RegistryOfTheUser(), before));

    RVDocument* again = world.controller->openDocumentURL(path, error);
    ASSERT_NE(again, nullptr) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again->frameController()->window()));
    RecentWindowSettles(again);
    EXPECT_EQ(WrittenAt(RegistryOfTheUser()), before.toString(Qt::ISODate));
    EXPECT_EQ(Recent().files(), QStringList{path});
}

TEST_F(RVRecentFilesTest, OpeningAndSavingFeedTheMenu)
{
    const QString first = world.PathOf("first.qdm");
    const QString second = world.PathOf("second.qdm");
    ASSERT_TRUE(AppWorld::MakeBook(first, {"One"}));
    QString error;
    RVDocument* document = world.controller->openDocumentURL(first, error);
    ASSERT_NE(document, nullptr) << error.toStdString();
    ASSERT_TRUE(document->saveDocumentAsEx(second, error)) << error.toStdString();
    EXPECT_EQ(Recent().files(), (QStringList{second, first}));

    RVRecentFilesMenu menu(nullptr);
    menu.rebuild();
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "second.qdm");
    EXPECT_EQ(actions[1]->text(), "first.qdm");
    actions[3]->trigger();
    EXPECT_TRUE(Recent().files().isEmpty());
}

}  // namespace
