// The compound-storage form: the filler of record 16, the records of a run over a byte
// stream read back into a book, compound files saved and read back (in place, as
// copies, with backups, protected by a password), and failures that leave the
// document and the book as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/book/PlvPasswordPrompt.h"
#include "engine/files/CPlvDocumentLoad.h"
#include "engine/files/CPlvDocumentSave.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/PlvLoadString.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/cfb/PoleByteAccess.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/files/support/BookContent.h"
#include "tests/engine/files/support/CompoundFileStreams.h"
#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/engine/files/support/SheetTreeShape.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/support/PlvTempFolder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same here.
std::string FileText(const std::wstring& path)
{
    std::ifstream in{fs::path(path), std::ios::binary};
    return {std::istreambuf_iterator<char>(in), {}};
}

// The bytes a saver writes to a byte stream.
std::vector<uint8_t> SaveToBytes(CPlvBook* book, const wchar_t* options, uint32_t* written = nullptr)
{
    // The fixed filler seed makes repeated saves draw the same filler. The detached buffer is
    // copied into the vector first and then freed by hand, since after Detach it belongs to this
    // function.
    CKwzMemFile memory;
    memory.Create(KWZ_ACCESS_WRITE);
    CPlvDocumentSave saver(book);
    saver._SetFillerSeed(7);
    EXPECT_TRUE(saver.ProcessStream(&memory, options));
    if (written != nullptr)
        *written = saver._GetSheetsWritten();
    uint32_t size = 0;
    void* data = memory.Detach(&size);
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    std::free(data);
    return bytes;
}

bool LoadFromBytes(CPlvBook* book, const std::vector<uint8_t>& bytes)
{
    // malloc(0) may return null, so an empty stream still gets one byte of memory, while the size
    // passed on stays 0.
    void* data = std::malloc(bytes.empty() ? 1 : bytes.size());
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    CKwzMemFile memory(data, static_cast<uint32_t>(bytes.size()));
    memory.SetAccessMode(KWZ_ACCESS_READ);
    CPlvDocumentLoad loader(book);
    return loader.ProcessStream(&memory, L"");
}

// The tables are declared first so that they exist before the world and outlive it. The tests take
// their books from the world and never delete them.
struct CompoundFormTest : ::testing::Test {
    ParaShapeEnv tables;
    DocumentWorld world;
};

// The filler must depend on the seed alone: the same seed repeats the bytes, and even the next
// seed up changes them.
TEST(CompoundFiller, EqualSeedsGiveEqualBytes)
{
    uint8_t a[PLVDOC_FILLER_SIZE];
    uint8_t b[PLVDOC_FILLER_SIZE];
    uint8_t c[PLVDOC_FILLER_SIZE];
    PlvDocFiller(12345, a);
    PlvDocFiller(12345, b);
    PlvDocFiller(12346, c);
    EXPECT_EQ(std::memcmp(a, b, sizeof(a)), 0);
    EXPECT_NE(std::memcmp(a, c, sizeof(a)), 0);
    // Runs of one value never exceed 16 bytes unless two runs share a value.
    size_t distinct = 1;
    // Counts the runs of equal bytes by counting changes of value: 5 5 7 7 5 has two changes and
    // so three runs. If runs are at most 16 long, there must be at least a sixteenth as many runs
    // as bytes.
    for (size_t i = 1; i < PLVDOC_FILLER_SIZE; ++i)
        distinct += a[i] != a[i - 1] ? 1 : 0;
    EXPECT_GE(distinct, PLVDOC_FILLER_SIZE / 16);
}

