// The engine's copy and paste through the offscreen platform's clipboard, called as the
// engine calls the host's table.
#include "app/host/HostClipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "tests/support/PlvTempFolder.h"

namespace {

// Gives every test an empty clipboard, a reset status and its own temporary folder, because the
// clipboard and the state behind HostClipboard's static calls are shared by the whole process.
class HostClipboardTest : public testing::Test {
protected:
    HostClipboardTest()
    {
        HostClipboard::start();
        HostClipboard::setTemporaryFolder(Folder());
        // Emptying the clipboard can itself count as a change, so the status is reset after it,
        // not before.
        QGuiApplication::clipboard()->clear();
        HostClipboard::resetClipBoardStatus();
    }
    // The destructor body runs before members are destroyed, so HostClipboard drops the path while
    // `folder` still exists.
    ~HostClipboardTest() override { HostClipboard::setTemporaryFolder(QString()); }

    QString Folder() const { return QString::fromStdString(folder.Path().string()); }
    // A folder that does not exist yet lists as empty, so this also works before a picture has
    // been written.
    QStringList Pictures() const { return QDir(Folder() + "/PasteboardImages").entryList(QDir::Files); }
    // Another program's copy.
    static void Foreign(const QString& text, const QImage& picture = QImage())
    {
        auto* contents = new QMimeData;
        // Only a null string leaves the text format out; an empty but non-null one would still add
        // it.
        if (!text.isNull())
            contents->setText(text);
        if (!picture.isNull())
            contents->setImageData(picture);
        // The clipboard takes ownership of the contents, so they are not deleted here.
        QGuiApplication::clipboard()->setMimeData(contents);
    }
    QString SavedPicture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = Folder() + "/copy.png";
        image.save(path, "PNG");
        return path;
    }

    PlvTempFolder folder;
};

TEST_F(HostClipboardTest, ACopyPutsItsTextAndItsPictureTogether)
{
    const std::wstring path = SavedPicture(12, 8).toStdWString();
    ASSERT_TRUE(HostClipboard::setClipBoard(L"Topic\nSubtopic", path.c_str()));
    const QMimeData* contents = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->text(), "Topic\nSubtopic");
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(contents->data("image/png"), "PNG"));
    EXPECT_EQ(picture.size(), QSize(12, 8));

    // Puts text there first, so that the check below shows the call emptied the clipboard rather
    // than found it empty.
    Foreign("old");
    ASSERT_TRUE(HostClipboard::setClipBoard(L"  \n", L"/no/such/file.png"));
    // Fetched again because the clipboard owns its contents, and the earlier pointer may not
    // outlive a new copy.
    const QMimeData* cleared = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(cleared == nullptr || !cleared->hasText()) << "blanks and no picture clear it";
    EXPECT_EQ(HostClipboard::getClipBoardStatus(), 0);
}

TEST_F(HostClipboardTest, TheEnginesOwnCopyNeverLooksForeignAlsoWhenItsSignalComesLate)
{
    ASSERT_TRUE(HostClipboard::setClipBoard(L"mine", L""));
    EXPECT_EQ(HostClipboard::getClipBoardStatus(), 0);
    // Emitted by hand with the contents unchanged: a change signal alone must not turn the status
    // to 1.
    Q_EMIT QGuiApplication::clipboard()->dataChanged();  // the own write's signal, late
    EXPECT_EQ(HostClipboard::getClipBoardStatus(), 0);

    Foreign("theirs");
    EXPECT_EQ(HostClipboard::getClipBoardStatus(), 1);
    EXPECT_EQ(HostClipboard::getClipBoardStatus(), 1) << "until the engine takes it";
    HostClipboard::resetClipBoardStatus();
    EXPECT_EQ(HostClipboard::getClipBoardStatus(), 0);

    // The contents did change here, but blank text without a picture still leaves the status at 0.
    Foreign(" \n");
    EXPECT_EQ(HostClipboard::getClipBoardStatus(), 0) << "nothing to paste";
}

TEST_F(HostClipboardTest, APastedPictureIsWrittenOnceAndAgainWhenItsFileWent)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    Foreign("words", image);
    const wchar_t* text = nullptr;
    const wchar_t* path = nullptr;
    ASSERT_TRUE(HostClipboard::getClipBoard(&text, &path));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text), L"words");
    ASSERT_NE(path, nullptr);
    const QString first = QString::fromWCharArray(path);
    EXPECT_EQ(QImage(first).size(), QSize(30, 20));

    // With the clipboard unchanged, a second paste returns the same path and adds no second file.
    ASSERT_TRUE(HostClipboard::getClipBoard(&text, &path));
    EXPECT_EQ(QString::fromWCharArray(path), first);
    EXPECT_EQ(Pictures().size(), 1);

    ASSERT_TRUE(QFile::remove(first));
    ASSERT_TRUE(HostClipboard::getClipBoard(&text, &path));
    ASSERT_NE(path, nullptr);
    // The rewritten picture gets a new name, so a caller has to use the path from the latest call,
    // not one it kept.
    EXPECT_NE(QString::fromWCharArray(path), first);
    EXPECT_TRUE(QFile::exists(QString::fromWCharArray(path)));

    Foreign("other", image);
    ASSERT_TRUE(HostClipboard::getClipBoard(&text, &path));
    EXPECT_EQ(Pictures().size(), 1) << "a new picture replaces the file before";
}

TEST_F(HostClipboardTest, APictureNotWrittenWholeGivesNoPath)
{
    // A file where the picture folder should be: nothing can be written there.
    QFile blocker(Folder() + "/PasteboardImages");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    Foreign("words", image);
    const wchar_t* text = nullptr;
    // Starts as a non-null value that is never dereferenced, so the null check below proves the
    // call wrote the parameter rather than left it alone.
    const wchar_t* path = reinterpret_cast<const wchar_t*>(1);
    // The call still succeeds, since the text can be pasted without the picture.
    ASSERT_TRUE(HostClipboard::getClipBoard(&text, &path));
    EXPECT_EQ(path, nullptr);
    ASSERT_NE(text, nullptr);
}

}  // namespace
