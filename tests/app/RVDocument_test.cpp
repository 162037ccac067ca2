// Saving through the document on the real engine: what a save writes, what it refuses,
// and that a failed save leaves the old file as it was and the document changed.
#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <filesystem>

#include "app/application/RVDocumentController.h"
#include "app/core/RVEngineState.h"
#include "engine/book/CPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/files/CPlvDocumentSave.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/shell/PlvEngineLocator.h"
#include "tests/app/support/AppWorld.h"

namespace {

// The tests save maps through a document, either by calling it directly or through its window's
// frame controller, and then read the result back from the file system. A target is usually filled
// beforehand with these few bytes, which are no map: if they are still there, nothing was written,
// and if they are gone, a save replaced them. The fixture's world starts the application, takes
// the paths a dialog would return and collects the errors shown. File size limit, creation mask
// and backup option reach beyond one document, so each is put back after use.
const std::vector<uint8_t> kSentinel = {'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'};

std::vector<uint8_t> Bytes(const QString& path)
{
    return PlvReadFile(path.toStdString());
}

// Files may grow only to the limit while it lives, as on a disk that fills up.
class FileSizeLimit {
public:
    // Only the soft limit is lowered, since a process may raise that again up to its hard limit
    // without privilege. A write past the limit raises SIGXFSZ, which by default ends the process;
    // with the signal ignored the write fails with an error the save can report. The signal is
    // therefore silenced before the limit falls.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_kept);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_kept;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back first and the handler second, so there is no moment with the low limit
    // and the deadly default signal together.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_kept);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_kept{};
    void (*m_handler)(int) = nullptr;
};

// Follows symbolic links, as stat does. A failure is recorded without ending the test, and the
// caller then gets a zeroed status.
struct stat Status(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

// Drops the file type and keeps the permission, set-id and sticky bits: a regular file's 0100640
// becomes 0640.
mode_t ModeOf(const QString& path)
{
    return Status(path).st_mode & 07777;
}

// The process's file-creation mask while it lives.
class FileMask {
public:
    // umask sets the new mask and returns the old one in the same call, so the initializer both
    // keeps and replaces it. The mask belongs to the whole process.
    explicit FileMask(mode_t mask) : m_kept(::umask(mask)) {}
    ~FileMask() { ::umask(m_kept); }

private:
    mode_t m_kept;
};

class RVDocumentTest : public testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs on a world
    // that did not start.
    void SetUp() override { ASSERT_TRUE(world.started); }
    // A saved book opened as a document.
    RVDocument* Open(const QString& name)
    {
        const QString path = world.PathOf(name);
        EXPECT_TRUE(AppWorld::MakeBook(path, {"Only"}));
        QString error;
        RVDocument* document = world.controller->openDocumentURL(path, error);
        EXPECT_NE(document, nullptr) << error.toStdString();
        return document;
    }

    AppWorld world;
};

TEST_F(RVDocumentTest, SavingAnUnchangedDocumentToItsOwnFileWritesNothing)
{
    RVDocument* document = Open("plan.qdm");
    ASSERT_NE(document, nullptr);
    // The file is overwritten behind the document's back after opening. The document itself has no
    // change, so its save must succeed and leave these bytes alone.
    PlvWriteFile(document->fileURL().toStdString(), kSentinel);
    QString error;
    ASSERT_TRUE(document->saveDocument(error)) << error.toStdString();
    EXPECT_EQ(Bytes(document->fileURL()), kSentinel);
}

TEST_F(RVDocumentTest, SaveAsOntoAnotherExistingFileAlwaysWrites)
{
    RVDocument* document = Open("plan.qdm");
    ASSERT_NE(document, nullptr);
    const QString other = world.PathOf("other.qdm");
    PlvWriteFile(other.toStdString(), kSentinel);
    QString error;
    // The document is just as unchanged as in the test above, but the target is not its own file,
    // so the shortcut for unchanged documents must not apply.
    ASSERT_TRUE(document->saveDocumentAsEx(other, error)) << error.toStdString();
    EXPECT_NE(Bytes(other), kSentinel);
    // A successful Save As moves the document to the new file: later saves go there, and the title
    // is that file's name without its extension.
    EXPECT_EQ(document->fileURL(), QFileInfo(other).absoluteFilePath());
    EXPECT_EQ(document->title(), "other");
    // A name without an extension gets the map's.
    ASSERT_TRUE(document->saveDocumentAsEx(world.PathOf("bare"), error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(world.PathOf("bare.qdm")));
}

TEST_F(RVDocumentTest, AFailedSaveKeepsTheOldFileAndTheChanges)
{
    struct Case {
        const char* name;
        // Sets up the obstacle for one save. The returned guard keeps it in force while the caller
        // holds it; null means the obstacle lies in the file itself.
        std::function<std::unique_ptr<FileSizeLimit>(const QString& target)> prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"a read-only file",
         [](const QString& target) {
             QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
             return nullptr;
         },
         "read-only"},
        {"a full disk", [](const QString&) { return std::make_unique<FileSizeLimit>(64); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The replacement works on the whole built name, so "a read-only file" gives
        // a-read-only-file.qdm, and the target below a-read-only-file-target.qdm.
        RVDocument* document = Open(QString("%1.qdm").arg(c.name).replace(' ', '-'));
        ASSERT_NE(document, nullptr);
        const QString target = world.PathOf(QString("%1-target.qdm").arg(c.name).replace(' ', '-'));
        PlvWriteFile(target.toStdString(), kSentinel);
        // Marks the document changed before the save, so the later check can tell a failure that
        // keeps the mark from one that clears it.
        document->updateChangeCount();
        QString error;
        {
            // The guard ends with this block, before the checks, so the size limit does not touch
            // files written while results are reported.
            const std::unique_ptr<FileSizeLimit> limit = c.prepare(target);
            EXPECT_FALSE(document->saveDocumentAsEx(target, error));
        }
        EXPECT_EQ(Bytes(target), kSentinel);
        EXPECT_TRUE(error.contains(QFileInfo(target).fileName())) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_TRUE(document->isDocumentEdited());
        // A failed Save As must not move the document to the target either, or the next Save would
        // go to the wrong file.
        EXPECT_NE(document->fileURL(), QFileInfo(target).absoluteFilePath());
    }
}

TEST_F(RVDocumentTest, ANameBeyondAsciiOpensAndSaves)
{
    const QString path = world.PathOf(QString::fromUtf8("Straße é.qdm"));
    ASSERT_TRUE(AppWorld::MakeBook(path, {"Only", "Zweite"}));
    // Asks Qt rather than the engine. An engine that garbled the name the same way when writing
    // and reading would still open its own file, but no file would exist under this name.
    ASSERT_TRUE(QFileInfo::exists(path)) << "the engine wrote the name it was given";
    QString error;
    RVDocument* document = world.controller->openDocumentURL(path, error);
    ASSERT_NE(document, nullptr) << error.toStdString();
    EXPECT_EQ(document->sheets().size(), 2u);
    const QString copy = world.PathOf(QString::fromUtf8("Kopie ü.qdm"));
    ASSERT_TRUE(document->saveDocumentAsEx(copy, error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(copy));
}

// Each way the window's Save and Save As write a map: the file replaced keeps its mode (and
// its owner, where the test may give a file away), a new file gets 0644 less the mask.
TEST_F(RVDocumentTest, EverySaveKeepsTheModeOfTheFileItReplaces)
{
    RVEngineState backups(PLVSITE_OPTION_BACKUP, PLVOPTION_FLAG, 0x2);
    // With this mask a file created with the common 0666 would get 0664, so the last check can
    // tell the 0644 rule from ordinary creation. The modes tried below, 0600 and 0640, differ from
    // both, so a replaced file that lost its mode shows.
    const FileMask mask(002);
    struct Case {
        const char* name;
        const char* target;  // empty: Save over the document's own file
        bool backup;
    };
    const Case cases[] = {
        {"Save over its own file", "", false},
        {"Save keeping a backup", "", true},
        {"Save As over a map", "over.qdm", false},
        {"Save As over a text", "over.txt", false},
    };
    // Numbers the books over all cases and modes so no run meets another's files: the fifth run,
    // the first over a map, uses book5.qdm and 5-over.qdm.
    int made = 0;
    for (const Case& c : cases) {
        for (const mode_t mode : {mode_t{0600}, mode_t{0640}}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << std::oct << mode);
            RVDocument* document = Open(QString("book%1.qdm").arg(++made));
            ASSERT_NE(document, nullptr);
            // Without a change, Save over the document's own file would succeed without writing,
            // and the mode would prove nothing.
            ASSERT_NE(document->newSheet(QStringLiteral("Two"), QString()), nullptr) << "a change to write";
            const QString target =
                *c.target != '\0' ? world.PathOf(QString("%1-%2").arg(made).arg(c.target)) : document->fileURL();
            PlvWriteFile(target.toStdString(), kSentinel);
            ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::Permissions()));
            // chmod is not reduced by the creation mask, so the file has exactly the mode under
            // test.
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
            // Only the superuser may give a file away: the owner is checked where it can be.
            const bool givenAway = ::geteuid() == 0 && ::chown(QFile::encodeName(target).constData(), 4321, 4321) == 0;
            backups.setIntValue(c.backup ? 1 : 0);
            RVFrameController* frame = document->frameController();
            if (*c.target == '\0') {
                EXPECT_TRUE(frame->saveDocument());
            } else {
                // The path is queued before the call, because saveDocumentAs takes its answer from
                // the dialogs while it runs.
                world.dialogs.paths.push_back(target);
                EXPECT_TRUE(frame->saveDocumentAs());
            }
            EXPECT_NE(Bytes(target), kSentinel) << "written";
            EXPECT_EQ(ModeOf(target), mode);
            if (givenAway) {
                EXPECT_EQ(Status(target).st_uid, 4321u);
                EXPECT_EQ(Status(target).st_gid, 4321u);
            }
            if (c.backup) {
                // The backup stands beside the map with its last extension replaced: book3.qdm
                // leaves book3.bak, with the mode of the file it came from.
                EXPECT_EQ(ModeOf(QFileInfo(target).path() + "/" + QFileInfo(target).completeBaseName() + ".bak"), mode);
            }
        }
    }
    backups.setIntValue(0);

    RVDocument* fresh = world.controller->newDocument();
    ASSERT_NE(fresh, nullptr);
    const QString path = world.PathOf("fresh.qdm");
    world.dialogs.paths.push_back(path);
    EXPECT_TRUE(fresh->frameController()->saveDocumentAs());
    EXPECT_EQ(ModeOf(path), mode_t{0644}) << "a new map: 0644 less the mask 002";
}

// A map opened through a symbolic link is saved into the file the link names, and the
// link stays; a backup save keeps the old bytes beside the link as a file of its own.
TEST_F(RVDocumentTest, ASaveThroughALinkWritesTheFileItNames)
{
    RVEngineState backups(PLVSITE_OPTION_BACKUP, PLVOPTION_FLAG, 0x2);
    for (const bool backup : {false, true}) {
        SCOPED_TRACE(backup ? "with a backup" : "without a backup");
        const QString folder = world.PathOf(backup ? "kept" : "plain");
        ASSERT_TRUE(QDir().mkpath(folder + "/maps"));
        const QString real = folder + "/maps/real.qdm";
        ASSERT_TRUE(AppWorld::MakeBook(real, {"Only"}));
        const std::vector<uint8_t> old = Bytes(real);
        const std::filesystem::path link = (folder + "/link.qdm").toStdString();
        // The link's text is relative to the folder holding the link, not to the working
        // directory, so a save has to resolve it from there.
        std::filesystem::create_symlink("maps/real.qdm", link);
        QString error;
        RVDocument* document = world.controller->openDocumentURL(QString::fromStdString(link.string()), error);
        ASSERT_NE(document, nullptr) << error.toStdString();
        // The document keeps the link's path and does not swap it for the real file's, which is
        // why the backup below is named after the link.
        ASSERT_EQ(document->fileURL(), QString::fromStdString(link.string()));
        ASSERT_NE(document->newSheet(QStringLiteral("Two"), QString()), nullptr) << "a change to write";
        backups.setIntValue(backup ? 1 : 0);

        EXPECT_TRUE(document->frameController()->saveDocument());

        ASSERT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::read_symlink(link), "maps/real.qdm");
        EXPECT_NE(Bytes(real), old) << "the file the link names holds the new map";
        const std::filesystem::path kept = (folder + "/link.bak").toStdString();
        EXPECT_EQ(std::filesystem::exists(kept), backup);
        if (backup) {
            // Renaming the link itself to link.bak would also leave something by that name, but it
            // would lead to the newly written map instead of the old bytes.
            EXPECT_FALSE(std::filesystem::is_symlink(kept));
            EXPECT_EQ(PlvReadFile(kept), old);
        }
    }
    backups.setIntValue(0);
}

