// The clip-art tab: the library built from the shipped list and its keyword files, kept
// whole when pictures go missing and set aside when damaged; searching by keyword;
// folders added, renamed and deleted; pictures added once they decode, their keywords
// edited and deleted, the search results kept.
#include "frame/media/RVMClipArtViewController.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QUuid>

#include "app/core/Config.h"
#include "frame/views/BrowserImageListModel.h"
#include "platform/ui/CPropertyList.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/media/support/InPlaceEditor.h"

namespace {

using ClipTab = RVMClipArtViewController;

// Gives UTF-16 with the low byte first, behind the byte order mark FF FE. The letter r, 0x0072,
// becomes the bytes 72 00. Characters beyond 16 bits come as two units and are written the same
// way.
QByteArray KeywordFileBytes(const QString& text)
{
    QByteArray bytes("\xff\xfe", 2);
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return bytes;
}

// Three shipped pictures in two folders of a content subfolder of the test's own, and a
// fourth without a keyword file.
class RVMClipArtViewControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        // This state is static and would carry over from one test to the next.
        RVMediaListFile::resetReports();
        content = Config::getConfig()->contentFolder();
        // The pictures go into the application's own content folder, because shipped paths are
        // relative to it. The random name keeps parallel runs apart and gives TearDown() one
        // subfolder to remove.
        base = QStringLiteral("ClipArtTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QVariantList shipped;
        // The folders alternate on purpose: Animals comes first through the cat, Plants second
        // through the fern, and the owl has to join the existing Animals. A null keyword string
        // means that no keyword file is written, which is different from a file with empty
        // keywords.
        for (const auto& [path, keywords] :
             std::vector<std::pair<QString, QString>>{{"Animals/cat.png", "red;Green , blue"},
                                                      {"Plants/fern.png", "green leaf"},
                                                      {"Animals/owl.png", "night"},
                                                      {"Animals/bare.png", QString()}}) {
            const QString relative = base + QLatin1Char('/') + path;
            Picture(content + QLatin1Char('/') + relative);
            if (!keywords.isNull())
                Write(content + QLatin1Char('/') + relative + QStringLiteral(".xml"),
                      KeywordFileBytes(QStringLiteral("<ClipArt><Keyword>%1</Keyword></ClipArt>").arg(keywords)));
            // Added for the picture without a keyword file too, so leaving that one out is the
            // tab's decision.
            shipped.append(QVariantMap{{QStringLiteral("PATH"), relative}});
        }
        ASSERT_TRUE(CPropertyList::writeFile(ShippedPath(), shipped));
    }
    void TearDown() override { QDir(content + QLatin1Char('/') + base).removeRecursively(); }

    static void Picture(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path, "PNG"));
    }
    // Opened without text mode, so the UTF-16 bytes reach the disk unchanged. An existing file is
    // cut to nothing first, which one test uses to damage the saved list.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    // The user's list, which the tab writes. It differs by one letter from the shipped list below,
    // which the fixture writes and the tab builds from.
    QString ListPath() const { return world.PathOf("ClipArts.plist"); }
    QString ShippedPath() const { return world.PathOf("ClipArt.plist"); }
    // Each call is a new start over the same two files, so a second tab finds the list that the
    // first one saved.
    std::unique_ptr<ClipTab> MakeTab() const { return std::make_unique<ClipTab>(nullptr, ListPath(), ShippedPath()); }
    static QStringList Titles(const QVariantList& entries)
    {
        QStringList titles;
        for (const QVariant& entry : entries)
            titles.append(entry.toMap().value(ClipTab::kItemTitle).toString());
        return titles;
    }
    // The library is one root entry whose items are the folders. It must not be empty, as front()
    // is taken unchecked.
    static QVariantList Folders(const QVariantList& library)
    {
        return library.front().toMap().value(ClipTab::kItemItems).toList();
    }
    // A folder keeps its pictures under another key than the root keeps its folders. The folder
    // number has to exist.
    static QVariantList Items(const QVariantList& library, int folder)
    {
        return Folders(library)[folder].toMap().value(ClipTab::kGroupItems).toList();
    }
    // These are the pictures shown at the moment, either the chosen folder's or the search
    // results.
    static QStringList Uids(const ClipTab& tab)
    {
        QStringList uids;
        for (const BrowserImageObject& item : tab.mediaModel()->mediaList())
            uids.append(item.uid());
        return uids;
    }
    // Read from the disk on each call, so the expectations speak of what was saved and not of what
    // the tab holds in memory.
    QVariantList Stored() const { return RVMediaListFile(ListPath()).load().entries; }
    // Row 0 at the top is the root and the folders are its children. Ask again after a change to
    // the list instead of keeping the index.
    QModelIndex FolderRow(const ClipTab& tab, int folder) const
    {
        return tab.outlineView()->model()->index(folder, 0, tab.outlineView()->model()->index(0, 0));
    }

    AppWorld world;
    QString content;
    QString base;
};

