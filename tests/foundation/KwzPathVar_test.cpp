/*
 * Checks the process-wide list of named path variables: binding and removing names, expanding
 * ${name} in a path, collapsing a path back to a variable, and the helpers for separators,
 * comparison and folders. The list does not exist until something is bound, and expansion then
 * leaves references as text, so the order of calls matters. The fixture releases the list before
 * and after each test to keep bindings from leaking.
 */
#include "foundation/KwzPathVar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/KwzFile.h"
#include "tests/support/PlvTempFolder.h"

using CommonMain::Util::StringUtil::Ustrnicmp;

namespace {

class KwzPathVarTest : public ::testing::Test {
protected:
    void SetUp() override { _IntSystemReleasePath(); }
    void TearDown() override { _IntSystemReleasePath(); }

    static std::wstring Expand(const wchar_t* source)
    {
        wchar_t out[KWZ_EXPANDED_PATH_SIZE];
        EXPECT_TRUE(_IntExpandPath(source, out)) << source;
        return out;
    }
};

}  // namespace

TEST_F(KwzPathVarTest, Expansion)
{
    EXPECT_EQ(Expand(L"${Temp}\\a.png"), L"${Temp}/a.png");  // no list yet: copied as text
    ASSERT_TRUE(_IntAddPathVar(L"Temp", L"/tmp/x"));
    ASSERT_TRUE(_IntAddPathVar(L"App", L"C:\\Prog"));
    struct Case {
        const wchar_t* source;
        const wchar_t* expanded;
    };
    // An unknown or empty name expands to nothing, and without a closing brace the rest of the
    // text is dropped, so a/${Temp leaves a/. Backslashes turn into slashes in the source text
    // only.
    const Case cases[] = {
        {L"${Temp}\\a.png", L"/tmp/x/a.png"},
        {L"${TEMP}/a", L"/tmp/x/a"},
        {L"${temp}/a", L"/tmp/x/a"},
        {L"${Nothing}/a", L"/a"},
        {L"${Temp", L""},
        {L"a/${Temp", L"a/"},
        {L"${}b", L"b"},
        {L"${Tem}/a", L"/a"},  // a name must match in full
        {L"${Temporary}/a", L"/a"},
        {L"${App}\\sub\\f.txt", L"C:\\Prog/sub/f.txt"},  // a bound value keeps its backslashes
        {L"$Temp", L"$Temp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.source), c.expanded) << c.source;
}

TEST_F(KwzPathVarTest, ExpansionLongerThanTheBufferFails)
{
    const std::wstring folder(1000, L'f');
    ASSERT_TRUE(_IntAddPathVar(L"Temp", folder.c_str()));
    wchar_t out[KWZ_EXPANDED_PATH_SIZE];
    // 1000 characters from the variable, the slash and 22 more make the longest result that fits.
    // With 23 the call fails and empties the output instead of cutting the text.
    EXPECT_TRUE(_IntExpandPath((L"${Temp}/" + std::wstring(22, L'n')).c_str(), out));  // 1023 characters
    EXPECT_EQ(std::wcslen(out), 1023u);
    EXPECT_FALSE(_IntExpandPath((L"${Temp}/" + std::wstring(23, L'n')).c_str(), out));
    EXPECT_STREQ(out, L"");
    EXPECT_FALSE(_IntExpandPath(std::wstring(5000, L'z').c_str(), out));
}

TEST_F(KwzPathVarTest, BindingAndUnbinding)
{
    EXPECT_EQ(_IntGetPathList(), nullptr);
    EXPECT_TRUE(_IntAddPathVar(L"Temp", L"/first"));
    EXPECT_FALSE(_IntAddPathVar(L"TEMP", L"/second"));
    EXPECT_EQ(Expand(L"${Temp}"), L"/first");
    EXPECT_FALSE(_IntAddPathVar(std::wstring(16, L'n').c_str(), L"/x"));     // name too long for a record
    EXPECT_FALSE(_IntAddPathVar(L"Big", std::wstring(1024, L'v').c_str()));  // value too long
    EXPECT_TRUE(_IntAddPathVar(std::wstring(15, L'n').c_str(), std::wstring(1023, L'v').c_str()));

    _IntSystemReleasePath();
    const KwzSystemPathEntry entries[] = {
        {KWZ_SYSPATH_TEMP, L"/Users/x/Library/"},
        {KWZ_SYSPATH_APP, L"/"},
        {KWZ_SYSPATH_PROGRAMINFO, L"/Users/x/Library/"},
        {KWZ_SYSPATH_CONTENTS, L"C:\\"},
        {KWZ_SYSPATH_PRESENT, L"/res/draw"},
        {9, L"/ignored"},
    };
    // Six entries give six records, but not one for one: number 9 is skipped, and the program info
    // entry also fills UserData. A trailing separator is removed unless the path is only a root,
    // so / stays.
    _IntSystemInitPath(entries, 6);
    const PATHVARITEM* list = _IntGetPathList();
    ASSERT_NE(list, nullptr);
    const wchar_t* names[] = {L"Temp", L"App", L"ProgramInfo", L"UserData", L"Contents", L"Present"};
    const wchar_t* values[] = {L"/Users/x/Library", L"/",    L"/Users/x/Library",
                               L"/Users/x/Library", L"C:\\", L"/res/draw"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(list[i].name, names[i]);
        EXPECT_STREQ(list[i].value, values[i]);
    }
    EXPECT_STREQ(list[6].name, L"");

    wchar_t collapsed[KWZ_EXPANDED_PATH_SIZE];
    // The first record in list order whose value is a prefix wins, whatever the length of the
    // match. Once Temp is gone, App with / is therefore taken ahead of the longer ProgramInfo.
    EXPECT_TRUE(_IntCollapsePath(L"/users/x/Library/a.xml", collapsed));
    EXPECT_STREQ(collapsed, L"${Temp}/a.xml");

    EXPECT_TRUE(_IntFindPathVar(L"userdata"));
    EXPECT_TRUE(_IntRemovePathVar(L"TEMP"));
    EXPECT_FALSE(_IntFindPathVar(L"Temp"));
    EXPECT_FALSE(_IntRemovePathVar(L"Temp"));
    // The pointer was taken before the removal, so the records have to be shifted in place.
    EXPECT_STREQ(list[0].name, L"App");  // later records moved down in order
    EXPECT_STREQ(list[4].name, L"Present");
    EXPECT_STREQ(list[5].name, L"");
    EXPECT_TRUE(_IntCollapsePath(L"/Users/x/Library/a.xml", collapsed));
    EXPECT_STREQ(collapsed, L"${App}Users/x/Library/a.xml");  // "/" is a prefix of everything
    EXPECT_EQ(Expand(L"${Temp}/a"), L"/a");
}

TEST_F(KwzPathVarTest, StripTrailingSeparator)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"/a/b/", L"/a/b"}, {L"/a/b\\", L"/a/b"}, {L"/", L"/"}, {L"C:\\", L"C:\\"}, {L"/a//", L"/a/"}, {L"", L""},
    };
    for (const auto& [path, stripped] : cases) {
        // The call edits in place and needs a writable copy. It removes one separator at most, so
        // /a// keeps a slash.
        std::wstring text = path;
        _IntStripTrailingSeparator(text.data());
        EXPECT_STREQ(text.c_str(), stripped) << path;
    }
}

