// The free extents of a line band: which bands can hold text and which extents the
// formatter drops.
#include <gtest/gtest.h>

#include <vector>

#include "engine/text/CKwzLineSegTbl.h"

namespace {

// Builds tables of free extents with chosen widths and checks which tables count as empty and what
// packing leaves in them. Fill lays the extents out, the table judges and packs them, and Widths
// reads the result back as a plain list to compare.
std::vector<int32_t> Widths(const CKwzLineSegTbl& table)
{
    std::vector<int32_t> widths;
    for (int32_t i = 0; i < table._GetCount(); ++i)
        widths.push_back(table._Get(i)._GetWidth());
    return widths;
}

void Fill(CKwzLineSegTbl& table, const std::vector<int32_t>& widths)
{
    EXPECT_TRUE(table._Init(0, 300, 0, 100000));
    EXPECT_TRUE(table._SetCount(static_cast<int32_t>(widths.size())));
    int32_t x = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Widths {100, 2000, 50} become the extents 0-100, 600-2600 and 3100-3150; the gap of 500
        // keeps neighbours from touching.
        table._Get(static_cast<int32_t>(i)) = KWZLINESEG{x, x + widths[i]};
        x += widths[i] + 500;
    }
}

TEST(LineSegTblTest, PackAndEmptiness)
{
    // The limit lies at 1440: 1439 is too narrow, 1440 is kept. When no extent is wide enough,
    // packing still leaves the last one, so {100, 50} becomes {50}.
    const struct {
        std::vector<int32_t> widths;
        bool empty;
        std::vector<int32_t> packed;
    } cases[] = {
        {{100, 2000, 50}, false, {2000}}, {{100}, true, {100}},    {{1439}, true, {1439}},
        {{1440, 30}, false, {1440}},      {{100, 50}, true, {50}},
    };
    for (const auto& c : cases) {
        CKwzLineSegTbl table;
        Fill(table, c.widths);
        EXPECT_EQ(table._IsEmpty(), c.empty);
        table._Pack();
        EXPECT_EQ(Widths(table), c.packed);
    }
}

TEST(LineSegTblTest, InitClearAndMeasures)
{
    CKwzLineSegTbl table;
    ASSERT_TRUE(table._Init(100, 400, 2000, 9000));
    EXPECT_EQ(table._GetVertSize(), 300);
    EXPECT_EQ(table._GetMax(), 7000);
    // Clearing leaves one extent of no width at the band's left edge, not a table without extents.
    ASSERT_TRUE(table._Clear());
    ASSERT_EQ(table._GetCount(), 1);
    EXPECT_EQ(table._Get(0).m_start, 2000);
    EXPECT_EQ(table._Get(0).m_end, 2000);
    EXPECT_TRUE(table._IsEmpty());
}

}  // namespace
