// A document's sheets on the real engine: every operation leaves the document's records in
// the book's order, a refusal changes neither; foreign files, relative paths and locking.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvFastCall.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

std::vector<uint32_t> RecordIDs(const RVDocument& document)
{
    std::vector<uint32_t> ids;
    for (const auto& sheet : document.sheets())
        ids.push_back(sheet->identifier());
    return ids;
}

// The sheet's topics in tree order, each as its level and title.
std::vector<std::wstring> Topics(const RVDocument& document, uint32_t sheetID)
{
    std::vector<std::wstring> topics;
    IPlvBook* book = PlvGetEngineInline()->_GetBookContainer()->GetBook(document.bookID());
    IPlvSheet* sheet = book != nullptr ? book->GetSheet(sheetID) : nullptr;
    // An empty list stands for a missing book, sheet or marker as well, so a comparison with
    // expected topics fails instead of reading through a null pointer.
    if (sheet == nullptr || sheet->GetMarker() == nullptr)
        return topics;
    CPlvRootNerve* map = sheet->GetMarker()->_GetRootNerve();
    // Level and title are joined by a space, so Roads below the central topic becomes "1 Roads"
    // and a flat list is enough to compare the nesting.
    for (CPlvNeuron* topic = map->_GetHeadNeuron(); topic != nullptr; topic = map->_GetNextNeuron(topic, 0, true))
        topics.push_back(std::to_wstring(topic->_GetLevel()) + L" " + AppWorld::TopicTitle(topic));
    return topics;
}

class RVDocumentSheetsTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test's body from running on a world that did not start.
    void SetUp() override { ASSERT_TRUE(world.started); }

    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value. A
    // failed open therefore returns null, and the caller has to assert the pointer before it uses
    // it.
    RVDocument* Open(const QString& name, const QStringList& titles)
    {
        const QString path = world.PathOf(name);
        EXPECT_TRUE(AppWorld::MakeBook(path, titles));
        QString error;
        RVDocument* document = world.controller->openDocumentURL(path, error);
        EXPECT_NE(document, nullptr) << error.toStdString();
        return document;
    }

    AppWorld world;
};

TEST_F(RVDocumentSheetsTest, EachOperationKeepsTheRecordsInTheBooksOrder)
{
    RVDocument* document = Open(QStringLiteral("three.qdm"), {"One", "Two", "Three"});
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->sheets().size(), 3u);
    const uint32_t book = document->bookID();

    // An empty second argument means no file to start the sheet from. The sheet is appended: index
    // 3 after the three at 0 to 2.
    const std::shared_ptr<RVSheet> added = document->newSheet(QStringLiteral("Four ü"), QString());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(document->indexFromSheet(added.get()), 3);
    EXPECT_EQ(AppWorld::SheetTitle(book, added->identifier()), QStringLiteral("Four ü"));
    EXPECT_EQ(RecordIDs(*document), AppWorld::SheetIDs(book));

    // The number is the place the copy takes: One, Two, Three, Four becomes One, the copy, Two,
    // Three, Four.
    const std::shared_ptr<RVSheet> copy = document->copyFromSheet(document->sheets()[1].get(), 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->title().startsWith(QStringLiteral("Two"))) << copy->title().toStdString();
    EXPECT_EQ(copy->title(), AppWorld::SheetTitle(book, copy->identifier())) << "the book's title for it";
    EXPECT_EQ(copy->book(), document);
    EXPECT_EQ(document->indexFromSheet(copy.get()), 1);
    EXPECT_EQ(RecordIDs(*document), AppWorld::SheetIDs(book));

    // This shared pointer keeps the record alive after deleteSheet has dropped it from the list,
    // so its index can still be asked for and is -1.
    const std::shared_ptr<RVSheet> first = document->sheets()[0];
    // The target is the index the sheet has afterwards: One goes from 0 to 3 and the list reads
    // copy, Two, Three, One, Four.
    EXPECT_TRUE(document->moveSheet(first.get(), 3));
    EXPECT_EQ(document->indexFromSheet(first.get()), 3);
    EXPECT_EQ(RecordIDs(*document), AppWorld::SheetIDs(book));

    EXPECT_TRUE(document->deleteSheet(first.get()));
    EXPECT_EQ(document->indexFromSheet(first.get()), -1);
    EXPECT_EQ(document->sheets().size(), 4u);
    EXPECT_EQ(RecordIDs(*document), AppWorld::SheetIDs(book));
}

TEST_F(RVDocumentSheetsTest, ASheetCopiedFromAnotherDocumentLeavesThatOneAsItWas)
{
    RVDocument* source = Open(QStringLiteral("source.qdm"), {"One", "Elsewhere"});
    RVDocument* target = Open(QStringLiteral("target.qdm"), {"Only"});
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    const std::vector<uint32_t> sourceBefore = AppWorld::SheetIDs(source->bookID());

    // The sheet record belongs to another document, so the copy crosses from one book to the
    // other; at index 0 it goes ahead of the target's own sheet.
    const std::shared_ptr<RVSheet> copy = target->copyFromSheet(source->sheets()[1].get(), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->title(), QStringLiteral("Elsewhere"));
    EXPECT_EQ(AppWorld::SheetTitle(target->bookID(), copy->identifier()), QStringLiteral("Elsewhere"));
    EXPECT_EQ(RecordIDs(*target), AppWorld::SheetIDs(target->bookID()));
    EXPECT_EQ(target->sheets().front(), copy);
    EXPECT_EQ(AppWorld::SheetIDs(source->bookID()), sourceBefore);
    EXPECT_EQ(RecordIDs(*source), sourceBefore);
}

