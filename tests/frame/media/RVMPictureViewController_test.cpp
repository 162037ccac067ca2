// The picture tab's recent list and its file: most recent first, at most ten, rewritten
// only when it changed; entries whose file is gone hidden but kept; a picture chosen from
// a file joins it only when the map took the picture.
#include "frame/media/RVMPictureViewController.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "frame/media/RVMediaListFile.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/media/support/RecordingMediaDelegate.h"

namespace {

// Tests build the tab themselves on RecentPath(), so they can prepare, remove or reread the list
// file around it. The recorder plays the map and its accept flag decides whether a picture is
// taken.
class RVMPictureViewControllerTest : public testing::Test {
protected:
    QString RecentPath() const { return world.PathOf("recentImages.plist"); }
    QString Picture(const QString& name) const
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        EXPECT_TRUE(image.save(world.PathOf(name), "PNG"));
        return world.PathOf(name);
    }
    // One path serves as both item and thumbnail. A medium goes in under the KeyMediaBrowser keys,
    // while the stored entries that Paths reads carry the path under KeyFilePath.
    static QVariantMap Medium(const QString& path)
    {
        return {
            {"KeyMediaBrowserItemPath", path}, {"KeyMediaBrowserThumbPath", path}, {"KeyMediaBrowserItemTitle", "t"}};
    }
    static QStringList Paths(const QVariantList& entries)
    {
        QStringList paths;
        for (const QVariant& entry : entries)
            paths.append(entry.toMap().value("KeyFilePath").toString());
        return paths;
    }

    AppWorld world;
    RecordingMediaDelegate recorder;
};

TEST_F(RVMPictureViewControllerTest, TheRecentListKeepsTheTenLastChoicesMostRecentFirst)
{
    RVMPictureViewController tab(nullptr, RecentPath());
    tab.addRecentImages(Medium("/p/a.png"));
    tab.addRecentImages(Medium("/p/b.png"));
    // Removing the file makes a write visible: if it exists after the next call, the tab has
    // written it. The list in memory still holds b, a.
    ASSERT_TRUE(QFile::remove(RecentPath()));
    tab.addRecentImages(Medium("/p/b.png"));
    EXPECT_FALSE(QFile::exists(RecentPath())) << "re-choosing the first writes nothing";
    tab.addRecentImages(Medium("/p/a.png"));
    EXPECT_EQ(Paths(RVMediaListFile(RecentPath()).load().entries), QStringList({"/p/a.png", "/p/b.png"}));
    // The list is a, b before the loop. Adding 0 to 8 makes eleven entries, 8 down to 0, then a,
    // b; the limit of ten cuts b. None of these files exists, so adding does not depend on the
    // file.
    for (int i = 0; i < 9; ++i)
        tab.addRecentImages(Medium(QString("/p/%1.png").arg(i)));
    ASSERT_EQ(tab.recentImages().size(), 10);
    EXPECT_EQ(Paths(tab.recentImages()).first(), "/p/8.png");
    EXPECT_EQ(Paths(tab.recentImages()).last(), "/p/a.png") << "the eleventh dropped the oldest, b";
    // A second tab on the same path has just the file to go by, so equal lists show that the last
    // change was saved in order.
    EXPECT_EQ(Paths(RVMPictureViewController(nullptr, RecentPath()).recentImages()), Paths(tab.recentImages()));
}

TEST_F(RVMPictureViewControllerTest, RecentPicturesWhoseFileIsGoneAreHiddenButKept)
{
    const QString kept = Picture("kept.png");
    RVMPictureViewController tab(nullptr, RecentPath());
    tab.addRecentImages(Medium(world.PathOf("gone.png")));
    tab.addRecentImages(Medium(kept));
    // The missing file is filtered when the group's items are asked for, not when the list is
    // stored: one item is shown here while the file below keeps two.
    const QVariantList shown = tab.itemListForGroup({{"KeyOutlineItemID", RVMPictureViewController::kRecentID}});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].toMap().value("KeyMediaBrowserItemPath"), kept);
    EXPECT_EQ(Paths(RVMediaListFile(RecentPath()).load().entries), QStringList({kept, world.PathOf("gone.png")}));
}

TEST_F(RVMPictureViewControllerTest, APictureFromAFileJoinsTheRecentListOnlyWhenTheMapTookIt)
{
    const QString chosen = Picture("chosen.png");
    RVMPictureViewController tab(nullptr, RecentPath());
    tab.setDelegate(&recorder);
    // No path has been given to the dialogs yet, so this call acts as a cancelled choice and must
    // not reach the delegate.
    tab.openPictureFromFile();
    EXPECT_TRUE(recorder.paths.isEmpty()) << "cancelled";
    recorder.accept = false;
    world.dialogs.paths = {chosen};
    tab.openPictureFromFile();
    EXPECT_TRUE(tab.recentImages().isEmpty()) << "refused by the map";
    recorder.accept = true;
    world.dialogs.paths = {chosen};
    tab.openPictureFromFile();
    // The recorder notes refused pictures too, hence the same path twice, while the recent list
    // gains one entry.
    EXPECT_EQ(recorder.paths, QStringList({chosen, chosen}));
    EXPECT_EQ(Paths(tab.recentImages()), QStringList{chosen});
    // The caption is the file name without its suffix: chosen.png gives "chosen".
    EXPECT_EQ(tab.recentImages()[0].toMap().value("KeyCaption"), "chosen");
}

TEST_F(RVMPictureViewControllerTest, ADamagedRecentFileIsKeptAsideAndTheListStartsEmpty)
{
    // The tags are never closed, so the text is not well-formed XML and cannot load as a list.
    PlvWriteText(RecentPath().toStdString(), "<plist><array><string>torn");
    RVMPictureViewController tab(nullptr, RecentPath());
    EXPECT_TRUE(tab.recentImages().isEmpty());
    // The damaged content stays under the old name plus a suffix, recentImages.plist.unreadable,
    // so a later save of the new list does not overwrite it.
    EXPECT_TRUE(QFile::exists(RecentPath() + ".unreadable"));
    EXPECT_EQ(world.dialogs.alerts.size(), 1);
}

}  // namespace
