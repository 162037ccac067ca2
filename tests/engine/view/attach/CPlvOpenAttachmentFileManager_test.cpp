// Copies of attachments for the host to open: numbered folders, reuse, names from
// documents kept inside the attachment folder, edits noticed, and clean-up.
#include "engine/view/attach/CPlvOpenAttachmentFileManager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/shell/core/CPlvEngine.h"
#include "engine/view/attach/PlvAttachInstall.h"
#include "foundation/KwzPathVar.h"
#include "tests/engine/support/BinDataTestEnv.h"

namespace {

namespace fs = std::filesystem;

// Runs the manager of opened attachment copies against real files in a temporary folder. A write
// takes a sheet ID, a data GUID, a source file and a name, and answers the path of the copy, or
// null when refused. The manager keeps an entry for each copy, and lookup, edit detection and
// clean-up by sheet or as a whole work from there. The fixture supplies a book with one sheet, so
// that an edit of a copy has something to mark.
struct AttachmentTest : ::testing::Test {
    AttachmentTest()
    {
        env.engine.sheetContainer = &sheets;
        env.engine.bookContainer = &books;
        book = books.NewBook();
        sheet = book->NewSheet(&sheets);
        // Starts unmodified, so the marks found later come from the edit of a copy.
        book->SetModified(0, true);
        source = env.WriteFile("source.bin", "attached bytes");
    }
    // The sheet goes in the destructor's body, while the containers and the engine still exist.
    ~AttachmentTest() override { book->DeleteSheet(-1); }

    fs::path Folder() const { return env.folder.dir / "PloraVine1" / "Attachment"; }
    // Copies the same source each time, so the GUID alone tells one piece of data from another.
    // Where a refusal is expected, the answer must be tested as a pointer, since a string or path
    // cannot be built from null.
    const wchar_t* Write(uint32_t guid, const wchar_t* name, int32_t sheetID = -1)
    {
        return opener.WriteAttachmentFile(sheetID, TestGuid(guid), source.c_str(), name);
    }
    // Returns void because the ASSERT macros leave the function with a plain return.
    static void Touch(const wchar_t* path, const std::string& bytes, long nanoseconds)
    {
        // The times are read before the write, which would move them.
        struct stat status {};
        ASSERT_EQ(stat(fs::path(path).c_str(), &status), 0);
        // The temporary stream closes at the end of this statement, so the write is finished
        // before the time is set below.
        std::ofstream(fs::path(path), std::ios::binary | std::ios::trunc) << bytes;
        // The same second as before: only the fraction tells the edit apart.
        const timespec times[2] = {status.st_atim, {status.st_mtim.tv_sec, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, fs::path(path).c_str(), times, 0), 0);
    }