// A map protected by a password is kept in the compound form, which this program neither
// reads nor writes (its cipher would protect nothing). Through the window, a book that
// holds a password is refused by Save with that reason, its file and its changes kept;
// opening a protected map says why, without asking for a password that could not help.
TEST_F(RVDocumentTest, AMapWithAPasswordIsRefusedWithItsReason)
{
    RVDocument* document = Open("plain.qdm");
    ASSERT_NE(document, nullptr);
    // The password is set on the engine's own book, found by the document's id, since the window
    // is only used for the save and the open.
    auto* book = static_cast<CPlvBook*>(PlvGetEngineInline()->_GetBookContainer()->GetBook(document->bookID()));
    ASSERT_NE(book, nullptr);
    book->SetPassword(L"secret");
    const QString locked = world.PathOf("locked.qdm");
    {
        // Writes the protected map straight from the engine's book, bypassing the document, so
        // there is one to open later.
        CPlvDocumentSave saver(book);
        ASSERT_TRUE(saver.Process(locked.toStdWString().c_str(), L""));
    }

    const std::vector<uint8_t> before = Bytes(document->fileURL());
    // An unchanged document's Save succeeds without writing and would never reach the refusal.
    ASSERT_NE(document->newSheet(QStringLiteral("Two"), QString()), nullptr) << "a change to save";
    EXPECT_FALSE(document->frameController()->saveDocument());
    ASSERT_EQ(world.dialogs.errors.size(), 1);
    EXPECT_TRUE(world.dialogs.errors[0].contains("plain.qdm")) << world.dialogs.errors[0].toStdString();
    EXPECT_TRUE(world.dialogs.errors[0].contains("password")) << world.dialogs.errors[0].toStdString();
    EXPECT_EQ(Bytes(document->fileURL()), before);
    EXPECT_TRUE(document->isDocumentEdited());

    world.dialogs.paths.push_back(locked);
    document->frameController()->openDocument();
    EXPECT_TRUE(world.dialogs.secretQuestions.isEmpty()) << "no password is asked for";
    ASSERT_EQ(world.dialogs.errors.size(), 2);
    EXPECT_TRUE(world.dialogs.errors[1].contains("locked.qdm")) << world.dialogs.errors[1].toStdString();
    EXPECT_TRUE(world.dialogs.errors[1].contains("password")) << world.dialogs.errors[1].toStdString();
    // The refused map leaves no half-opened document behind; only the first one remains.
    EXPECT_EQ(world.controller->documents().size(), 1u);
}

