/*
 * Checks the choice, the order and the placement of sheet thumbnails on plain lists of names,
 * without any package on disk. Entry records are made from names, passed through the selection and
 * turned back into names, so an expectation reads as a list in page order. The comparison that
 * gives the order and the function that places a picture on the 480 point page are also called
 * directly, for edge cases that are awkward to reach through a list.
 */
#include "preview/SheetThumbnails.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<CZipArchive::Entry> Entries(const std::vector<std::string>& names)
{
    std::vector<CZipArchive::Entry> entries;
    // The last field is the position in the list, which lets a test tell two entries of the same
    // name apart.
    for (size_t i = 0; i < names.size(); ++i)
        entries.push_back({names[i], false, 100 * i, i});
    return entries;
}

std::vector<std::string> Names(const std::vector<CZipArchive::Entry>& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    return names;
}

TEST(SheetThumbnails, TwelveSheetsComeInSheetOrderWhateverTheStoredOrder)
{
    std::vector<std::string> stored;
    std::vector<std::string> expected = {"docProps/thumbnail.png"};
    for (int n = 1; n < 12; ++n)
        expected.push_back("docProps/thumbnail" + std::to_string(n) + ".png");
    stored = expected;
    std::sort(stored.begin(), stored.end());  // byte order: thumbnail10 before thumbnail2
    // Sheet order and byte order already agree on thumbnail.png and thumbnail1.png; reversing
    // makes sure that no sheet is in its place by luck.
    std::reverse(stored.begin(), stored.end());
    EXPECT_EQ(Names(SelectSheetThumbnails(Entries(stored))), expected);
}

TEST(SheetThumbnails, OtherPngsFollowTheSheetsInByteOrder)
{
    // Byte order puts capitals before small letters, so Alpha comes before thumbnailx and zeta.
    // The name thumbnailx has no number and is sorted as an ordinary picture.
    const auto selected = SelectSheetThumbnails(
        Entries({"docProps/zeta.png", "docProps/thumbnail2.png", "docProps/Alpha.png", "docProps/thumbnail.png",
                 "docProps/thumbnailx.png", "docProps/thumbnail1.png"}));
    EXPECT_EQ(Names(selected),
              (std::vector<std::string>{"docProps/thumbnail.png", "docProps/thumbnail1.png", "docProps/thumbnail2.png",
                                        "docProps/Alpha.png", "docProps/thumbnailx.png", "docProps/zeta.png"}));
}

TEST(SheetThumbnails, NumbersCompareByValueAtAnyLength)
{
    EXPECT_TRUE(IsBeforeInSheetOrder("thumbnail9.png", "thumbnail10.png"));
    // Twenty nines are beyond the range of a 64-bit integer, so the digits have to be compared
    // without converting them to one.
    EXPECT_TRUE(IsBeforeInSheetOrder("thumbnail99999999999999999999.png", "thumbnail100000000000000000000.png"));
    EXPECT_TRUE(IsBeforeInSheetOrder("thumbnail01.png", "thumbnail1.png"));  // equal numbers: byte order
    EXPECT_FALSE(IsBeforeInSheetOrder("thumbnail1.png", "thumbnail01.png"));
    // The sheet without a number comes before the one numbered 0.
    EXPECT_TRUE(IsBeforeInSheetOrder("thumbnail.png", "thumbnail0.png"));
    // A name is not before itself, which std::sort requires of a comparison.
    EXPECT_FALSE(IsBeforeInSheetOrder("thumbnail2.png", "thumbnail2.png"));
}

TEST(SheetThumbnails, OnlyPngFilesDirectlyInsideDocPropsAreTaken)
{
    // The explicit length keeps the embedded NUL: 24 characters up to .png, the NUL and 4 for .txt
    // make 29. Without it the string would end at the NUL and look like an ordinary sheet.
    const auto selected = SelectSheetThumbnails(Entries({
        "docProps/thumbnail.png",
        "docProps\\thumbnail1.png",  // backslash is a folder separator
        "docProps/thumbnail2.PNG",   // extension in capitals
        "map/thumbnail3.png",        // outside docProps
        "thumbnail4.png",
        "docProps/sub/thumbnail5.png",
        "docProps/../thumbnail6.png",
        "docProps\\..\\..\\thumbnail7.png",
        "/docProps/thumbnail8.png",
        "../docProps/thumbnail9.png",
        "docProps/.png",
        "docProps/thumbnail10.png/",
        std::string("docProps/thumbnail11.png\0.txt", 29),
        "docProps/core.xml",
    }));
    // The backslash counts as a separator for the choice only; the name comes back as it was
    // stored.
    EXPECT_EQ(Names(selected), (std::vector<std::string>{"docProps/thumbnail.png", "docProps\\thumbnail1.png"}));
}

TEST(SheetThumbnails, LinksAreRefusedAndTheLaterOfTwoEqualNamesCounts)
{
    auto entries = Entries(
        {"docProps/thumbnail.png", "docProps/thumbnail1.png", "docProps/thumbnail.png", "docProps/thumbnail2.png"});
    // Drops thumbnail1. The name thumbnail.png stands at positions 0 and 2, and position 2 is the
    // one kept, so two of the four entries remain.
    entries[1].isLink = true;
    const auto selected = SelectSheetThumbnails(entries);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].index, 2u);
    EXPECT_EQ(selected[1].name, "docProps/thumbnail2.png");
}

TEST(SheetThumbnails, PlacementCentresAndShrinksButNeverEnlarges)
{
    struct Case {
        int width, height;
        GRect expected;
    };
    // The rect is centred: 479 x 479 leaves one point in each direction, half on either side. A
    // picture 480 wide meets the page exactly, and an empty one becomes an empty rect at the
    // centre without a division by zero.
    const Case cases[] = {
        {1024, 600, {0, 99.375, 480, 281.25}},                                   // s = 0.46875
        {300, 200, {90, 140, 300, 200}},       {2000, 500, {0, 180, 480, 120}},  // s = 0.24
        {500, 2000, {180, 0, 120, 480}},       {479, 479, {0.5, 0.5, 479, 479}},
        {480, 100, {0, 190, 480, 100}},                                   // scaled path with s = 1
        {10, 10, {235, 235, 10, 10}},          {0, 0, {240, 240, 0, 0}},  // no image
    };
    for (const Case& c : cases) {
        const GRect rect = ThumbnailPlacement(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_DOUBLE_EQ(rect.x, c.expected.x);
        EXPECT_DOUBLE_EQ(rect.y, c.expected.y);
        EXPECT_DOUBLE_EQ(rect.width, c.expected.width);
        EXPECT_DOUBLE_EQ(rect.height, c.expected.height);
    }
}

}  // namespace
