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
        // Beyond U+FFFF the low 16 bits are looked up.
        {0x10041, 15},
        {0x10300, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(category(c.ch), c.category) << std::hex << c.ch;
}

}  // namespace
