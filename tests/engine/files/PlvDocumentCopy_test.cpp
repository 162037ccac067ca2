// A document's copy keeps the document's permission bits.
#include "engine/files/PlvDocumentCopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/PlvTempFolder.h"

namespace {

// Copies small documents in a temporary folder and compares the copy's mode and text with the
// original's. ModeOf keeps the nine permission bits and gives 0 when the file can't be read, which
// no row expects, so a missing copy fails the comparison.
mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

TEST(DocumentCopy, KeepsTheDocumentsPermissionBits)
{
    PlvTempFolder folder;
    const struct {
        const char* row;
        mode_t mode;
    } cases[] = {{"owner only", 0600}, {"group reads", 0640}, {"everyone reads", 0644}, {"read only", 0400}};
    for (const auto& c : cases) {
        const std::filesystem::path document = folder / "book.qdm";
        const std::filesystem::path copy = folder / "book.bak";
        // Rewriting an existing file would keep its mode, so each row starts from a new one.
        std::filesystem::remove(document);
        PlvWriteText(document, c.row);
        // The mode is set outright, since the one a new file gets depends on the process's umask.
        ASSERT_EQ(::chmod(document.c_str(), c.mode), 0) << c.row;
        // An older copy in the way is replaced.
        PlvWriteText(copy, "older");
        ASSERT_TRUE(PlvCopyKeepingMode(document.wstring().c_str(), copy.wstring().c_str())) << c.row;
        EXPECT_EQ(ModeOf(copy), c.mode) << c.row;
        EXPECT_EQ(PlvReadText(copy), c.row);
        std::filesystem::remove(copy);
    }
}

TEST(DocumentCopy, AMissingDocumentLeavesNoCopy)
{
    PlvTempFolder folder;
    const std::filesystem::path copy = folder / "book.bak";
    EXPECT_FALSE(PlvCopyKeepingMode((folder / "missing.qdm").wstring().c_str(), copy.wstring().c_str()));
    // A folder as the source is refused like a missing file.
    EXPECT_FALSE(PlvCopyKeepingMode(folder.Path().wstring().c_str(), copy.wstring().c_str()));
    EXPECT_FALSE(std::filesystem::exists(copy));
}

}  // namespace