    // Declared before the containers, which take the engine's address, and therefore destroyed
    // after them.
    BinDataTestEnv env;
    CPlvSheetContainer sheets{&env.engine};
    CPlvBookContainer books{&env.engine};
    IPlvBook* book = nullptr;
    IPlvSheet* sheet = nullptr;
    std::wstring source;
    CPlvOpenAttachmentFileManager opener;
};

TEST_F(AttachmentTest, CopiesTakeTheLowestFreeNumberAndAreReused)
{
    const std::wstring first = Write(1, L"a.txt");
    const std::wstring second = Write(2, L"a.txt");
    EXPECT_EQ(fs::path(first), Folder() / "Temp0" / "a.txt");
    // A number counts as taken when its folder already holds a file of that name. Temp0 has an
    // a.txt, so the second copy goes to Temp1, while a different name could still use Temp0.
    EXPECT_EQ(fs::path(second), Folder() / "Temp1" / "a.txt");
    EXPECT_EQ(BinDataTestEnv::ReadFile(first), "attached bytes");
    // File and folder are open to the owner alone.
    EXPECT_EQ(fs::status(fs::path(first)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(Folder() / "Temp0").permissions(), fs::perms::owner_all);
    // The same data again, even under another name, answers its copy.
    EXPECT_EQ(Write(1, L"other.txt"), first);
    EXPECT_EQ(opener._GetFiles().size(), 2u);

    // Once the copy is gone the next opening writes a new one, and the path answered
    // for the data is the copy that exists.
    fs::remove(fs::path(first));
    EXPECT_EQ(Write(1, L"a.txt"), first);
    // The entry of the removed copy stays in the list, and the new copy adds a third.
    EXPECT_EQ(opener._GetFiles().size(), 3u);
    fs::remove(fs::path(first));
    Write(1, L"b.txt");
    wchar_t buffer[1024] = L"untouched";
    // By now GUID 1 has two entries for the a.txt that is gone and one for b.txt. The lookup must
    // pass over the first two.
    ASSERT_TRUE(opener.GetAttachmentFilePath(TestGuid(1), buffer, 1024));
    EXPECT_EQ(fs::path(buffer), Folder() / "Temp0" / "b.txt");
    // A path that does not fit is never cut.
    wchar_t small[8] = L"keep";
    EXPECT_FALSE(opener.GetAttachmentFilePath(TestGuid(1), small, 8));
    EXPECT_STREQ(small, L"keep");
    EXPECT_FALSE(opener.GetAttachmentFilePath(TestGuid(9), buffer, 1024));
}

TEST_F(AttachmentTest, AllNumbersTakenAnswersNull)
{
    // The bound is inclusive, so folders 0 to kMaxNumber all hold an x.txt.
    for (int n = 0; n <= CPlvOpenAttachmentFileManager::kMaxNumber; ++n) {
        fs::create_directories(Folder() / ("Temp" + std::to_string(n)));
        std::ofstream(Folder() / ("Temp" + std::to_string(n)) / "x.txt") << "taken";
    }
    EXPECT_EQ(Write(1, L"x.txt"), nullptr);
    EXPECT_TRUE(opener._GetFiles().empty());
}

TEST_F(AttachmentTest, NamesFromDocumentsStayInsideTheFolder)
{
    // What follows the last slash or backslash is taken as the name, and an empty name, "." or
    // ".." is refused. So "..\\..\\w" gives "w", while "dir/" leaves nothing and "a/.." leaves
    // "..".
    const struct {
        const wchar_t* name;
        const char* written;  // null: refused
    } cases[] = {
        {L"../x", "x"},  {L"a/b", "b"},    {L"..\\..\\w", "w"}, {L"/etc/passwd", "passwd"}, {L"", nullptr},
        {L".", nullptr}, {L"..", nullptr}, {L"dir/", nullptr},  {L"a/..", nullptr},
    };
    uint32_t guid = 1;
    for (const auto& c : cases) {
        // Each case has a GUID of its own, as a repeated one would be answered with the earlier
        // copy.
        const wchar_t* path = Write(guid++, c.name);
        if (c.written == nullptr) {
            EXPECT_EQ(path, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(path, nullptr) << c.name;
        EXPECT_EQ(fs::path(path), Folder() / "Temp0" / c.written) << c.name;
    }
    // Four of the nine names are accepted, and refused ones leave no entry.
    EXPECT_EQ(opener._GetFiles().size(), 4u);
    // Taken literally from the attachment folder, "../x" would have ended up here.
    EXPECT_FALSE(fs::exists(env.folder.dir / "PloraVine1" / "x"));

    // A numbered folder that is a link leading out of the attachment folder is refused.
    const fs::path outside = env.folder.dir / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, Folder() / "Temp1");
    // With y present in Temp0, the next number to try is the linked Temp1. The write then answers
    // null and does not go on to Temp2.
    std::ofstream(Folder() / "Temp0" / "y") << "taken";
    EXPECT_EQ(Write(50, L"y"), nullptr);
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(AttachmentTest, AnEditWithinTheSameSecondMarksSheetAndDataOnce)
{
    const uint32_t id = env.manager.AddEmbeddedFile(source.c_str(), 0);
    ASSERT_NE(id, 0u);
    _GUID guid{};
    ASSERT_TRUE(env.manager.GetInstInfo(id, &guid, nullptr));
    // The sheet's own ID and the GUID of the embedded data connect the copy to both, so that an
    // edit can be carried back to them.
    const wchar_t* copy =
        opener.WriteAttachmentFile(static_cast<int32_t>(sheet->GetSheetID()), guid, source.c_str(), L"doc.txt");
    ASSERT_NE(copy, nullptr);
    // Reads the four state bits afresh at each call.
    const auto state = [&] { return (env.manager.GetDataFlags(id) >> PLVBINDATA_FLAGS_STATE_SHIFT) & 0xF; };

    EXPECT_TRUE(opener.UpdateChangedFiles());
    EXPECT_EQ(sheet->IsModified(), 0);
    EXPECT_NE(state(), 4u);

    struct stat status {};
    ASSERT_EQ(stat(fs::path(copy).c_str(), &status), 0);
    // One nanosecond later, wrapping from 999999999 to 0, so the fraction differs from the old one
    // and stays in its valid range.
    Touch(copy, "edited bytes!", (status.st_mtim.tv_nsec + 1) % 1000000000);
    EXPECT_TRUE(opener.UpdateChangedFiles());
    EXPECT_EQ(sheet->IsModified(), 1);
    EXPECT_NE(book->IsModified(false), 0);
    EXPECT_EQ(state(), 4u);

    // With the mark cleared, a second check must leave it clear: the edit was already taken in,
    // and the copy has not changed since.
    sheet->SetModified(0);
    EXPECT_TRUE(opener.UpdateChangedFiles());
    EXPECT_EQ(sheet->IsModified(), 0);
    // An edit that empties the copy is not taken.
    Touch(copy, "", 5);
    EXPECT_TRUE(opener.UpdateChangedFiles());
    EXPECT_EQ(sheet->IsModified(), 0);
}

TEST_F(AttachmentTest, RemovalBySheetDeletesEveryCopyOfTheSheet)
{
    const fs::path a = Write(1, L"a.txt", 7);
    const fs::path b = Write(2, L"a.txt", 7);
    const fs::path c = Write(3, L"a.txt", 8);
    // The two copies of sheet 7 were written one after the other, so a removal that skipped the
    // entry following a deleted one would leave b behind.
    opener.RemoveSheetFiles(7);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    // The numbered folder goes as well, not just the file in it.
    EXPECT_FALSE(fs::exists(a.parent_path()));
    EXPECT_TRUE(fs::exists(c));
    ASSERT_EQ(opener._GetFiles().size(), 1u);
    EXPECT_EQ(opener._GetFiles().front().sheetID, 8);
}

TEST_F(AttachmentTest, DeleteAllRemovesLinksNotWhatTheyName)
{
    Write(1, L"a.txt");
    Write(2, L"a.txt");
    const fs::path outside = env.folder.dir / "keep.txt";
    std::ofstream(outside) << "keep";
    // Read-only, so that a permission change passed on through the link would show up in the last
    // check.
    fs::permissions(outside, fs::perms::owner_read);
    fs::create_symlink(outside, Folder() / "Temp1" / "link");
    opener.DeleteAllFiles();
    EXPECT_FALSE(fs::exists(Folder()));
    EXPECT_TRUE(opener._GetFiles().empty());
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(fs::status(outside).permissions(), fs::perms::owner_read);
}

TEST(AttachmentFolder, AFolderThatDoesNotFitRefusesEveryWrite)
{
    TempFolderVar folder;
    // The variable fits; with "PloraVine1/Attachment/" after it the folder does not.
    std::wstring longTemp = TempFolderVar::Wide(folder.dir) + L"/";
    // Pads the path to 1010 characters, which needs a temporary folder path shorter than that. The
    // 22 characters of "PloraVine1/Attachment/" bring it to 1032.
    longTemp.append(1010 - longTemp.size(), L'd');
    _IntSystemReleasePath();
    ASSERT_TRUE(_IntAddPathVar(L"Temp", longTemp.c_str()));
    CPlvOpenAttachmentFileManager opener;
    // An empty folder string stands for a folder that could not be formed.
    EXPECT_STREQ(opener._GetAttachmentFolder(), L"");
    // The source exists, so the null below comes from the folder and not from a missing file.
    std::ofstream(folder.dir / "s") << "s";
    EXPECT_EQ(opener.WriteAttachmentFile(1, TestGuid(1), TempFolderVar::Wide(folder.dir / "s").c_str(), L"a"), nullptr);
}

}  // namespace

namespace {

TEST(AttachmentInstall, AnEngineBuiltAfterTheInstallOwnsAManager)
{
    // Starts from empty procs, so a manager found below is owed to this install.
    PlvAttachmentManagerProcs::Scoped restore{PLVATTACHMENTMANAGERPROCS{}};
    PlvAttachInstall();
    // Built after the install, because the engine gets its manager through the procs installed by
    // then.
    CPlvEngine engine;
    // The cast gives null both for a missing manager and for one of another type, so this covers
    // the two cases.
    EXPECT_NE(dynamic_cast<CPlvOpenAttachmentFileManager*>(engine._GetOpenAttachmentFileManager()), nullptr);
}

}  // namespace