TEST_F(KwzPathVarTest, CaseInsensitivePrefixCompare)
{
    EXPECT_EQ(Ustrnicmp(L"abc", L"ABD", 2), 0);
    EXPECT_LT(Ustrnicmp(L"abc", L"ABD", 3), 0);
    EXPECT_EQ(Ustrnicmp(L"x", L"y", 0), 0);
    EXPECT_NE(Ustrnicmp(L"ä", L"Ä", 1), 0);  // only ASCII letters fold
    // The count is an upper limit: the comparison ends at the shorter string's terminator, and the
    // longer string ranks higher.
    EXPECT_GT(Ustrnicmp(L"ab", L"a", 5), 0);
}

TEST_F(KwzPathVarTest, EnsureFileDirectory)
{
    const PlvTempFolder temp;
    const std::filesystem::path& root = temp.Path();
    ASSERT_TRUE(_IntAddPathVar(L"Temp", root.wstring().c_str()));

    // The last part counts as a file name, so its folders are created but c.xml is not.
    EXPECT_TRUE(_IntEnsureFileDirectory(L"${Temp}/a/b/c.xml"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
    EXPECT_FALSE(std::filesystem::exists(root / "a" / "b" / "c.xml"));
    EXPECT_TRUE(_IntEnsureFileDirectory(L"${Temp}\\d\\e\\"));  // a trailing separator names a folder
    EXPECT_TRUE(std::filesystem::is_directory(root / "d" / "e"));

    std::ofstream(root / "plain") << "x";
    // A regular file in place of a folder blocks the rest of the chain.
    EXPECT_FALSE(_IntEnsureFileDirectory(L"${Temp}/plain/b/c.xml"));
}
