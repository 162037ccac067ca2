// Recovery copies on the real engine: a copy never touches the user's file nor the
// document's changed state, a save or close removes it, a copy a run left behind is
// offered at the next launch, and the timer follows the preferences.
#include "app/application/RVRecoveryCopies.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "app/core/Config.h"
#include "app/core/RVEngineState.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "platform/ui/CNotificationCenter.h"
#include "platform/ui/CPropertyList.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// Drives the recovery copies of a running application and checks what lies on disk, in the index
// and in the offer dialog. The fixture empties the default copy folder, starts an AppWorld and
// takes the copies object from its controller; the tests then call saveCopies directly instead of
// waiting for the timer. User maps are kept in a separate temporary folder, so they survive when a
// test ends one application and starts another. The usual path is to open a map, add a sheet, copy
// it, then save, close or restart, and look at the entries and the files again.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, just as an empty file does.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RVRecoveryCopiesTest : public testing::Test {
protected:
    // Runs before each test: the folder is emptied first, because an application started beside
    // old copies would find them in its index.
    void SetUp() override
    {
        // The test data folder is the whole program's; this test starts it without copies.
        QDir(RVRecoveryCopies::defaultFolder()).removeRecursively();
        Start();
    }
    void TearDown() override
    {
        // The application has to end before its folder is removed, so that nothing it does while
        // closing can put files back afterwards.
        world.reset();
        QDir(RVRecoveryCopies::defaultFolder()).removeRecursively();
    }

    // Called by SetUp, and once more by the test that restarts the application. The ASSERT macros
    // leave just this function when they fail, not the test that called it.
    void Start()
    {
        world = std::make_unique<AppWorld>();
        ASSERT_TRUE(world->started);
        // The pointer belongs to the controller of this world, so each start has to fetch it
        // again; the one from an ended world must not be used.
        copies = world->controller->recoveryCopies();
        ASSERT_NE(copies, nullptr);
    }

    // A path in a folder that outlives the application of one start.
    QString Kept(const QString& name) const
    {
        return QString::fromStdString((keep.Path() / name.toStdString()).string());
    }

    // A saved map of two sheets, open and changed by a third.
    RVDocument* OpenChanged(const QString& name)
    {
        const QString path = Kept(name);
        // EXPECT is used here because the ASSERT macros return without a value and so cannot stand
        // in a function that returns a pointer.
        EXPECT_TRUE(AppWorld::MakeBook(path, {"One", "Two"}));
        QString error;
        RVDocument* document = world->controller->openDocumentURL(path, error);
        EXPECT_NE(document, nullptr) << error.toStdString();
        // After a failed open the function still returns null, and the callers stop on that with
        // an ASSERT of their own.
        if (document != nullptr) {
            EXPECT_NE(document->newSheet(QStringLiteral("Three"), QString()), nullptr);
        }
        return document;
    }

    // Declared before world, so it is destroyed after it: members go in reverse order, and the
    // maps stay on disk while documents may still be open.
    PlvTempFolder keep;
    std::unique_ptr<AppWorld> world;
    RVRecoveryCopies* copies = nullptr;
};

// Uses two documents, one changed and one just saved, so that the count of copies shows which of
// them was taken. The bytes of the changed map are read before the first copy and compared after
// it.
TEST_F(RVRecoveryCopiesTest, ACopyLeavesTheUsersFileAndTheChangesAloneUntilTheUserSaves)
{
    RVDocument* changed = OpenChanged(QStringLiteral("kept.qdm"));
    ASSERT_NE(changed, nullptr);
    const QByteArray before = FileBytes(changed->fileURL());
    RVDocument* untouched = world->controller->newDocument();
    ASSERT_NE(untouched, nullptr);
    QString error;
    // Saving leaves this document without changes, which is what keeps the count below at 1 rather
    // than 2.
    ASSERT_TRUE(untouched->saveDocumentAsEx(Kept(QStringLiteral("plain.qdm")), error));

    EXPECT_EQ(copies->saveCopies(), 1) << "only a changed document is copied";
    const std::vector<RVRecoveryCopies::Entry> index = copies->entries();
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].title, QStringLiteral("kept"));
    EXPECT_EQ(index[0].original, changed->fileURL());
    EXPECT_TRUE(QFileInfo::exists(copies->copyPath(index[0].guid)));
    EXPECT_EQ(FileBytes(changed->fileURL()), before);
    EXPECT_TRUE(changed->isDocumentEdited());

    // The result counts the documents copied in this call, not the new entries: it is 1 again
    // while the index stays at one line.
    EXPECT_EQ(copies->saveCopies(), 1);
    EXPECT_EQ(copies->entries().size(), 1u) << "a document keeps one copy";

    ASSERT_TRUE(changed->saveDocument(error)) << error.toStdString();
    EXPECT_NE(FileBytes(changed->fileURL()), before) << "the user's save still writes the changes";
    EXPECT_TRUE(copies->entries().empty());
    // The guid comes from the list read earlier, because the save has already emptied the index.
    EXPECT_FALSE(QFileInfo::exists(copies->copyPath(index[0].guid)));
}