// The book has three sheets, yet the stream form writes only the first, so both the saver's count
// and the book read back must say 1.
TEST_F(CompoundFormTest, AByteStreamCarriesTheFirstSheetAndReadsBack)
{
    CPlvBook* book = world.NewBook(3);
    AddTopics(book->_GetSheet(0), 5);
    uint32_t written = 0;
    const std::vector<uint8_t> bytes = SaveToBytes(book, L"compress:false", &written);
    EXPECT_EQ(written, 1u);
    ASSERT_GT(bytes.size(), 10u);

    // Record 16 leads: one sheet and the active index.
    void* data = std::malloc(bytes.size());
    std::memcpy(data, bytes.data(), bytes.size());
    CKwzMemFile memory(data, static_cast<uint32_t>(bytes.size()));
    memory.SetAccessMode(KWZ_ACCESS_READ);
    // The block reads the raw stream without the loader, so a fault that saver and loader share
    // would still show. The stream is saved uncompressed for that reason.
    CKwzDataBlock block;
    block.Attach(&memory, 1024);
    ASSERT_EQ(block.ReadRecord(PLVDOC_RECORD_BOOK), PLVDOC_RECORD_BOOK);
    // The fields are read in stored order, 16 bits for the sheet count and then 32 for the active
    // index. Both start at values the test rejects, so a read that fills nothing cannot pass.
    uint16_t sheets = 0;
    int32_t active = -1;
    block >> sheets >> active;
    EXPECT_EQ(sheets, 1u);
    EXPECT_EQ(active, 0);
    block.Close();

    CPlvBook* copy = world.NewBook(0);
    ASSERT_TRUE(LoadFromBytes(copy, bytes));
    ASSERT_EQ(copy->GetSheetCount(), 1u);
    EXPECT_EQ(TopicCount(copy->_GetSheet(0)), TopicCount(book->_GetSheet(0)));
    EXPECT_STREQ(copy->_GetSheet(0)->_GetTitle(), L"S1");
}

TEST_F(CompoundFormTest, CutStreamsFailTheLoadAndKeepACentralTopic)
{
    CPlvBook* book = world.NewBook(1);
    AddTopics(book->_GetSheet(0), 3);
    const std::vector<uint8_t> bytes = SaveToBytes(book, L"compress:false");
    // The cuts leave nothing, four bytes, half of the stream, and all but its last two bytes, so
    // the load breaks off before, near the start of, within and at the very end of the data.
    for (size_t cut : {size_t{0}, size_t{4}, bytes.size() / 2, bytes.size() - 2}) {
        CPlvBook* target = world.NewBook(0);
        EXPECT_FALSE(LoadFromBytes(target, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut))) << cut;
        // How many sheets a failed load leaves is not fixed here. Each one that is left must have
        // its central topic.
        for (uint32_t i = 0; i < target->GetSheetCount(); ++i)
            EXPECT_NE(target->_GetSheet(i)->_GetRootNerve()->_GetHeadNeuron(), nullptr) << cut;
    }
}

// Returns the saver's result instead of expecting success, because several tests need the save to
// fail.
bool SaveFile(CPlvBook* book, const std::wstring& path, const wchar_t* options)
{
    CPlvDocumentSave saver(book);
    saver._SetFillerSeed(7);
    return saver.Process(path.c_str(), options);
}

// The options go straight to the loader; the tests use them to load without a lock, read-only, or
// into a book that already has sheets.
bool LoadFile(CPlvBook* book, const std::wstring& path, const wchar_t* options = L"")
{
    CPlvDocumentLoad loader(book);
    return loader.Process(path.c_str(), options);
}

// Three sheets with different maps, the second active, and document properties.
CPlvBook* SampleBook(DocumentWorld& world)
{
    // The three maps differ in size and shape so that swapped or repeated sheets show up in a
    // comparison. With its central topic, sheet 1 counts 7 + 1 = 8 topics, a number the password
    // test relies on.
    CPlvBook* book = world.NewBook(3);
    AddTopics(book->_GetSheet(0), 2);
    AddTopics(book->_GetSheet(1), 7);
    CPlvRootNerve* root = book->_GetSheet(2)->_GetRootNerve();
    // The branch must be in the tree before it can take a child of its own. This gives sheet 2 a
    // second level below the centre, which a plain list of topics would not test.
    CPlvNeuron* branch = root->_CreateNeuron();
    EXPECT_TRUE(root->_GetTree()._Insert(root->_GetRootNerveCtx(), root->_GetHeadNeuron(), branch, 2));
    EXPECT_TRUE(root->_GetTree()._Insert(root->_GetRootNerveCtx(), branch, root->_CreateNeuron(), 2));
    // Sheet 1 is made active because an index of 0 could not be told from a default after a load.
    book->_GetSheet(1)->_SetActive();
    book->_GetDocSummaryInfo().SetSubject(L"Plans");
    book->_GetDocSummaryInfo().SetAuthor(L"Ana");
    book->_GetBookPrintInfo().m_pagesAcross = 3;
    return book;
}

