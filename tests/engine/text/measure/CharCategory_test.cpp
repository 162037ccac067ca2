#include "engine/text/measure/CharCategory.h"

#include <gtest/gtest.h>

namespace {

TEST(CharCategoryTest, CategoriesOfUnicode320)
{
    const struct {
        uint32_t ch;
        uint8_t category;
    } cases[] = {
        {0x0000, 10},
        {0x0041, 15},
        {0x0061, 16},
        {0x0030, 4},
        {0x0020, 7},
        {0x00A0, 7},
        {0x0300, 1},
        {0x0301, 1},
        {0x0903, 2},
        {0x20DD, 3},
        {0x01C5, 17},
        {0x02B0, 18},
        {0x4E00, 19},
        {0x9FA5, 19},
        {0xAC00, 19},
        {0xD800, 12},
        {0xE000, 13},
        {0x0221, 0},
        {0x200B, 7},
        {0x00AD, 21},
        {0x2028, 8},
        {0x2029, 9},
        {0x200E, 11},
        {0x005F, 20},
        {0x0028, 22},
        {0x0029, 23},
        {0x00AB, 24},
        {0x00BB, 25},
        {0x0021, 26},
        {0x002B, 27},
        {0x0024, 28},
        {0x005E, 29},
        {0x00A9, 30},
        {0x2160, 5},
        {0x00B2, 6},
        {0xFFFF, 0},
        // Beyond U+FFFF each character has its own entry, not that of its low 16 bits.
        {0x10041, 0},
        {0x10300, 19},
        {0x10400, 15},
        {0x1D167, 1},
        {0x20000, 19},
        {0xE0001, 11},
        {0x10FFFF, 0},
        {0x110000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(category(c.ch), c.category) << std::hex << c.ch;
}

// The whole Basic Multilingual Plane answers as the table of 16-bit codes did: a digest of
// all 65,536 answers, taken from that table.
TEST(CharCategoryTest, BasicPlaneUnchanged)
{
    uint64_t digest = 1469598103934665603ull;
    for (uint32_t ch = 0; ch < 0x10000; ++ch) {
        digest ^= category(ch);
        digest *= 1099511628211ull;
    }
    EXPECT_EQ(digest, 0x31695b88325a79ebull);
}

}  // namespace