// A copy lies in the user's data folder, where others may look: it is no more open than
// the map it copies, on its first write and on every one after.
TEST_F(RVRecoveryCopiesTest, ACopyTakesTheModeOfItsMap)
{
    // The owner's, group's and others' bits, without the current user's.
    const QFileDevice::Permissions kModeBits(0x7077);
    // The values are 0x6000 and 0x6040, which print as 24576 and 24640, so each pass works on a
    // map file of its own name.
    for (const QFileDevice::Permissions mode :
         {QFileDevice::ReadOwner | QFileDevice::WriteOwner,
          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup}) {
        SCOPED_TRACE(static_cast<int>(mode));
        RVDocument* changed = OpenChanged(QStringLiteral("private%1.qdm").arg(static_cast<int>(mode)));
        ASSERT_NE(changed, nullptr);
        ASSERT_TRUE(QFile::setPermissions(changed->fileURL(), mode));
        // The first round creates the copy and the second replaces it, and the mode has to hold
        // after both.
        for (int run = 0; run < 2; ++run) {
            // On the second mode the map of the first is still open and changed, so two documents
            // are copied and the count may exceed 1.
            ASSERT_TRUE(copies->saveCopies() >= 1);
            std::vector<RVRecoveryCopies::Entry> index = copies->entries();
            // Leaves the entry of this pass's map alone in the list, found by the path of its
            // original.
            std::erase_if(index, [&](const auto& entry) { return entry.original != changed->fileURL(); });
            ASSERT_EQ(index.size(), 1u);
            // Qt may also report the current user's bits: a mode of 0x6000 can read back as
            // 0x6600, and the mask 0x7077 brings it to 0x6000 again.
            EXPECT_EQ(QFile::permissions(copies->copyPath(index[0].guid)) & kModeBits, mode) << run;
        }
    }
}

TEST_F(RVRecoveryCopiesTest, ClosingADocumentRemovesItsCopy)
{
    RVDocument* changed = OpenChanged(QStringLiteral("closed.qdm"));
    ASSERT_NE(changed, nullptr);
    ASSERT_EQ(copies->saveCopies(), 1);
    // The path is worked out before the close, since afterwards there is no entry left to take the
    // guid from.
    const QString copy = copies->copyPath(copies->entries().front().guid);
    changed->close();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(copies->entries().empty());
}

// What a run that did not end cleanly leaves: the copies and the index, which a clean end
// would have removed.
TEST_F(RVRecoveryCopiesTest, ACopyLeftBehindIsOfferedOpenedLaterOrDiscarded)
{
    ASSERT_NE(OpenChanged(QStringLiteral("lost.qdm")), nullptr);
    ASSERT_EQ(copies->saveCopies(), 1);
    const RVRecoveryCopies::Entry left = copies->entries().front();
    const QString folder = copies->folder();
    const QString aside = Kept(QStringLiteral("aside"));
    ASSERT_TRUE(QDir().mkpath(aside));
    // Sets aside both the copies and the index, since the next start needs the index to know of
    // the copies.
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(folder + "/" + name, aside + "/" + name));
    // This is a clean end, which empties the folder; putting the files back afterwards imitates a
    // run that was cut off.
    world.reset();
    // QFile::copy does not overwrite, so these asserts also fail if the clean end left one of the
    // files in place.
    for (const QString& name : QDir(aside).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(aside + "/" + name, folder + "/" + name));
    Start();

    // Escape answers Later: no document is opened and the entry stays, so the same copy can be
    // offered again below.
    world->dialogs.alertKeys = {Qt::Key_Escape};
    EXPECT_TRUE(copies->offerCopies(*world->controller).empty());
    EXPECT_EQ(copies->entries().size(), 1u) << "Later keeps the copy for the next start";
    EXPECT_TRUE(world->dialogs.alerts.front().contains(QStringLiteral("\"lost\""))) << "the offer names the map";

    // Return accepts the offer, and the copy opens as a new, changed document under the title of
    // the lost map.
    world->dialogs.alertKeys = {Qt::Key_Return};
    const std::vector<RVDocument*> opened = copies->offerCopies(*world->controller);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->title(), QStringLiteral("lost"));
    EXPECT_TRUE(opened[0]->isNewDocument()) << "the original is not overwritten by a plain Save";
    EXPECT_TRUE(opened[0]->isDocumentEdited());
    EXPECT_EQ(opened[0]->sheets().size(), 3u) << "the copy holds the unsaved sheet";
    opened[0]->close();
    EXPECT_FALSE(QFileInfo::exists(copies->copyPath(left.guid)));

    // Closing the opened copy removed the file and its index, so the same set can be laid down
    // once more for the last answer.
    for (const QString& name : QDir(aside).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(aside + "/" + name, folder + "/" + name));
    // D discards: nothing opens, and both the entry and its file are gone.
    world->dialogs.alertKeys = {Qt::Key_D};
    EXPECT_TRUE(copies->offerCopies(*world->controller).empty());
    EXPECT_TRUE(copies->entries().empty());
    EXPECT_FALSE(QFileInfo::exists(copies->copyPath(left.guid)));
}