TEST_F(CompoundFormTest, FileRoundTripKeepsTheBook)
{
    CPlvBook* book = SampleBook(world);
    const std::wstring path = world.Path("book.qdm");
    // The saver compresses by default and the loader does not: the header decides.
    ASSERT_TRUE(SaveFile(book, path, L""));
    EXPECT_EQ(book->IsModified(true), 0u);
    const auto streams = CompoundFileStreams(path);
    // The last name is split after \x05 because a hex escape takes in every hex digit that
    // follows, and the B of BookSummaryInformation is one. Joined together, the first character
    // would become \x5B.
    for (const wchar_t* name :
         {L"/DocumentCore", L"/BookData", L"/BookMain/Sheet0", L"/BookMain/Sheet1", L"/BookMain/Sheet2",
          L"/\x05"
          L"BookSummaryInformation"})
        EXPECT_EQ(streams.count(name), 1u) << std::string(name, name + std::wcslen(name));

    // The sheets' map masters name drawing record 1, which this engine's drawing table
    // does not hold: the save writes a default record for it, so the counts stay true
    // and the file reads.
    CPlvBook* read = world.NewBook(0);
    ASSERT_TRUE(LoadFile(read, path));
    EXPECT_EQ(TreeOutline(read), TreeOutline(book));
    EXPECT_EQ(read->_GetActiveSheetIndex(), 1u);
    EXPECT_STREQ(read->_GetDocSummaryInfo().GetSubject(), L"Plans");
    EXPECT_STREQ(read->_GetDocSummaryInfo().GetAuthor(), L"Ana");
    EXPECT_EQ(read->_GetDocSummaryInfo().GetRevision(), book->_GetDocSummaryInfo().GetRevision());
    EXPECT_EQ(read->_GetBookPrintInfo().m_pagesAcross, 3);

    // Saved again and read once more, the book stays the same.
    const std::wstring again = world.Path("again.qdm");
    // The second file is written from the book that was read, but compared with the first book, so
    // a loss in either round shows.
    ASSERT_TRUE(SaveFile(read, again, L""));
    CPlvBook* third = world.NewBook(0);
    ASSERT_TRUE(LoadFile(third, again));
    EXPECT_EQ(TreeOutline(third), TreeOutline(book));
    // The throw mode is global state, so a save or load that left it on would change how later
    // code reports its errors.
    EXPECT_FALSE(KwzGetThrowMode());
}

TEST_F(CompoundFormTest, ALockedLoadLivesInItsFileAndSavesBackInPlace)
{
    CPlvBook* book = SampleBook(world);
    const std::wstring path = world.Path("book.qdm");
    ASSERT_TRUE(SaveFile(book, path, L""));
    // The book's path is the document's, as an open leaves it.
    CPlvBook* read = world.NewBook(0);
    // LoadFile does not give the book its path in these tests, so each one that saves back in
    // place sets it by hand afterwards.
    ASSERT_TRUE(LoadFile(read, path));
    read->SetPathName(path.c_str());
    EXPECT_FALSE(read->_IsTempStorage());
    // Kept for a comparison after the save: the same storage object must still be in use, which
    // shows that the save wrote into the open file and did not swap it for another.
    POLE::StorageT<void>* held = read->_GetStorage()->_GetIStorage();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->writable());
    // PLV_BOOK_LOADING is the flag that tells the two loads apart: clear after this one, set after
    // the readonly:true load below.
    EXPECT_EQ(read->_GetBookFlags() & PLV_BOOK_LOADING, 0u);

    // Into its own storage: the file takes the change and reads back with it.
    AddTopics(read->_GetSheet(0), 4);
    ASSERT_TRUE(SaveFile(read, path, L""));
    EXPECT_EQ(read->_GetStorage()->_GetIStorage(), held);
    CPlvBook* third = world.NewBook(0);
    // This load runs while the other book still holds the file open, so the saved change must
    // already be readable from the file.
    ASSERT_TRUE(LoadFile(third, path, L"lock:false"));
    // The first book was not touched after its save and still counts 3 topics on this sheet, so
    // the file must now give 7.
    EXPECT_EQ(TopicCount(third->_GetSheet(0)), TopicCount(book->_GetSheet(0)) + 4);
    EXPECT_EQ(third->_GetStorage()->_GetIStorage(), nullptr) << "an unlocked load keeps no file open";

    // Opened read-only, the book is marked so and cannot be written back into.
    CPlvBook* readOnly = world.NewBook(0);
    ASSERT_TRUE(LoadFile(readOnly, path, L"readonly:true"));
    readOnly->SetPathName(path.c_str());
    EXPECT_NE(readOnly->_GetBookFlags() & PLV_BOOK_LOADING, 0u);
    const std::string before = FileText(path);
    AddTopics(readOnly->_GetSheet(1), 1);
    // The last error is global and keeps its key until it is replaced, so it is emptied first;
    // otherwise an older failure could satisfy the check.
    PlvLastErrorMesgID() = {};
    EXPECT_FALSE(SaveFile(readOnly, path, L""));
    EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_FILE_WRITE_ERROR");
    // A failed save must leave the book marked as modified, or the unsaved topic could be lost
    // without a question.
    EXPECT_NE(readOnly->IsModified(true), 0u);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
    EXPECT_TRUE(FileText(path) == before);
}