TEST_F(RVMClipArtViewControllerTest, TheFirstStartBuildsFoldersFromTheShippedPicturesAndTheirKeywords)
{
    std::unique_ptr<ClipTab> tab = MakeTab();
    const QVariantList library = Stored();
    ASSERT_EQ(library.size(), 1);
    EXPECT_EQ(Titles(Folders(library)), QStringList({"Animals", "Plants"})) << "in the order of first pictures";
    const QVariantList animals = Items(library, 0);
    ASSERT_EQ(animals.size(), 2) << "the picture without a keyword file is left out";
    const QVariantMap cat = animals[0].toMap();
    // The keywords were written as "red;Green , blue": both separators split, the blanks around a
    // word go, and the case stays. The stored form joins them with a bare comma, the title with a
    // comma and a blank.
    EXPECT_EQ(cat.value(ClipTab::kKeyword), QStringLiteral("red,Green,blue"));
    EXPECT_EQ(cat.value(ClipTab::kMediaTitle), QStringLiteral("Keywords: red, Green, blue"));
    // The content folder is stored as a placeholder, so the entry does not depend on where that
    // folder lies.
    EXPECT_EQ(cat.value(ClipTab::kMediaPath),
              QStringLiteral("${Contents}/") + base + QStringLiteral("/Animals/cat.png"));
    EXPECT_EQ(cat.value(ClipTab::kClipType), ClipTab::kBundleType);
    EXPECT_EQ(tab->outlineView()->currentIndex(), FolderRow(*tab, 0)) << "the first folder chosen";
    EXPECT_EQ(tab->mediaModel()->mediaList().size(), 2u);

    // Matches the cat's "Green" and the fern's "green leaf", so case does not count.
    tab->searchTextField()->setText(QStringLiteral("GREEN"));
    EXPECT_TRUE(tab->searchMode());
    EXPECT_EQ(tab->mediaModel()->mediaList().size(), 2u) << "cat and fern, across folders";
    tab->searchTextField()->clear();
    EXPECT_FALSE(tab->searchMode());
    // Back to the chosen folder with the cat and the owl: again two, but not the same two as in
    // the search.
    EXPECT_EQ(Uids(*tab).size(), 2);
    EXPECT_TRUE(tab->addClipArtButton()->isEnabled());
    tab->outlineView()->setCurrentIndex(tab->outlineView()->model()->index(0, 0));
    EXPECT_FALSE(tab->addClipArtButton()->isEnabled()) << "the root takes no pictures";
    EXPECT_FALSE(tab->folderMenuEnabled(tab->outlineView()->model()->index(0, 0)));
}

TEST_F(RVMClipArtViewControllerTest, PicturesThatAreGoneStayInTheFileAndADamagedFileIsSetAside)
{
    // The tab is destroyed at once; what matters is the list it leaves on disk.
    MakeTab();
    ASSERT_TRUE(QFile::remove(content + QLatin1Char('/') + base + QStringLiteral("/Plants/fern.png")));
    std::unique_ptr<ClipTab> again = MakeTab();
    EXPECT_EQ(Items(Stored(), 1).size(), 1) << "kept for when its drive comes back";

    // A property list cut off in the middle, which can't be parsed.
    Write(ListPath(), "<plist><array>");
    std::unique_ptr<ClipTab> damaged = MakeTab();
    // The damaged file is kept under another name, and the fresh list takes its place. Plants
    // returns although fern.png is gone, because its keyword file is still there.
    EXPECT_TRUE(QFile::exists(ListPath() + QStringLiteral(".unreadable")));
    EXPECT_EQ(Titles(Folders(Stored())), QStringList({"Animals", "Plants"})) << "started from the shipped list";
}