// The book refuses a move past its sheets without saying so; the engine may refuse any
// move. Either way the window and the book must keep one order.
TEST_F(RVDocumentSheetsTest, ARefusedOperationChangesNeitherTheRecordsNorTheBook)
{
    RVDocument* document = Open(QStringLiteral("refuse.qdm"), {"One", "Two"});
    RVDocument* other = Open(QStringLiteral("other.qdm"), {"Other"});
    ASSERT_NE(document, nullptr);
    ASSERT_NE(other, nullptr);
    const std::vector<uint32_t> before = RecordIDs(*document);
    const RVSheet* first = document->sheets()[0].get();
    const RVSheet* foreign = other->sheets()[0].get();

    // Two sheets can stand at 0 and 1, so 2 is the first index out of range for a move.
    EXPECT_FALSE(document->moveSheet(first, 2)) << "past the last sheet";
    EXPECT_FALSE(document->moveSheet(first, -1));
    EXPECT_FALSE(document->moveSheet(foreign, 0)) << "a sheet of another document";
    EXPECT_FALSE(document->deleteSheet(foreign));
    EXPECT_EQ(document->copyFromSheet(first, 3), nullptr);
    EXPECT_EQ(document->newSheet(QStringLiteral("Nowhere"), world.PathOf(QStringLiteral("missing.qdmt"))), nullptr);
    {
        // The portal refuses while it lives and is gone at the end of the block, before the lists
        // are compared. Moving to 1 and deleting the document's own sheet are otherwise valid, so
        // the refusal can come from the engine alone.
        RecordingPortal refusing;
        refusing.fastAnswers[PLVFAST_MOVE_SHEET] = 0x80004005;
        refusing.fastAnswers[PLVFAST_DELETE_SHEET] = 0x80004005;
        EXPECT_FALSE(document->moveSheet(first, 1)) << "the engine refused";
        EXPECT_FALSE(document->deleteSheet(first));
    }
    EXPECT_EQ(RecordIDs(*document), before);
    EXPECT_EQ(AppWorld::SheetIDs(document->bookID()), before);
}

// A new map is what a person can start typing over: a titled sheet with a titled central
// topic, which its tab and the map show.
TEST_F(RVDocumentSheetsTest, ANewMapHasATitledSheetAndCentralTopic)
{
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->sheets().size(), 1u);
    EXPECT_FALSE(document->sheets()[0]->title().isEmpty());
    const std::vector<std::wstring> topics = Topics(*document, document->sheets()[0]->identifier());
    ASSERT_EQ(topics.size(), 1u);
    // A central topic without a title would read "0 ": its level, the space and nothing after it.
    EXPECT_NE(topics[0], L"0 ") << "the central topic has a title";
}

TEST_F(RVDocumentSheetsTest, AForeignFileOpensAsAnUntitledChangedDocument)
{
    const QString path = world.PathOf(QStringLiteral("plan.mm"));
    ASSERT_TRUE(QFile::copy(
        AppWorld::TestPlaces().appFolder + QStringLiteral("/tests/filters/freemind/fixtures/tree.mm"), path));

    QString error;
    RVDocument* imported = world.controller->openDocumentURL(path, error);
    ASSERT_NE(imported, nullptr) << error.toStdString() << world.dialogs.errors.join("|").toStdString();
    EXPECT_TRUE(imported->isNewDocument()) << "its first save asks for a map file of its own";
    EXPECT_TRUE(imported->isDocumentEdited());
    EXPECT_TRUE(imported->title().startsWith(QStringLiteral("Untitled")));
    EXPECT_FALSE(imported->sheets().empty());
    // The imported document is not tied to the foreign file, so looking up that path finds
    // nothing.
    EXPECT_EQ(world.controller->documentFromPath(path), nullptr);

    const QString broken = world.PathOf(QStringLiteral("broken.mmap"));
    QFile garbage(broken);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a map at all");
    garbage.close();
    const size_t open = world.controller->documents().size();
    EXPECT_EQ(world.controller->openDocumentURL(broken, error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("broken.mmap"))) << error.toStdString();
    EXPECT_EQ(world.controller->documents().size(), open);
}

