/*
 * Checks the wide-character file layer in a real folder whose name is not ASCII, so paths below it
 * have to survive conversion to UTF-8. The tests build wide paths from the fixture's folder, call
 * the layer, and then look at the outcome through the standard library by narrow names. The path
 * variable list is shared by the whole process, so the fixture clears it around each test and
 * binds the folder as Temp. Temporary names depend on that binding, while most other calls get
 * full paths.
 */
#include "foundation/KwzFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/KwzConvert.h"
#include "foundation/KwzPathVar.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// A private folder with a non-ASCII name, bound as "${Temp}".
class KwzFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = temp_.Path() / "Grüße 東京";
        std::filesystem::create_directory(root_);
        folder_ = Wide(root_.string());
        // Has to come before the binding, because adding a name that is already bound is refused.
        _IntSystemReleasePath();
        ASSERT_TRUE(_IntAddPathVar(L"Temp", folder_.c_str()));
    }
    void TearDown() override { _IntSystemReleasePath(); }

    // The test's own side of the paths goes through UTF-8 by hand: the process runs in
    // the "C" locale, where the standard library cannot carry these names.
    static std::wstring Wide(const std::string& utf8)
    {
        wchar_t wide[1024] = {};
        _IntMultiByteToWideChar(0, KWZ_CP_UTF8, utf8.c_str(), -1, wide, 1024);
        return wide;
    }
    std::wstring Path(const std::wstring& name) const { return folder_ + L"/" + name; }
    // Builds the path from narrow UTF-8 bytes, so no locale conversion takes place. After a failed
    // conversion it still returns a path, made from whatever the zeroed buffer holds.
    std::filesystem::path Native(const std::wstring& name) const
    {
        char narrow[1024] = {};
        EXPECT_TRUE(KwzPathToMultiByte(Path(name).c_str(), narrow, sizeof narrow));
        return std::filesystem::path(narrow);
    }
    // The stream is a temporary that closes at the end of its statement, so the bytes are written
    // before the mode changes. That order allows modes such as 0444.
    void Write(const std::wstring& name, const std::string& bytes, std::filesystem::perms perms) const
    {
        std::ofstream(Native(name), std::ios::binary) << bytes;
        std::filesystem::permissions(Native(name), perms);
    }
    // A file that cannot be opened also reads as an empty string, so "" alone does not show that
    // the file exists.
    std::string Read(const std::wstring& name) const
    {
        std::ifstream in(Native(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::filesystem::perms Perms(const std::filesystem::path& path)
    {
        return std::filesystem::status(path).permissions();
    }

    PlvTempFolder temp_;
    std::filesystem::path root_;
    std::wstring folder_;
};

using std::filesystem::perms;

}  // namespace

TEST_F(KwzFileTest, HandlesOnANonAsciiPath)
{
    const std::wstring path = Path(L"Überschrift ☃.bin");
    KwzFileHandle handle =
        _IntCreateFile(path.c_str(), KWZ_GENERIC_READ | KWZ_GENERIC_WRITE, 0, nullptr, KWZ_CREATE_ALWAYS, 0);
    ASSERT_NE(handle, KWZ_INVALID_FILE_HANDLE);
    uint32_t moved = 0;
    ASSERT_TRUE(_IntWriteFile(&handle, "0123456789", 10, &moved));
    EXPECT_EQ(moved, 10u);
    EXPECT_EQ(_IntGetFileSize(&handle), 10);  // buffered bytes count
    // Origin 2 counts from the end, so 10 - 4 puts the position at 6. Success is 0, not the new
    // position.
    EXPECT_EQ(_IntFileSeek(&handle, -4, 2), 0);
    char buffer[8] = {};
    // Eight bytes are asked for and four are left: a short read succeeds, and the moved count
    // carries the real length.
    ASSERT_TRUE(_IntReadFile(&handle, buffer, 8, &moved));
    EXPECT_EQ(moved, 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_TRUE(_IntFileTruncate(&handle, 3));
    EXPECT_EQ(_IntGetFileSize(&handle), 3);
    // Closing sets the caller's handle to the invalid value, which is why a second close returns
    // false.
    EXPECT_TRUE(_IntFileClose(&handle));
    EXPECT_EQ(handle, KWZ_INVALID_FILE_HANDLE);
    EXPECT_FALSE(_IntFileClose(&handle));
    EXPECT_EQ(Read(L"Überschrift ☃.bin"), "012");
    EXPECT_TRUE(_IntIsFile(path.c_str()));
    EXPECT_EQ(_IntWaccess(path.c_str(), F_OK), 0);

    // Create always empties; open existing of a missing file fails; create new refuses an existing one.
    handle = _IntCreateFile(path.c_str(), KWZ_GENERIC_WRITE, 0, nullptr, KWZ_CREATE_ALWAYS, 0);
    ASSERT_NE(handle, KWZ_INVALID_FILE_HANDLE);
    _IntFileClose(&handle);
    EXPECT_EQ(Read(L"Überschrift ☃.bin"), "");
    EXPECT_EQ(_IntCreateFile(Path(L"missing").c_str(), KWZ_GENERIC_READ, 0, nullptr, KWZ_OPEN_EXISTING, 0),
              KWZ_INVALID_FILE_HANDLE);
    EXPECT_EQ(_IntCreateFile(path.c_str(), KWZ_GENERIC_WRITE, 0, nullptr, KWZ_CREATE_NEW, 0), KWZ_INVALID_FILE_HANDLE);
    EXPECT_EQ(_IntOpenFileMode(path.c_str(), 6), KWZ_INVALID_FILE_HANDLE);
}

// The link dangles, as target is never created. Creation has to fail on the link itself; following
// it would create target, which the last check rules out.
TEST_F(KwzFileTest, CreateNewNeverFollowsALink)
{
    std::filesystem::create_symlink(Native(L"target"), Native(L"link"));
    EXPECT_EQ(_IntCreateFile(Path(L"link").c_str(), KWZ_GENERIC_WRITE, 0, nullptr, KWZ_CREATE_NEW, 0),
              KWZ_INVALID_FILE_HANDLE);
    EXPECT_FALSE(std::filesystem::exists(Native(L"target")));
}

TEST_F(KwzFileTest, PathsThatDoNotConvertFailCleanly)
{
    // 0xD800 is half of a surrogate pair and has no UTF-8 form. The array spells out its own
    // terminator.
    const wchar_t lone[] = {L'/', L't', L'm', L'p', L'/', static_cast<wchar_t>(0xD800), L'\0'};
    EXPECT_EQ(_IntOpenFileMode(lone, 3), KWZ_INVALID_FILE_HANDLE);
    EXPECT_EQ(_IntWopen(lone, 0, 0), -1);
    EXPECT_EQ(errno, EILSEQ);
    const std::wstring tooLong = Path(std::wstring(600, L'ä'));  // 1200 bytes in UTF-8
    EXPECT_EQ(_IntWmkdir(tooLong.c_str()), -1);
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_EQ(_IntGetFileAttributes(nullptr), KWZ_INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(_IntIsFile(nullptr));
}

TEST_F(KwzFileTest, Attributes)
{
    Write(L"ro.txt", "x", perms::owner_read | perms::group_read | perms::others_read);
    std::filesystem::create_directory(Native(L"dir"));
    std::filesystem::permissions(Native(L"dir"), perms(0755));
    EXPECT_EQ(_IntGetFileAttributes(Path(L"none").c_str()), KWZ_INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(_IntGetFileAttributes(Path(L"ro.txt").c_str()), 0x81u);
    EXPECT_EQ(_IntGetFileAttributes(Path(L"dir").c_str()), 0x10u);
    EXPECT_TRUE(_IntIsDirectory(Path(L"dir").c_str()));
    EXPECT_FALSE(_IntIsFile(Path(L"dir").c_str()));

    // Nobody gains a right: a shared file locks and unlocks as it was, a private one
    // stays private.
    Write(L"rw.txt", "x", perms(0644));
    // Read-only takes away the owner's write bit, 0644 to 0444, and normal gives back only that
    // bit. With 0600, normal changes nothing and read-only leaves 0400.
    EXPECT_TRUE(_IntSetFileAttributes(Path(L"rw.txt").c_str(), KWZ_FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Perms(Native(L"rw.txt")), perms(0444));
    EXPECT_TRUE(_IntSetFileAttributes(Path(L"rw.txt").c_str(), KWZ_FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(Perms(Native(L"rw.txt")), perms(0644));
    Write(L"private.txt", "x", perms(0600));
    EXPECT_TRUE(_IntSetFileAttributes(Path(L"private.txt").c_str(), KWZ_FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(Perms(Native(L"private.txt")), perms(0600));
    EXPECT_TRUE(_IntSetFileAttributes(Path(L"private.txt").c_str(), KWZ_FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Perms(Native(L"private.txt")), perms(0400));
    EXPECT_FALSE(_IntSetFileAttributes(Path(L"rw.txt").c_str(), 0));
    EXPECT_FALSE(_IntSetFileAttributes(Path(L"none").c_str(), KWZ_FILE_ATTRIBUTE_NORMAL));
}

TEST_F(KwzFileTest, FoldersAndCurrentDirectory)
{
    EXPECT_TRUE(_IntCreateDirectory(Path(L"neu").c_str(), nullptr));
    EXPECT_FALSE(_IntCreateDirectory(Path(L"neu").c_str(), nullptr));
    EXPECT_EQ(_IntRemoveDirectory(Path(L"neu").c_str()), 0);
    EXPECT_FALSE(_IntIsDirectory(Path(L"neu").c_str()));

    // The current directory belongs to the whole process, so it is saved here and put back before
    // the test goes on.
    const std::filesystem::path saved = std::filesystem::current_path();
    ASSERT_EQ(_IntWchdir(folder_.c_str()), 0);
    wchar_t buffer[1024];
    // Two forms exist with the arguments swapped: this one returns the caller's buffer, the other
    // a truth value.
    ASSERT_EQ(_IntGetCurrentDirectory(buffer, 1024), buffer);
    EXPECT_EQ(std::wstring(buffer), folder_);
    wchar_t small[4];
    EXPECT_FALSE(_IntGetCurrentDirectory(4, small));
    std::filesystem::current_path(saved);

    wchar_t made[64] = {};
    // The new folder lies under /tmp and not under root_, so the test removes it itself.
    const int length = _IntMakeTempDirectory(64, made);
    ASSERT_GT(length, 0);
    EXPECT_TRUE(_IntIsDirectory(made));
    EXPECT_EQ(std::wstring(made).rfind(L"/tmp/", 0), 0u);
    _IntRemoveDirectory(made);
    EXPECT_FALSE(_IntIsDirectory(made));
}

TEST_F(KwzFileTest, CopiesTakeLengthAndPermissions)
{
    Write(L"src", "short", perms(0640));
    // Mode 0444 and 22 bytes must turn into 0640 and 5 bytes; leftover old bytes would show as a
    // longer text.
    Write(L"dst", "a much longer old text", perms(0444));  // read-only destination
    ASSERT_TRUE(_IntCopyFile(Path(L"dst").c_str(), Path(L"src").c_str()));
    EXPECT_EQ(Read(L"dst"), "short");
    EXPECT_EQ(Perms(Native(L"dst")), perms(0640));

    Write(L"empty", "", perms(0600));
    EXPECT_TRUE(_IntCopyFile(Path(L"empty copy").c_str(), Path(L"empty").c_str()));
    EXPECT_EQ(Read(L"empty copy"), "");
    EXPECT_FALSE(_IntCopyFile(Path(L"x").c_str(), Path(L"missing").c_str()));

    // 131149 bytes, which is two runs of 65536 and a remainder of 77, so the copy does not end on
    // a round block.
    const std::string big(0x10000 * 2 + 77, 'q');
    Write(L"big", big, perms(0600));
    ASSERT_TRUE(_IntCopyFileByHandle(Path(L"big copy").c_str(), Path(L"big").c_str()));
    EXPECT_EQ(Read(L"big copy"), big);
    ASSERT_TRUE(_IntCopyFile(Path(L"big copy 2").c_str(), Path(L"big").c_str()));
    EXPECT_EQ(Read(L"big copy 2"), big);
    EXPECT_FALSE(_IntCopyFileByHandle(Path(L"y").c_str(), Path(L"missing").c_str()));

    // A copy onto the file itself is refused instead of emptying it.
    EXPECT_FALSE(_IntCopyFile(Path(L"src").c_str(), Path(L"src").c_str()));
    EXPECT_EQ(Read(L"src"), "short");
}

TEST_F(KwzFileTest, NoFollowCopyLeavesALinksTargetAlone)
{
    Write(L"src", "payload", perms(0644));
    Write(L"victim", "keep", perms(0644));
    std::filesystem::create_symlink(Native(L"victim"), Native(L"copy"));
    // The last argument is the mode of the copy: 0400 is asked for although the source has 0644,
    // so the source's mode is not taken over.
    ASSERT_TRUE(_IntCopyFileNoFollow(Path(L"copy").c_str(), Path(L"src").c_str(), 0400));
    EXPECT_FALSE(std::filesystem::is_symlink(Native(L"copy")));
    EXPECT_EQ(Read(L"copy"), "payload");
    EXPECT_EQ(Perms(Native(L"copy")), perms(0400));
    EXPECT_EQ(Read(L"victim"), "keep");
    // A read-only copy is replaced whole, not written into.
    ASSERT_TRUE(_IntCopyFileNoFollow(Path(L"copy").c_str(), Path(L"victim").c_str(), 0600));
    EXPECT_EQ(Read(L"copy"), "keep");
    EXPECT_EQ(Perms(Native(L"copy")), perms(0600));
}

TEST_F(KwzFileTest, NoFollowCopyRefusesWhatIsNotARegularFile)
{
    // Opening a pipe for reading normally waits for a writer, and none comes here, so the copy has
    // to refuse it without blocking.
    ASSERT_EQ(mkfifo(Native(L"pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(Native(L"folder"));
    Write(L"old", "old", perms(0600));
    EXPECT_FALSE(_IntCopyFileNoFollow(Path(L"old").c_str(), Path(L"pipe").c_str(), 0600));
    EXPECT_FALSE(_IntCopyFileNoFollow(Path(L"x").c_str(), Path(L"folder").c_str(), 0600));
    EXPECT_FALSE(_IntCopyFileNoFollow(Path(L"x").c_str(), Path(L"missing").c_str(), 0600));
    // A refused source must leave an existing destination as it was and must not create a new one.
    EXPECT_EQ(Read(L"old"), "old");
    EXPECT_FALSE(std::filesystem::exists(Native(L"x")));
}

TEST_F(KwzFileTest, TemporaryNamesAreCreatedExclusively)
{
    wchar_t first[1024];
    wchar_t second[1024];
    // Number 0 asks for a fresh name. The relative folder is created below the Temp binding, and
    // the number behind the name is returned, with 0 meaning failure.
    const uint64_t a = _IntGetTempFileName(L"sub/dir/", L"tmp", 0, L"png", first);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(std::wstring(first).rfind(folder_ + L"/sub/dir/tmp", 0), 0u);
    EXPECT_TRUE(_IntIsFile(first));  // the name is taken on disk at once

    // Occupy the next counter value: the following call must step over it.
    const uint64_t occupied = a + (uint64_t{1} << 32);
    wchar_t blocker[1024];
    ASSERT_EQ(_IntGetTempFileName(L"sub/dir/", L"tmp", occupied, L"png", blocker), occupied);
    Write(std::wstring(blocker).substr(folder_.size() + 1), "keep", perms(0600));
    const uint64_t b = _IntGetTempFileName(L"sub/dir/", L"tmp", 0, L"png", second);
    ASSERT_NE(b, 0u);
    EXPECT_NE(std::wstring(first), std::wstring(second));
    EXPECT_NE(std::wstring(second), std::wstring(blocker));
    EXPECT_EQ(Read(std::wstring(blocker).substr(folder_.size() + 1)), "keep");

    // A number rebuilds the same name without touching the disk.
    wchar_t rebuilt[1024];
    EXPECT_EQ(_IntGetTempFileName(L"sub/dir/", L"tmp", b, L"png", rebuilt), b);
    EXPECT_EQ(std::wstring(rebuilt), std::wstring(second));
    // A null folder puts the name directly under the Temp binding. 0x1A becomes 0000001a, the zero
    // upper half adds 0000, and the call supplies the dot before the extension.
    EXPECT_EQ(_IntGetTempFileName(nullptr, L"tmp", 0x1A, L"png", rebuilt), 0x1Au);
    EXPECT_EQ(std::wstring(rebuilt), folder_ + L"/tmp0000001a0000.png");
    EXPECT_FALSE(_IntIsFile(rebuilt));
}

TEST_F(KwzFileTest, TemporaryNameFailsWhenTheFolderCannotBeMade)
{
    // A regular file stands where the folder would have to be, so no folder can be made and the
    // call returns 0.
    Write(L"plain", "", perms(0600));
    wchar_t name[1024];
    EXPECT_EQ(_IntGetTempFileName(L"plain/", L"x", 0, L"tmp", name), 0u);
}