// The File menu's Save and Save As as the menu shows them, found by key and by title.
struct SaveItems {
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
};

SaveItems ShownSaveItems(RVDocument& document)
{
    document.makeWindowControllers();
    SaveItems items;
    QMenu* file = document.frameController()->window()->menuBar()->actions().front()->menu();
    // The menu is never popped up here, so the signal is sent by hand and the items are read only
    // afterwards.
    Q_EMIT file->aboutToShow();
    for (QAction* action : file->actions()) {
        // Save is found by its shortcut because its title is what the test checks and it varies;
        // Save As keeps one title.
        if (action->shortcut() == QKeySequence(QKeySequence::Save))
            items.save = action;
        if (action->text() == QStringLiteral("Save &As..."))
            items.saveAs = action;
    }
    return items;
}

TEST_F(RVDocumentTest, SaveNamesAFirstSaveAndSaveAsWaitsForAFile)
{
    RVDocument* untitled = world.controller->newDocument();
    ASSERT_NE(untitled, nullptr);
    const SaveItems fresh = ShownSaveItems(*untitled);
    ASSERT_NE(fresh.save, nullptr);
    ASSERT_NE(fresh.saveAs, nullptr);
    EXPECT_EQ(fresh.save->text(), QStringLiteral("&Save..."));
    EXPECT_TRUE(fresh.save->isEnabled());
    EXPECT_FALSE(fresh.saveAs->isEnabled());

    RVDocument* saved = Open("kept.qdm");
    ASSERT_NE(saved, nullptr);
    const SaveItems kept = ShownSaveItems(*saved);
    EXPECT_EQ(kept.save->text(), QStringLiteral("&Save"));
    EXPECT_TRUE(kept.save->isEnabled());
    EXPECT_TRUE(kept.saveAs->isEnabled());

    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    // show returns at once, unlike exec, so the test can go on while the dialog counts as modal.
    // The modality is set before showing, as Qt ignores a change on a visible window.
    modal.show();
    RVWindow* window = saved->frameController()->window();
    EXPECT_FALSE(window->validateUserInterfaceItem(kept.save)) << "nothing while a modal window runs";
    EXPECT_FALSE(window->validateUserInterfaceItem(kept.saveAs));
    modal.hide();
    // The same item is allowed again once the dialog is hidden, so the refusal came from the
    // dialog and not from the document.
    EXPECT_TRUE(window->validateUserInterfaceItem(kept.save));
}

}  // namespace