TEST_F(RVMClipArtViewControllerTest, FoldersAreAddedRenamedAndDeleted)
{
    std::unique_ptr<ClipTab> tab = MakeTab();
    // The in-place editor is looked up by its visibility, so the tab must really be on screen.
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    tab->addFolderButtonClicked();
    QLineEdit* editor = VisibleEditor(*tab->outlineView());
    ASSERT_NE(editor, nullptr) << "the new folder is in editing";
    editor->setText(QString());
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the work that follows the closing of the editor run before the file is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Titles(Folders(Stored())), QStringList({"Animals", "Plants", "New Folder"})) << "empty: the default";

    // Folder 2 is the new one, after Animals and Plants.
    tab->clipArtGroupRename(FolderRow(*tab, 2));
    editor = VisibleEditor(*tab->outlineView());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Mine"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Titles(Folders(Stored())).last(), QStringLiteral("Mine"));

    // The answers are used in order, one for each question: the first deletion is cancelled, the
    // second confirmed. They must be set before the calls that ask.
    world.dialogs.alertKeys = {Qt::Key_Escape, Qt::Key_Return};
    tab->clipArtGroupDelete(FolderRow(*tab, 2));
    EXPECT_EQ(Folders(Stored()).size(), 3) << "cancelled";
    tab->clipArtGroupDelete(FolderRow(*tab, 2));
    EXPECT_EQ(Titles(Folders(Stored())), QStringList({"Animals", "Plants"}));
}

TEST_F(RVMClipArtViewControllerTest, PicturesAreAddedOnceTheyDecodeTheirKeywordsEditedAndDeletedDuringASearch)
{
    std::unique_ptr<ClipTab> tab = MakeTab();
    const QString own = world.PathOf("mine.png");
    Picture(own);
    // One path for each opening of the file dialog: the text file first, then the real picture.
    world.dialogs.paths = {world.PathOf("notes.txt"), own};
    Write(world.PathOf("notes.txt"), "not a picture");
    tab->addClipArtButtonClicked();
    EXPECT_EQ(Items(Stored(), 0).size(), 2) << "refused";
    tab->addClipArtButtonClicked();
    // Animals is the chosen folder, so the picture joins the cat and the owl and stands last.
    ASSERT_EQ(Items(Stored(), 0).size(), 3);
    const QVariantMap added = Items(Stored(), 0).last().toMap();
    // A picture of the user's own is stored with its full path, without the placeholder for the
    // content folder.
    EXPECT_EQ(added.value(ClipTab::kMediaPath), own);
    EXPECT_EQ(added.value(ClipTab::kClipType), ClipTab::kCustomType);
    EXPECT_EQ(tab->mediaModel()->mediaList().size(), 3u);

    const QString uid = added.value(ClipTab::kMediaID).toString();
    world.dialogs.windowKeys = {Qt::Key_Escape, Qt::Key_Return};
    tab->clipArtEditKeyword(uid);
    EXPECT_EQ(Items(Stored(), 0).last().toMap().value(ClipTab::kKeyword), QString()) << "cancelled";
    tab->clipArtEditKeyword(uid);
    // The text is set after the panel call has returned, so it is the direct OK call below that
    // stores it. "sky ; green" is tidied like the shipped keywords.
    tab->editPanelKeywordField()->setText(QStringLiteral("sky ; green"));
    tab->editPanelOKDidClicked();
    EXPECT_EQ(Items(Stored(), 0).last().toMap().value(ClipTab::kKeyword), QStringLiteral("sky,green"));

    tab->searchTextField()->setText(QStringLiteral("green"));
    // The cat, the fern and the added picture, whose new keywords already count.
    ASSERT_EQ(Uids(*tab).size(), 3);
    world.dialogs.alertKeys = {Qt::Key_Return};
    tab->clipArtDelete(uid);
    EXPECT_TRUE(tab->searchMode()) << "the search results stay";
    EXPECT_EQ(Uids(*tab).size(), 2);
    EXPECT_FALSE(Uids(*tab).contains(uid));
    EXPECT_TRUE(QFile::exists(own)) << "the file stays";
    // An unknown id must change nothing.
    tab->clipArtDelete(QStringLiteral("no such id"));
    EXPECT_EQ(Items(Stored(), 0).size(), 2);
}

TEST_F(RVMClipArtViewControllerTest, TheShippedClipArtReadsWithItsKeywords)
{
    // Without a third argument the tab reads the list that comes with the application, so the
    // values below change when that clip art does.
    ClipTab tab(nullptr, ListPath());
    const QVariantList library = Stored();
    ASSERT_EQ(library.size(), 1);
    EXPECT_EQ(Titles(Folders(library)), QStringList({"Animals", "Plants"}));
    EXPECT_EQ(Items(library, 0).front().toMap().value(ClipTab::kKeyword), QStringLiteral("cat,pet,animal"));
    EXPECT_EQ(tab.mediaModel()->mediaList().size(), 2u);
}

}  // namespace
