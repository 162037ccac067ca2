/*
 * Checks how a path is cut into drive, folder, name and extension and joined again, first through
 * free functions and then through a class that holds both parts and whole. The drive need not be a
 * letter: in a path that begins with a slash, the first component takes that place. Splitting
 * fills buffers owned by the caller, and joining picks the separator that suits the drive. The
 * class must show a changed part in the full path at once.
 */
#include "foundation/KwzPath.h"

#include <gtest/gtest.h>

#include <string>

using CommonMain::Util::FilePath;

namespace {

struct SplitCase {
    const wchar_t* path;
    const wchar_t* drive;
    const wchar_t* dir;
    const wchar_t* name;
    const wchar_t* ext;
};

TEST(KwzPath, SplitPath)
{
    // A leading slash makes / the separator; otherwise the backslash counts, so docs/readme is all
    // name. The extension starts at the last dot of the final component, which leaves /a.b/c/file
    // without one. With no second separator, /file.txt is all drive.
    const SplitCase cases[] = {
        {L"/Users/me/file.txt", L"/Users", L"/me/", L"file", L".txt"},
        {L"/Users/file.txt", L"/Users", L"/", L"file", L".txt"},
        {L"/file.txt", L"/file.txt", L"", L"", L""},
        {L"C:\\dir\\sub\\a.b.c", L"C:", L"\\dir\\sub\\", L"a.b", L".c"},
        {L"docs/readme", L"", L"", L"docs/readme", L""},
        {L"/a.b/c/file", L"/a.b", L"/c/", L"file", L""},
        {L"dir\\b.txt", L"dir", L"\\", L"b", L".txt"},
        {L"name.ext", L"", L"", L"name", L".ext"},
        {L"", L"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        // The mark reveals an output left unwritten, as a missing part must come back as an empty
        // string.
        wchar_t drive[64] = L"#", dir[64] = L"#", name[64] = L"#", ext[64] = L"#";
        _IntSplitPath(c.path, drive, dir, name, ext);
        EXPECT_EQ(std::wstring(drive), c.drive) << c.path;
        EXPECT_EQ(std::wstring(dir), c.dir) << c.path;
        EXPECT_EQ(std::wstring(name), c.name) << c.path;
        EXPECT_EQ(std::wstring(ext), c.ext) << c.path;
    }
    wchar_t name[64];
    _IntSplitPath(L"/Users/me/file.txt", nullptr, nullptr, name, nullptr);
    EXPECT_EQ(std::wstring(name), L"file");
}

TEST(KwzPath, SplitPathWithSizesCutsAndSaysSo)
{
    wchar_t drive[4], dir[64], name[3], ext[8];
    // Four places hold /Us and the terminator, three hold fi. A cut part makes the result false,
    // but the parts after it are still filled.
    EXPECT_FALSE(_IntSplitPath_s(L"/Users/me/file.txt", drive, 4, dir, 64, name, 3, ext, 8));
    EXPECT_EQ(std::wstring(drive), L"/Us");
    EXPECT_EQ(std::wstring(name), L"fi");
    EXPECT_EQ(std::wstring(ext), L".txt");
    EXPECT_TRUE(_IntSplitPath_s(L"C:\\a.b", drive, 4, dir, 64, name, 3, ext, 8));
}

TEST(KwzPath, MakePath)
{
    struct Case {
        const wchar_t* drive;
        const wchar_t* dir;
        const wchar_t* name;
        const wchar_t* ext;
        const wchar_t* out;
    };
    // Doubled separators and dots shrink to one, and missing separators are supplied: / after a
    // drive that starts with a slash, a backslash otherwise. A null extension drops the trailing
    // dot of x. while an empty one keeps it.
    const Case cases[] = {
        {L"/Users", L"/me/", L"file", L".txt", L"/Users/me/file.txt"},
        {L"C:", L"dir", L"x..y", L"txt", L"C:\\dir\\x.y.txt"},
        {L"/tmp", nullptr, L"x.", nullptr, L"/tmp/x"},
        {L"/tmp", nullptr, L"x.", L"", L"/tmp/x."},
        {L"//a//", L"//b//c", L"n", L"..e", L"/a/b/c/n.e"},
        {nullptr, L"dir", L"n", nullptr, L"\\dir\\n"},
        {nullptr, nullptr, L".", nullptr, L"."},
        {nullptr, nullptr, nullptr, nullptr, L""},
    };
    for (const auto& c : cases) {
        wchar_t out[64] = L"#";
        _IntMakePath(out, c.drive, c.dir, c.name, c.ext);
        EXPECT_EQ(std::wstring(out), c.out);
    }
    _IntMakePath(nullptr, L"C:", L"d", L"n", L"e");

    wchar_t small[8] = L"#";
    // Joining does not cut as splitting does: a result too long for the buffer leaves an empty
    // string.
    EXPECT_FALSE(_IntMakePath_s(small, 8, L"/Users", L"me", L"file", L"txt"));
    EXPECT_EQ(small[0], 0);
    EXPECT_TRUE(_IntMakePath_s(small, 8, L"/a", nullptr, L"b", L"c"));
    EXPECT_EQ(std::wstring(small), L"/a/b.c");
}

TEST(KwzPath, SplitThenMakeGivesThePathBack)
{
    for (const wchar_t* path : {L"/Users/me/file.txt", L"C:\\dir\\sub\\a.b.c", L"/a.b/c/file"}) {
        wchar_t drive[64], dir[64], name[64], ext[64], out[64];
        _IntSplitPath(path, drive, dir, name, ext);
        _IntMakePath(out, drive, dir, name, ext);
        EXPECT_EQ(std::wstring(out), path);
    }
}

TEST(KwzPath, FilePathKeepsPartsAndWholeInStep)
{
    FilePath path(L"/Users/me/a.txt");
    // The extension may come without its dot and the folder without separators; both are added
    // when the whole path is rebuilt.
    EXPECT_TRUE(path._SetExt(L"png"));
    EXPECT_EQ(std::wstring(path._GetFullPath()), L"/Users/me/a.png");
    EXPECT_TRUE(path._SetName(L"b"));
    EXPECT_TRUE(path._SetDir(L"other"));
    EXPECT_EQ(std::wstring(path._GetFullPath()), L"/Users/other/b.png");

    wchar_t buffer[64];
    EXPECT_TRUE(path._GetName(buffer, 64, true));
    EXPECT_EQ(std::wstring(buffer), L"b.png");
    EXPECT_TRUE(path._GetName(buffer, 64, false));
    EXPECT_EQ(std::wstring(buffer), L"b");
    EXPECT_TRUE(path._GetFolder(buffer, 64));
    EXPECT_EQ(std::wstring(buffer), L"/Users/other/");
    EXPECT_FALSE(path._GetFolder(buffer, 5));
    EXPECT_EQ(std::wstring(buffer), L"/Use");
    EXPECT_TRUE(path._GetDrive(buffer, 64));
    EXPECT_EQ(std::wstring(buffer), L"/Users");

    FilePath copy(path);
    EXPECT_EQ(std::wstring(copy._GetFullPath()), L"/Users/other/b.png");
    copy = L"/tmp/x";
    // The added slash moves the name x into the folder part, which becomes /x/, so the parts
    // change along with the text.
    EXPECT_TRUE(copy._AddSlash());
    EXPECT_EQ(std::wstring(copy._GetFullPath()), L"/tmp/x/");
    EXPECT_TRUE(copy._GetDir(buffer, 64));
    EXPECT_EQ(std::wstring(buffer), L"/x/");
    copy._RemoveSlash();
    EXPECT_EQ(std::wstring(copy._GetFullPath()), L"/tmp/x");

    FilePath empty;
    EXPECT_TRUE(empty._AddSlash());
    EXPECT_EQ(std::wstring(empty._GetFullPath()), L"/");
    // A null path is ignored and the old one kept, while assigning an empty string clears it.
    empty._SetFullPath(nullptr);
    EXPECT_EQ(std::wstring(empty._GetFullPath()), L"/");
    empty = L"";
    EXPECT_EQ(std::wstring(empty._GetFullPath()), L"");
}

TEST(KwzPath, FilePathHoldsLongPathsWithoutOverflow)
{
    // A directory far longer than one part's 255 characters still splits whole.
    const std::wstring longDir = L"/root/" + std::wstring(900, L'd') + L"/";
    FilePath path((longDir + L"file.txt").c_str());
    EXPECT_EQ(std::wstring(path._GetFullPath()), longDir + L"file.txt");
    wchar_t dir[1024];
    EXPECT_TRUE(path._GetDir(dir, 1024));
    EXPECT_EQ(std::wstring(dir), longDir.substr(5));
    // A name that would carry the path past 1023 characters is refused.
    const std::wstring longName(200, L'n');
    // 907 characters of folder, 200 of name and 4 of extension would make 1111, so the old path
    // stays.
    EXPECT_FALSE(path._SetName(longName.c_str()));
    EXPECT_EQ(std::wstring(path._GetFullPath()), longDir + L"file.txt");
    // Parts set one by one keep at most 255 characters.
    FilePath shortPath(L"/a/b.c");
    // An overlong part is cut to 255 characters and still counts as success, provided the whole
    // path fits.
    EXPECT_TRUE(shortPath._SetName(std::wstring(300, L'x').c_str()));
    EXPECT_EQ(std::wstring(shortPath._GetFullPath()), L"/a/" + std::wstring(255, L'x') + L".c");
    // Paths over 1023 characters are cut there.
    FilePath cut((L"/" + std::wstring(2000, L'z')).c_str());
    EXPECT_EQ(std::wstring(cut._GetFullPath()).size(), 1023u);
}

}  // namespace