TEST_F(CompoundFormTest, BackupKeepsTheOldDocumentAndFailuresTouchNothing)
{
    CPlvBook* book = SampleBook(world);
    const std::wstring path = world.Path("book.qdm");
    const std::wstring backup = world.Path("book.bak");
    // Plain text stands in for the old document, which shows that the backup is a byte copy of
    // whatever was there and that the old file need not be a compound one.
    std::ofstream(fs::path(path), std::ios::binary) << "previous document";
    ASSERT_TRUE(SaveFile(book, path, L"backup"));
    EXPECT_EQ(FileText(backup), "previous document");
    EXPECT_EQ(CompoundFileStreams(path).count(L"/BookMain/Sheet2"), 1u);
    // book.### is the temporary target next to the document, and a save that succeeds must not
    // leave it behind.
    EXPECT_FALSE(fs::exists(fs::path(world.Path("book.###"))));

    std::ofstream(fs::path(backup), std::ios::binary) << "older backup";
    ASSERT_TRUE(SaveFile(book, path, L"fullsave"));
    EXPECT_FALSE(fs::exists(fs::path(backup))) << "a full save keeps no backup";

    // A temporary target that cannot be made fails the run before the document or its
    // backup is touched; so does a new document in a folder that is not there.
    const std::string saved = FileText(path);
    std::ofstream(fs::path(backup), std::ios::binary) << "older backup";
    // A folder takes the temporary file's name, so no file can be made there. The file inside
    // keeps a simple delete from clearing the folder out of the way.
    fs::create_directory(fs::path(world.Path("book.###")));
    std::ofstream(fs::path(world.Path("book.###/held")), std::ios::binary) << "in the way";
    // Both ways of saving go through the temporary target, so both must fail and leave document
    // and backup as they were, even fullsave, which removes the backup when it succeeds.
    for (const wchar_t* options : {L"backup", L"fullsave"}) {
        PlvLastErrorMesgID() = {};
        EXPECT_FALSE(SaveFile(book, path, options)) << options;
        EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_FILE_WRITE_ERROR");
        EXPECT_TRUE(FileText(path) == saved) << options;
        EXPECT_EQ(FileText(backup), "older backup") << options;
    }
    EXPECT_FALSE(SaveFile(book, world.Path("missing/fresh.qdm"), L""));
}

