// The stored form of a rich book. The fixture rich-book.qdm holds two sheets of topics
// titled in several scripts (accents, CJK, a character beyond the basic plane) and with
// markup characters and blanks, notes, a collapsed branch, a tall character shape and
// document properties with a line break; rich-book-saved-again.qdm is what an earlier
// build saved after opening it. Opening and saving it now gives the same bytes: only
// the core properties, which take the time of the save, may differ.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using Entries = std::vector<std::pair<std::wstring, std::string>>;

std::wstring Fixture(const char* name)
{
    return (PlvSourceTree() / "tests/engine/files/data" / name).wstring();
}

// The parts that keep their bytes from save to save: all but the core properties.
Entries KeptParts(const std::wstring& path)
{
    Entries parts;
    for (auto& entry : DocumentWorld::Entries(path))
        if (entry.first != PLVX_PART_CORE)
            parts.push_back(std::move(entry));
    return parts;
}

TEST(StoredForm, RichBookOpensAndSavesAsAnEarlierBuildDid)
{
    DocumentWorld world;
    ParaShapeEnv tables;
    const Entries expected = KeptParts(Fixture("rich-book-saved-again.qdm"));
    ASSERT_EQ(expected.size(), 8u);

    CPlvBook* book = world.NewBook(0);
    const std::wstring path = world.Path("again.qdm");
    ASSERT_TRUE(world.Load(book, Fixture("rich-book.qdm")));
    ASSERT_TRUE(world.Save(book, path));
    book->DeleteSheet(-1);
    const Entries actual = KeptParts(path);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].first, expected[i].first);
        EXPECT_TRUE(actual[i].second == expected[i].second)
            << std::string(actual[i].first.begin(), actual[i].first.end());
    }
}

}  // namespace
