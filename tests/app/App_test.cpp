// The application started on the real engine: its folders, its texts and the books it
// opens and makes through the document controller.
#include "app/core/App.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

#include "app/alerts/RVBusyWindow.h"
#include "app/alerts/RVPasswordPrompt.h"
#include "app/bridge/HostCallbacks.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/book/PlvPasswordPrompt.h"
#include "foundation/KwzPathVar.h"
#include "frame/RVFrameController.h"
#include "frame/RVTabviewItem.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

// Resolves a path variable such as ${Temp} through the engine and copies the result into a string,
// since the buffer ends with the call.
std::wstring Expand(const wchar_t* path)
{
    wchar_t out[KWZ_EXPANDED_PATH_SIZE];
    _IntExpandPath(path, out);
    return out;
}

TEST(AppTest, TheEnginesRegistryLivesWithTheUserAndItsTemporaryFolderIsPrivate)
{
    // Declared outside the inner block so that the path is still known after the world is
    // destroyed, when the folder must be gone.
    QString temporary;
    {
        AppWorld world;
        ASSERT_TRUE(world.started);
        Config* config = world.controller->app()->getCfg();
        const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        EXPECT_EQ(QString::fromStdWString(Expand(L"${UserData}")), user);
        EXPECT_EQ(QString::fromStdWString(Expand(L"${ProgramInfo}")), user);
        temporary = config->tmpFolder();
        // Must hold before the later checks mean anything: they would otherwise look at an empty
        // path instead of the engine's folder.
        ASSERT_FALSE(temporary.isEmpty());
        EXPECT_EQ(QString::fromStdWString(Expand(L"${Temp}")), temporary);
        // The six permission bits of group and others; the mask must leave none of them. A folder
        // with mode 0700 passes, while 0750 fails on ReadGroup and ExeGroup.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(QFileInfo(temporary).permissions() & others, QFileDevice::Permissions());
    }
    EXPECT_FALSE(QDir(temporary).exists()) << "an orderly exit removes it";
}

TEST(AppTest, AStringTableTextIsHandedOutOnlyWhenItFitsWithItsTerminator)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    // "Untitled" and its terminator take nine characters.
    wchar_t buffer[16] = {L'x', L'\0'};
    // The array holds 16 characters, but the capacity passed is what counts: 8 has room for the
    // letters and not for the terminator, 9 is the smallest that fits. The x put in first would be
    // lost if a refused call had begun to copy.
    EXPECT_FALSE(HostCallbacks::loadString("frame", "FRAME_UNTITLED", buffer, 8));
    EXPECT_EQ(buffer[0], L'x') << "the buffer is left untouched";
    EXPECT_TRUE(HostCallbacks::loadString("frame", "FRAME_UNTITLED", buffer, 9));
    EXPECT_EQ(std::wstring(buffer), L"Untitled");
    // The full 16 characters are offered here, so the refusal can only come from the unknown key
    // and not from a lack of room.
    EXPECT_FALSE(HostCallbacks::loadString("frame", "NO_SUCH_KEY", buffer, 16));
}

TEST(AppTest, ANewMapIsTheDefaultTemplatesOneSheetInOneTab)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->isNewDocument());
    EXPECT_EQ(document->title(), "Untitled");
    ASSERT_EQ(document->sheets().size(), 1u);
    ASSERT_NE(document->frameController(), nullptr);
    EXPECT_EQ(document->frameController()->tabItems().size(), 1u);
    EXPECT_FALSE(document->isDocumentEdited());
    // Made while the first map is still open, so it has to take the next number instead of sharing
    // the plain title.
    RVDocument* second = world.controller->newDocument();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->title(), "Untitled 2");
}

// The first map takes the plain title, then two imports fail: one on content that is no package,
// one on a file that does not exist. The import that succeeds must still become number 2. Had each
// failure used up a number, it would be "Untitled 4".
TEST(AppTest, AnImportThatFailsLeavesItsUntitledNumberToTheNextMap)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    ASSERT_NE(world.controller->newDocument(), nullptr);
    const QString broken = world.PathOf("broken.xmind");
    PlvWriteText(broken.toStdString(), "not a package");
    QString error;
    EXPECT_EQ(world.controller->openDocumentURL(broken, error), nullptr);
    EXPECT_EQ(world.controller->openDocumentURL(world.PathOf("missing.mm"), error), nullptr);
    const QString imported = world.PathOf("small.mm");
    PlvWriteText(imported.toStdString(), "<map version=\"1.0.1\"><node TEXT=\"Imported\"/></map>");
    RVDocument* map = world.controller->openDocumentURL(imported, error);
    ASSERT_NE(map, nullptr) << error.toStdString();
    // An imported map is titled like a new one, not after its file small.mm, and so draws on the
    // same numbering as newDocument.
    EXPECT_EQ(map->title(), "Untitled 2");
    RVDocument* next = world.controller->newDocument();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->title(), "Untitled 3");
}