TEST_F(RVDocumentSheetsTest, AnIndentedTextFileOpensAsATreeOfTopics)
{
    const QString path = world.PathOf(QStringLiteral("outline.txt"));
    QFile outline(path);
    ASSERT_TRUE(outline.open(QIODevice::WriteOnly));
    // The literal is split because a hex escape takes in every hex digit that follows, and the a
    // and d of "ad" are such digits. The two escaped bytes are ö in UTF-8. The number of leading
    // tabs gives a topic's level.
    outline.write(
        "Plan\n\tRoads\n\t\tNorth r\xc3\xb6"
        "ad\n\tBridges\n");
    outline.close();

    QString error;
    const size_t open = world.controller->documents().size();
    // One Escape is queued, and the first open uses it up. The second open therefore shows its
    // import window without a cancel, which makes two windows in all.
    world.dialogs.windowKeys = {Qt::Key_Escape};
    EXPECT_EQ(world.controller->openDocumentURL(path, error), nullptr) << "the import window was cancelled";
    EXPECT_EQ(world.controller->documents().size(), open);

    RVDocument* imported = world.controller->openDocumentURL(path, error);
    ASSERT_NE(imported, nullptr) << error.toStdString() << world.dialogs.errors.join("|").toStdString();
    EXPECT_EQ(world.dialogs.windows.size(), 2);
    EXPECT_TRUE(imported->isNewDocument());
    EXPECT_TRUE(imported->isDocumentEdited());
    ASSERT_EQ(imported->sheets().size(), 1u);
    const std::vector<std::wstring> expected = {L"0 Plan", L"1 Roads", L"2 North r\u00f6ad", L"1 Bridges"};
    EXPECT_EQ(Topics(*imported, imported->sheets().front()->identifier()), expected);
}

TEST_F(RVDocumentSheetsTest, RelativePathsResolveAgainstTheDocumentsFolder)
{
    RVDocument* document = Open(QStringLiteral("links.qdm"), {"Only"});
    ASSERT_NE(document, nullptr);
    const QString folder = QFileInfo(document->fileURL()).absolutePath();
    const struct {
        QString given;
        QString expected;
    } cases[] = {
        {QStringLiteral("./images/a.png"), folder + QStringLiteral("/images/a.png")},
        {QStringLiteral(".\\images\\b.png"), folder + QStringLiteral("/images/b.png")},
        {QStringLiteral("../up.txt"), QFileInfo(folder).absolutePath() + QStringLiteral("/up.txt")},
        {QStringLiteral("/elsewhere/c.png"), QStringLiteral("/elsewhere/c.png")},
        {QStringLiteral("images/d.png"), QStringLiteral("images/d.png")},
        {QString(), QString()},
    };
    for (const auto& row : cases)
        EXPECT_EQ(document->relativePathToAbsPath(row.given), row.expected) << row.given.toStdString();

    RVDocument* untitled = world.controller->newDocument();
    ASSERT_NE(untitled, nullptr);
    // An untitled document has no folder to resolve against, so the path is returned as given.
    EXPECT_EQ(untitled->relativePathToAbsPath(QStringLiteral("./a.png")), QStringLiteral("./a.png"));
}

TEST_F(RVDocumentSheetsTest, ALockedDocumentRefusesItsSaveAndKeepsItsFile)
{
    RVDocument* document = Open(QStringLiteral("locked.qdm"), {"Only"});
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->isLockDocument());
    // Read in a lambda so that the file is closed again before the lock and the save.
    const QByteArray bytes = [&] {
        QFile file(document->fileURL());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    ASSERT_TRUE(document->lockDocument());
    EXPECT_TRUE(document->isLockDocument());
    // Marks the document as changed; without a change, a save with nothing to write might look the
    // same as a refused one.
    document->updateChangeCount();
    QString error;
    EXPECT_FALSE(document->saveDocument(error));
    EXPECT_TRUE(error.contains(QStringLiteral("read-only"))) << error.toStdString();
    QFile file(document->fileURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);

    RVDocument* untitled = world.controller->newDocument();
    ASSERT_NE(untitled, nullptr);
    EXPECT_FALSE(untitled->isLockDocument());
    EXPECT_FALSE(untitled->lockDocument());
}

TEST_F(RVDocumentSheetsTest, SaveAllSavesEachChangedDocumentAndAsksForAnUntitledOnesFile)
{
    RVDocument* saved = Open(QStringLiteral("saved.qdm"), {"One"});
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->newSheet(QStringLiteral("Two"), QString()), nullptr);
    RVDocument* untitled = world.controller->newDocument();
    ASSERT_NE(untitled, nullptr);
    untitled->updateChangeCount();
    EXPECT_TRUE(world.controller->hasEditedDocuments());

    // No queued path means that the save panel is cancelled.
    world.dialogs.paths.clear();
    // False stands for at least one document left unsaved, not for nothing saved: the one with a
    // file is already written.
    EXPECT_FALSE(world.controller->saveAllDocuments()) << "the untitled one's panel was cancelled";
    EXPECT_FALSE(saved->isDocumentEdited()) << "the others are saved all the same";

    const QString target = world.PathOf(QStringLiteral("named.qdm"));
    world.dialogs.paths = {target};
    EXPECT_TRUE(world.controller->saveAllDocuments());
    EXPECT_EQ(untitled->fileURL(), QFileInfo(target).absoluteFilePath());
    EXPECT_FALSE(world.controller->hasEditedDocuments());
}

}  // namespace