TEST_F(CompoundFormTest, EmbeddedFilesTravelInTheFile)
{
    const std::string bytes(6000, 'p');
    std::ofstream(world.folder.dir / "picture.png", std::ios::binary) << bytes;
    const uint32_t id = world.manager.AddEmbeddedFile(world.Path("picture.png").c_str(), 0);
    ASSERT_NE(id, 0u);
    CPlvBook* book = world.NewBook(1);
    // The book needs a parameter set before it can carry a payload, and the payload is then
    // attached to it as entry 1.
    ASSERT_TRUE(book->_CreateParameterSet());
    ASSERT_TRUE(CKwzParameterSet(book->GetParameterSet(), true).SetBinData(1, id, &world.manager));
    const std::wstring path = world.Path("book.qdm");
    ASSERT_TRUE(SaveFile(book, path, L""));
    // A save as a copy leaves the book's payload where it was.
    EXPECT_EQ(world.manager._GetData(id).storage, 1);

    // Gets the payload of entry 1 by way of its id and the file the manager names for it. A
    // missing id or file gives an empty string, so the comparison fails without an invalid id
    // reaching GetFile.
    const auto payload = [this](CPlvBook* read) {
        const uint32_t taken = CKwzParameterSet(read->GetParameterSet(), true).GetBinData(1);
        wchar_t file[KWZ_EXPANDED_PATH_SIZE] = {};
        return taken != 0 && world.manager.GetFile(taken, file) ? BinDataTestEnv::ReadFile(file) : std::string();
    };
    CPlvBook* copy = world.NewBook(0);
    ASSERT_TRUE(LoadFile(copy, path, L"lock:false"));
    EXPECT_TRUE(payload(copy) == bytes);

    // A locked load keeps the payload in the file; saved back in place, the file keeps it.
    CPlvBook* read = world.NewBook(0);
    ASSERT_TRUE(LoadFile(read, path));
    read->SetPathName(path.c_str());
    AddTopics(read->_GetSheet(0), 1);
    ASSERT_TRUE(SaveFile(read, path, L""));
    // Checked twice after the save in place: here through the book that is still open, then
    // through a fresh load, so neither the open book nor the file may lose the payload.
    EXPECT_TRUE(payload(read) == bytes);
    CPlvBook* again = world.NewBook(0);
    ASSERT_TRUE(LoadFile(again, path, L"lock:false"));
    EXPECT_TRUE(payload(again) == bytes);

    // A save into a file opened read-only fails and leaves the book's payloads readable:
    // the one it never read from the file, and one added since, which the save could
    // not write into the file.
    CPlvBook* readOnly = world.NewBook(0);
    ASSERT_TRUE(LoadFile(readOnly, path, L"readonly:true"));
    readOnly->SetPathName(path.c_str());
    std::ofstream(world.folder.dir / "added.png", std::ios::binary) << "added bytes";
    const uint32_t added = world.manager.AddEmbeddedFile(world.Path("added.png").c_str(), 0);
    ASSERT_TRUE(CKwzParameterSet(readOnly->GetParameterSet(), true).SetBinData(2, added, &world.manager));
    // Released only after the parameter set has taken the payload. The checks at the end show that
    // it stays readable without this hold.
    world.manager.ReleaseData(added);
    EXPECT_FALSE(SaveFile(readOnly, path, L""));
    // Entry 1 is read here for the first time from this book, after the failed save, so the link
    // to its place in the file must have survived the failure.
    EXPECT_TRUE(payload(readOnly) == bytes);
    // The id is asked of the parameter set again rather than taken from added, so the check
    // follows what the book itself refers to after the failure.
    const uint32_t second = CKwzParameterSet(readOnly->GetParameterSet(), true).GetBinData(2);
    wchar_t file[KWZ_EXPANDED_PATH_SIZE] = {};
    ASSERT_TRUE(world.manager.GetFile(second, file));
    EXPECT_EQ(BinDataTestEnv::ReadFile(file), "added bytes");
}

// The prompt of the password tests: counts its questions and gives the answer set.
struct PromptAnswer {
    // The prompt is a plain function with no context argument, so its counter and answer are
    // static. They carry over between cases and must be set again before each load.
    static inline int asked = 0;
    static inline const wchar_t* answer = nullptr;

    static bool Ask(const wchar_t*, wchar_t* password, uint32_t capacity)
    {
        // Counted before the answer is looked at, so a refusal is also a question asked.
        ++asked;
        if (answer == nullptr)
            return false;
        std::wcsncpy(password, answer, capacity);
        return true;
    }
};

// Searching in a std::string lets the needle contain zero bytes, which the wide forms of the
// password need.
bool Holds(const std::string& bytes, const std::string& needle)
{
    return bytes.find(needle) != std::string::npos;
}