// Writes an index by hand with a path that climbs out of the folder, an empty guid and a line that
// is no map at all. Each must be skipped on reading, so that no file name is built from it.
TEST_F(RVRecoveryCopiesTest, AnIndexLineThatIsNoGuidNamesNoFile)
{
    // The folder has to be made here because no copy has been saved yet, and writeFile needs it to
    // exist.
    ASSERT_TRUE(QDir().mkpath(copies->folder()));
    const QVariantList lines{QVariantMap{{"guid", "../../escape"}, {"title", "x"}},
                             QVariantMap{{"guid", ""}, {"title", "y"}}, QVariant(7)};
    ASSERT_TRUE(CPropertyList::writeFile(copies->folder() + "/index.plist", QVariantMap{{"copies", lines}}));
    EXPECT_TRUE(copies->entries().empty());
    EXPECT_TRUE(copies->offerCopies(*world->controller).empty());
    // With no valid entry there is nothing to ask, so the dialog must not appear either.
    EXPECT_TRUE(world->dialogs.alerts.isEmpty());
}

TEST_F(RVRecoveryCopiesTest, TheTimerFollowsTheAutosavePreferences)
{
    Config* config = Config::getConfig();
    ASSERT_NE(config, nullptr);
    RVEngineState* autosave = config->engineState(QStringLiteral("kC_PREFERENCE_SAVE_AUTOSAVE"));
    RVEngineState* interval = config->engineState(QStringLiteral("kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL"));
    ASSERT_NE(autosave, nullptr);
    ASSERT_NE(interval, nullptr);
    EXPECT_TRUE(copies->timer().isActive());
    // Five minutes in the milliseconds a QTimer counts in: 300000.
    EXPECT_EQ(copies->timer().interval(), 5 * 60 * 1000);

    // Changing a state does not move the timer by itself; it reacts to this notification and to
    // the key it carries.
    const auto changed = [](const QString& key) {
        CNotificationCenter::Default().Post(QStringLiteral("kRVPreferenceUpdate"), nullptr,
                                            {{QStringLiteral("keyRVPreferenceUpdate"), key}});
    };
    interval->setObject(9);
    changed(QStringLiteral("kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL"));
    EXPECT_EQ(copies->timer().interval(), 9 * 60 * 1000);
    // Zero minutes would make the timer fire without pause, so the interval is held at 60000
    // milliseconds.
    interval->setObject(0);
    changed(QStringLiteral("kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL"));
    EXPECT_EQ(copies->timer().interval(), 60 * 1000) << "at least a minute";
    autosave->setObject(0);
    changed(QStringLiteral("kC_PREFERENCE_SAVE_AUTOSAVE"));
    EXPECT_FALSE(copies->timer().isActive());
    // Autosave is on again, but the notification names another key, so the timer has to stay
    // stopped.
    autosave->setObject(1);
    changed(QStringLiteral("kC_PREFERENCE_SAVE_CREATE_BAKFILE"));
    EXPECT_FALSE(copies->timer().isActive()) << "another preference leaves the timer alone";
    // Puts back the interval the test found, autosave being on again already.
    interval->setObject(5);
}

}  // namespace