TEST(AppTest, EachSheetOfAnOpenedBookGetsItsTab)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf("three.qdm");
    ASSERT_TRUE(AppWorld::MakeBook(path, {"First", "Second", "Third"}));
    QString error;
    RVDocument* document = world.controller->openDocumentURL(path, error);
    ASSERT_NE(document, nullptr) << error.toStdString();
    // Unlike an import, an opened book takes its title from the file name, without the extension.
    EXPECT_EQ(document->title(), "three");
    ASSERT_EQ(document->sheets().size(), 3u);
    EXPECT_EQ(document->sheets()[1]->title(), "Second");
    // Tabs are matched to sheets by position, so the third tab has to carry the third sheet's
    // title; the size is asserted first because index 2 is read next.
    const auto& tabs = document->frameController()->tabItems();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[2]->label(), "Third");
    // Compares pointers: opening the same path again must give back the document already open, not
    // a second one over the same file.
    EXPECT_EQ(world.controller->openDocumentURL(path, error), document) << "a file opens once";
}

TEST(AppTest, AFileThatCannotOpenSaysWhichAndWhy)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString notAMap = world.PathOf("notes.qdm");
    PlvWriteText(notAMap.toStdString(), "just some words");
    struct Case {
        const char* name;
        QString path;
    };
    // Three ways to fail: no file at all, a file whose content is no map, and a path that names a
    // folder. Each must give null and an error text of its own.
    for (const Case& c : {Case{"missing", world.PathOf("missing.qdm")}, Case{"not a map", notAMap},
                          Case{"a folder", QString::fromStdString(world.folder.Path().string())}}) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(world.controller->openDocumentURL(c.path, error), nullptr);
        EXPECT_TRUE(error.contains(QFileInfo(c.path).fileName())) << error.toStdString();
        // The message must be more than four characters longer than the file name, so the name
        // with a little punctuation is not enough. For notes.qdm, nine characters, that means at
        // least 14.
        EXPECT_GT(error.size(), QFileInfo(c.path).fileName().size() + 4) << "with a reason";
    }
    // None of the failed opens may leave a half-made document in the controller's list.
    EXPECT_TRUE(world.controller->documents().empty());
}

TEST(AppTest, AProtectedMapsPasswordIsAskedNamingItAndCancelRefuses)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    EXPECT_EQ(PlvPasswordPrompt::Get(), &RVPasswordPrompt::ask) << "the application installs its prompt";
    wchar_t password[8] = {L'x', L'\0'};
    // No answer has been queued in the recorded dialogs yet, so the question counts as cancelled;
    // the x shows that the caller's buffer is not written to in that case.
    EXPECT_FALSE(RVPasswordPrompt::ask(L"/maps/locked.qdm", password, 8)) << "cancelled";
    EXPECT_EQ(password[0], L'x');
    ASSERT_EQ(world.dialogs.secretQuestions.size(), 1);
    EXPECT_TRUE(world.dialogs.secretQuestions[0].contains("locked.qdm"));

    // The answers are used up in order, one for each question. The first has seven letters and
    // fills the eight-character buffer exactly with its terminator; the second has twelve and must
    // be refused, not cut short.
    world.dialogs.secrets = {"harbour", "far too long"};
    EXPECT_TRUE(RVPasswordPrompt::ask(L"/maps/locked.qdm", password, 8));
    EXPECT_EQ(std::wstring(password), L"harbour");
    EXPECT_FALSE(RVPasswordPrompt::ask(L"/maps/locked.qdm", password, 8)) << "a password the buffer cannot hold";
}

TEST(AppTest, ALargeFileShowsABusyWindowNamingItWhileItOpens)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    const QString large = world.PathOf("large.qdm");
    // One byte above the threshold, the smallest excess that must bring up the window. What the
    // opens return is ignored, as only the window matters here.
    PlvWriteFile(large.toStdString(), std::vector<uint8_t>(RVBusyWindow::kBusyBytes + 1, 'x'));
    const QString small = world.PathOf("small.qdm");
    PlvWriteFile(small.toStdString(), std::vector<uint8_t>(100, 'x'));
    RecordingPortal portal;
    QStringList shown;
    // The window is gone again once openDocumentURL returns, so it has to be caught from inside:
    // while the portal serves a request, this notes the label of each progress dialog visible at
    // that moment.
    portal.serving = [&](uint64_t) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* busy = qobject_cast<QProgressDialog*>(widget); busy != nullptr && busy->isVisible())
                shown.append(busy->labelText());
    };
    QString error;
    world.controller->openDocumentURL(large, error);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("large.qdm"));
    world.controller->openDocumentURL(small, error);
    // The list is not cleared between the two opens, so a count still at one means the small file
    // added nothing.
    EXPECT_EQ(shown.size(), 1) << "a small file opens without one";
    // A dialog that still exists but is hidden passes; only a visible one fails.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(widget) != nullptr && widget->isVisible()) << "gone after";
}

}  // namespace
