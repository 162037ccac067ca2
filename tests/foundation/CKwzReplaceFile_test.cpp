// A file's new content replacing the old only once whole, through symbolic links too.
#include "foundation/CKwzReplaceFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/PlvTempFolder.h"

namespace {

namespace fs = std::filesystem;

// Writes the text to the path through a replacement; answers the commit's answer.
bool ReplaceWith(const fs::path& path, const std::string& text, bool whole = true)
{
    const std::wstring wide = path.wstring();
    CKwzReplaceFile replacement(wide.c_str());
    if (replacement.File() == nullptr)
        return false;
    std::fputs(text.c_str(), replacement.File());
    return replacement.Commit(whole);
}

// The names in the folders below the root that are no links and no folders.
std::vector<std::string> Files(const fs::path& root)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_symlink() && entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), root).string());
    return files;
}

TEST(ReplaceFileTest, ALinkIsWrittenThroughAndStaysALink)
{
    struct Case {
        const char* name;
        // Links made, in order: the link's name and what it names.
        std::vector<std::pair<std::string, std::string>> links;
        std::string written;
        // The file that takes the new content; empty when the write is refused.
        std::string target;
    };
    const Case cases[] = {
        {"a plain file", {}, "maps/book.qdm", "maps/book.qdm"},
        {"a relative link to another folder",
         {{"desk/book.qdm", "../maps/book.qdm"}},
         "desk/book.qdm",
         "maps/book.qdm"},
        {"a chain of links",
         {{"desk/first.qdm", "second.qdm"}, {"desk/second.qdm", "../maps/book.qdm"}},
         "desk/first.qdm",
         "maps/book.qdm"},
        {"a link to a file not there yet", {{"desk/new.qdm", "../maps/new.qdm"}}, "desk/new.qdm", "maps/new.qdm"},
        {"a loop of links", {{"desk/a.qdm", "b.qdm"}, {"desk/b.qdm", "a.qdm"}}, "desk/a.qdm", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlvTempFolder folder;
        fs::create_directories(folder / "maps");
        fs::create_directories(folder / "desk");
        PlvWriteText(folder / "maps/book.qdm", "old");
        fs::permissions(folder / "maps/book.qdm",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        for (const auto& [link, target] : c.links)
            fs::create_symlink(target, folder / link);

        EXPECT_EQ(ReplaceWith(folder / c.written, "new"), !c.target.empty());
        for (const auto& [link, target] : c.links) {
            ASSERT_TRUE(fs::is_symlink(folder / link)) << link;
            EXPECT_EQ(fs::read_symlink(folder / link), target) << link;
        }
        if (!c.target.empty()) {
            EXPECT_EQ(PlvReadText(folder / c.target), "new");
        }
        // The file written keeps its mode; no file is left beside either end.
        const fs::perms mode = fs::status(folder / "maps/book.qdm").permissions();
        EXPECT_EQ(mode, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        std::vector<std::string> expected = {"maps/book.qdm"};
        if (!c.target.empty() && c.target != "maps/book.qdm")
            expected.push_back(c.target);
        std::vector<std::string> files = Files(folder.Path());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, expected);
    }
}

TEST(ReplaceFileTest, AnAbandonedWriteThroughALinkLeavesBothAsTheyWere)
{
    PlvTempFolder folder;
    PlvWriteText(folder / "book.qdm", "old");
    fs::create_symlink("book.qdm", folder / "link.qdm");
    EXPECT_FALSE(ReplaceWith(folder / "link.qdm", "new", false));
    EXPECT_TRUE(fs::is_symlink(folder / "link.qdm"));
    EXPECT_EQ(PlvReadText(folder / "book.qdm"), "old");
    EXPECT_EQ(Files(folder.Path()), std::vector<std::string>{"book.qdm"});
}

}  // namespace