TEST_F(CompoundFormTest, ProtectedBooksAskForTheirPassword)
{
    CPlvBook* book = SampleBook(world);
    book->SetPassword(L"secret");
    const std::wstring path = world.Path("locked.qdm");
    ASSERT_TRUE(SaveFile(book, path, L""));
    PLVDOCHEADER header{};
    // If the stream is absent, the lookup gives an empty vector, and the size check then stops the
    // test before the copy reads past its end.
    const std::vector<uint8_t> core = CompoundFileStreams(path)[L"/DocumentCore"];
    ASSERT_EQ(core.size(), sizeof(header));
    std::memcpy(&header, core.data(), sizeof(header));
    // Compared as a whole, so a further flag would fail the test too. No option asks for
    // compression here; it is the saver's default.
    EXPECT_EQ(header.flags, PLVDOC_HEADER_ENCRYPTED | PLVDOC_HEADER_COMPRESSED);
    // The password itself is never written, in any character width.
    const std::string file = FileText(path);
    EXPECT_FALSE(Holds(file, "secret"));
    // The length is given because a plain literal would end at the first zero. Six letters with
    // five single zeros between them make 11 bytes, and with five groups of three zeros 21.
    EXPECT_FALSE(Holds(file, std::string("s\0e\0c\0r\0e\0t", 11)));
    EXPECT_FALSE(Holds(file, std::string("s\0\0\0e\0\0\0c\0\0\0r\0\0\0e\0\0\0t", 21)));

    // Where the answer is null but the load succeeds, a question would have been refused, so the
    // load must manage without one. For a plain load the book's own password has to fit the file.
    // For fitinsheet a protected book is enough: "mine" is not the file's password, yet nothing is
    // asked. An inserted file never changes the book's password, while a plain load leaves the
    // book with the file's.
    const struct {
        const char* name;
        const wchar_t* options;
        bool prompt;
        const wchar_t* answer;
        const wchar_t* bookPassword;  // the reading book's before the load
        bool loads;
        int asked;
        const wchar_t* after;  // the reading book's password after the load
    } cases[] = {
        {"nobody to ask", L"", false, nullptr, L"", false, 0, L""},
        {"told not to ask", L"suspendpassword", true, L"secret", L"", false, 0, L""},
        {"refused", L"", true, nullptr, L"", false, 1, L""},
        {"given", L"", true, L"secret", L"", true, 1, L"secret"},
        {"known already", L"", true, nullptr, L"secret", true, 0, L"secret"},
        {"inserted into a protected book", L"fitinsheet", true, nullptr, L"mine", true, 0, L"mine"},
        {"inserted into an open book", L"fitinsheet", true, L"secret", L"", true, 1, L""},
    };
    for (const auto& c : cases) {
        PromptAnswer::asked = 0;
        PromptAnswer::answer = c.answer;
        // The prompt is installed for one pass of the loop only, and a null one stands for a host
        // that cannot ask.
        PlvPasswordPrompt::Scoped prompt(c.prompt ? &PromptAnswer::Ask : nullptr);
        CPlvBook* read = world.NewBook(1);
        read->SetPassword(c.bookPassword);
        PlvLastErrorMesgID() = {};
        EXPECT_EQ(LoadFile(read, path, c.options), c.loads) << c.name;
        EXPECT_EQ(PromptAnswer::asked, c.asked) << c.name;
        EXPECT_STREQ(read->GetPassword(), c.after) << c.name;
        if (!c.loads) {
            // The key stays empty so that a refused password can be told from a damaged file,
            // which sets a read error.
            EXPECT_EQ(PlvLastErrorMesgID().key, "") << c.name << ": a refused password says nothing";
        } else {
            // The sample's middle sheet is second from the end whether or not the book's own sheet
            // stands before it: index 1 of 3 or index 2 of 4. Its 7 added topics and the central
            // one make 8.
            EXPECT_EQ(TopicCount(read->_GetSheet(read->GetSheetCount() - 2)), 8u) << c.name;
        }
    }
}

