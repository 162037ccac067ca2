// Recent files: kept in the user's preferences in order, ten at most, missing files
// dropped when the menu opens, and fed by the document controller's opens and saves.
#include "app/prefs/RVRecentFiles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "app/core/App.h"
#include "app/document/RVDocument.h"
#include "frame/RVRecentFilesMenu.h"
#include "tests/app/support/AppWorld.h"

namespace {

// A user without preferences, made before the application reads them.
struct FreshUser {
    FreshUser()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                          .filePath(QStringLiteral("XMLUserRegistry.xml")));
    }
};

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
