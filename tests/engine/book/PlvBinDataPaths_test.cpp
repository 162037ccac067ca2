/*
 * Checks the path helpers for linked files: making a target relative to the document, finding a
 * moved target again, telling regular files from other things, and comparing paths. The relative
 * and plain forms are checked with paths that need not exist; the other tests make real files and
 * a pipe in the folder of BinDataTestEnv.
 */
#include "engine/book/PlvBinDataPaths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/engine/support/BinDataTestEnv.h"

namespace {

struct RelativeCase {
    const char* name;
    const wchar_t* document;
    const wchar_t* target;
    const wchar_t* relative;
};

// In the first row one step up leaves docs, and the rest of the target keeps its own separators.
// Folders compare as whole names, so doc does not match the start of docs2. With Users, a and docs
// to leave, the fifth row climbs three times. Across volumes or without a document path the result
// is empty.
const RelativeCase kRelativeCases[] = {
    {"sibling folder", L"/Users/a/docs/map.qdm", L"/Users/a/pics/x.png", L"..\\pics/x.png"},
    {"same folder", L"/Users/a/docs/map.qdm", L"/Users/a/docs/x.png", L"x.png"},
    {"below", L"/Users/a/map.qdm", L"/Users/a/pics/deep/x.png", L"pics/deep/x.png"},
    {"folders sharing a prefix", L"/a/doc/map.qdm", L"/a/docs2/x.png", L"..\\docs2/x.png"},
    {"other first folder", L"/Users/a/docs/map.qdm", L"/Volumes/b/x.png", L"..\\..\\..\\Volumes/b/x.png"},
    {"other volume", L"C:\\docs\\map.qdm", L"D:\\pics\\x.png", L""},
    {"no document path", L"", L"/Users/a/x.png", L""},
};

class RelativePathTest : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativePathTest, ClimbsToTheCommonFolder)
{
    const RelativeCase& c = GetParam();
    EXPECT_EQ(std::wstring(PlvMakeRelativePath(c.document, c.target)), c.relative);
}

INSTANTIATE_TEST_SUITE_P(Cases, RelativePathTest, ::testing::ValuesIn(kRelativeCases), [](const auto& row) {
    // Names of gtest parameters may hold only letters, digits and underscores, so "sibling folder"
    // becomes sibling_folder.
    std::string name = row.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

}  // namespace

TEST(PlvBinDataPathsTest, AMovedTargetIsFoundInTheDocumentsFolder)
{
    BinDataTestEnv env;
    // The document itself is not written: only its folder counts, where the target's file name
    // x.png is looked up.
    const std::wstring document = env.Path("moved/map.qdm");
    env.WriteFile("moved/x.png", "picture");
    CKwzStringW path(L"/nowhere/old/x.png");
    EXPECT_TRUE(PlvResolveLinkPath(document.c_str(), path));
    EXPECT_EQ(std::wstring(path), env.Path("moved/x.png"));

    // A target that still exists stays where it is.
    env.WriteFile("kept/x.png", "other");
    CKwzStringW kept(env.Path("kept/x.png").c_str());
    EXPECT_TRUE(PlvResolveLinkPath(document.c_str(), kept));
    EXPECT_EQ(std::wstring(kept), env.Path("kept/x.png"));

    CKwzStringW gone(L"/nowhere/y.png");
    EXPECT_FALSE(PlvResolveLinkPath(document.c_str(), gone));
    EXPECT_EQ(std::wstring(gone), L"/nowhere/y.png");
}

TEST(PlvBinDataPathsTest, OnlyRegularFilesCount)
{
    BinDataTestEnv env;
    const std::wstring file = env.WriteFile("file.png", "x", 1000000);
    ASSERT_EQ(mkfifo((env.folder.dir / "pipe.png").c_str(), 0600), 0);
    int64_t seconds = 0;
    EXPECT_TRUE(PlvIsRegularFile(file.c_str(), &seconds));
    EXPECT_EQ(seconds, 1000000);
    EXPECT_FALSE(PlvIsRegularFile(env.Path("pipe.png").c_str()));
    EXPECT_FALSE(PlvIsRegularFile(TempFolderVar::Wide(env.folder.dir).c_str()));
    EXPECT_FALSE(PlvIsRegularFile(L""));

    // A pipe named by a stored link is not waited on: the link simply finds nothing.
    CKwzStringW pipe(env.Path("pipe.png").c_str());
    EXPECT_FALSE(PlvResolveLinkPath(env.Path("doc/map.qdm").c_str(), pipe));
}

TEST(PlvBinDataPathsTest, PathsNameOneFileWhenTheirPlainFormsAreEqual)
{
    struct Row {
        const char* name;
        const wchar_t* first;
        const wchar_t* second;
        bool same;
    };
    // Letter case counts. A leading parent part of a relative path cannot be resolved, so it stays
    // and keeps the two apart; above the root it has nowhere to go and is dropped.
    const Row rows[] = {
        {"Equal", L"/a/x.png", L"/a/x.png", true},
        {"LetterCase", L"/a/x.png", L"/A/X.PNG", false},
        {"DotParts", L"/a/./x.png", L"/a/x.png", true},
        {"DoubledSeparators", L"/a//x.png", L"/a/x.png", true},
        {"BackslashSeparators", L"\\a\\x.png", L"/a/x.png", true},
        {"ParentParts", L"/a/b/../x.png", L"/a/x.png", true},
        {"ParentOfTheRoot", L"/../a/x.png", L"/a/x.png", true},
        {"RelativeParentsStay", L"../x.png", L"x.png", false},
        {"TrailingSeparator", L"/a/", L"/a", true},
        {"AbsoluteAndRelative", L"/a/x.png", L"a/x.png", false},
        {"OtherName", L"/a/x.png", L"/a/y.png", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PlvIsSamePath(row.first, row.second), row.same) << row.name;
    // The single dot goes, the doubled separator counts as one, the two dots take b away and the
    // last separator is dropped, which leaves /a/c.
    EXPECT_EQ(PlvNormalPath(L"/a/./b//../c/"), L"/a/c");
}