TEST_F(CompoundFormTest, DamagedFilesFailCleanlyAndKeepWhatTheBookHeld)
{
    const std::wstring path = world.Path("book.qdm");
    ASSERT_TRUE(SaveFile(SampleBook(world), path, L""));
    const std::string whole = FileText(path);
    const auto bytes = std::vector<uint8_t>(whole.begin(), whole.end());
    const auto u32 = [&bytes](size_t at) { return POLE::readU32(bytes.data() + at); };
    // The compound file header stores the first directory sector at 0x30 and the first sector of
    // the small-block table at 0x3C.
    const size_t dirStart = u32(0x30);
    // Sectors are 512 bytes here and the header fills the space of one, so sector n begins at (n +
    // 1) * 512; sector 2, for example, begins at 1536.
    const size_t sbat = (u32(0x3C) + 1) * 512;
    // Each case damages its own copy of the good file, so no case sees the harm done by another.
    const auto damaged = [&bytes](const std::function<void(std::vector<uint8_t>&)>& damage) {
        std::vector<uint8_t> copy = bytes;
        damage(copy);
        return copy;
    };
    // One sector of the table holds 128 links of 4 bytes. Only links to real blocks are changed;
    // the markers for a chain's end (0xFFFFFFFE) and for a free block (0xFFFFFFFF) lie above the
    // limit and stay.
    const auto eachSmallLink = [sbat](std::vector<uint8_t>& b, const std::function<uint32_t(uint32_t)>& to) {
        for (uint32_t k = 0; k < 128; ++k)
            if (POLE::readU32(b.data() + sbat + k * 4) < 0xFFFFFFF0u)
                CfbTestFile::patchU32(b, sbat + k * 4, to(k));
    };
    // A cut at 300 bytes falls inside the 512-byte header, and one 100 bytes before the end leaves
    // the last sector short. A link to its own block makes a chain endless, while an end marker in
    // every link stops each chain after one block. For the directory, the entry of its first
    // sector is made to point to itself, in the allocation table that follows the header.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"cut in the header", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 300)},
        {"cut in the streams", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
        {"cut at the last sector", std::vector<uint8_t>(bytes.begin(), bytes.end() - 100)},
        {"small-block chains loop", damaged([&](auto& b) { eachSmallLink(b, [](uint32_t k) { return k; }); })},
        {"small-block chains end early",
         damaged([&](auto& b) { eachSmallLink(b, [](uint32_t) { return 0xFFFFFFFEu; }); })},
        {"directory chain loops", damaged([&](auto& b) { CfbTestFile::patchU32(b, 512 + dirStart * 4, dirStart); })},
        {"sheet storage renamed", damaged([](auto& b) {
             // Directory names are stored with two bytes a letter, so the eight letters of
             // BookMain span 15 bytes without the last zero. Byte 14 is the final n; changing it
             // keeps the name's length, so only the lookup by name fails.
             const std::string name("B\0o\0o\0k\0M\0a\0i\0n", 15);
             const auto at = std::search(b.begin(), b.end(), name.begin(), name.end());
             ASSERT_NE(at, b.end());
             at[14] = 'm';
         })},
    };
    for (const auto& c : cases) {
        const std::wstring broken = world.Path("broken.qdm");
        PlvWriteFile(fs::path(broken), c.file);
        // The target already holds a sheet with topics, and fitinsheet adds to it, so a failed
        // load has something of the book's own to spoil.
        CPlvBook* target = world.NewBook(1);
        AddTopics(target->_GetSheet(0), 2);
        PlvLastErrorMesgID() = {};
        EXPECT_FALSE(LoadFile(target, broken, L"fitinsheet")) << c.name;
        EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_FILE_READ_ERROR") << c.name;
        EXPECT_STREQ(target->_GetSheet(0)->_GetTitle(), L"S1") << c.name;
        // Two added topics and the central one; none may be lost, and none may come in from the
        // broken file.
        EXPECT_EQ(TopicCount(target->_GetSheet(0)), 3u) << c.name;
        // Sheets read before the failure may remain, and each of them must still have a central
        // topic.
        for (uint32_t i = 0; i < target->GetSheetCount(); ++i)
            EXPECT_NE(target->_GetSheet(i)->_GetRootNerve()->_GetHeadNeuron(), nullptr) << c.name;
        EXPECT_FALSE(KwzGetThrowMode());
    }
}

TEST_F(CompoundFormTest, CompoundFilesWithoutSheetsFailToLoad)
{
    // Signature and version are valid and the flags are zero, so the header gives no cause to
    // reject the file or to ask for a password. What the file lacks is the book data and the
    // sheets.
    PLVDOCHEADER header{};
    std::memcpy(header.signature, PLVDOC_SIGNATURE, sizeof(header.signature));
    header.version = PLVDOC_FORMAT_VERSION;
    CfbTestFile cfb;
    const auto* raw = reinterpret_cast<const uint8_t*>(&header);
    cfb.addStream(L"DocumentCore", std::vector<uint8_t>(raw, raw + sizeof(header)));
    const std::wstring path = world.Path("old.qdm");
    PlvWriteFile(fs::path(path), cfb.build());
    CPlvBook* book = world.NewBook(1);
    CPlvDocumentLoad loader(book);
    PlvLastErrorMesgID() = {};
    EXPECT_FALSE(loader.Process(path.c_str(), L""));
    EXPECT_EQ(PlvLastErrorMesgID().key, "ENGINE_IDS_FILE_READ_ERROR");
    // The book keeps the one sheet it had before the load.
    EXPECT_EQ(book->GetSheetCount(), 1u);
}

}  // namespace
