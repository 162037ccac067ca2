// The free extents of a line band: which bands can hold text and which extents the
// formatter drops.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/text/measure/CKwzLineSegTbl.h"
#include "engine/text/measure/PlvLengthURC.h"

namespace {

std::vector<int32_t> Widths(const CKwzLineSegTbl& table)
{
    std::vector<int32_t> widths;
    for (int32_t i = 0; i < table._GetCount(); ++i)
        widths.push_back(table._Get(i)._GetWidth());
    return widths;
}

// Builds a table whose extents have the given widths, with gaps of 500 between them so that
// neighbours never touch.
void Fill(CKwzLineSegTbl& table, const std::vector<int32_t>& widths)
{
    EXPECT_TRUE(table._Init(0, 300, 0, 100000));
    EXPECT_TRUE(table._SetCount(static_cast<int32_t>(widths.size())));
    int32_t x = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        table._Get(static_cast<int32_t>(i)) = KWZLINESEG{x, x + widths[i]};
        x += widths[i] + 500;
    }
}

TEST(LineSegTblTest, PackAndEmptiness)
{
    // An extent needs at least 1440 units to hold text: 1439 counts as empty and 1440 does not.
    // _Pack drops the narrower ones, so 100, 2000, 50 becomes 2000. If none is wide enough the
    // last one stays, so 100, 50 becomes 50 and the table keeps an extent.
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
        // Asked before _Pack, which changes the extents the answer depends on.
        EXPECT_EQ(table._IsEmpty(), c.empty);
        table._Pack();
        EXPECT_EQ(Widths(table), c.packed);
    }
}

TEST(LineSegTblTest, InitClearAndMeasures)
{
    CKwzLineSegTbl table;
    // The arguments are the two vertical bounds and then the two horizontal ones: 400 - 100 = 300
    // and 9000 - 2000 = 7000.
    ASSERT_TRUE(table._Init(100, 400, 2000, 9000));
    EXPECT_EQ(table._GetVertSize(), 300);
    EXPECT_EQ(table._GetMax(), 7000);
    // Clearing leaves one extent of no width at the band's left edge, not an empty table, so
    // _Get(0) still has something to return.
    ASSERT_TRUE(table._Clear());
    ASSERT_EQ(table._GetCount(), 1);
    EXPECT_EQ(table._Get(0).m_start, 2000);
    EXPECT_EQ(table._Get(0).m_end, 2000);
    EXPECT_TRUE(table._IsEmpty());
}

using Segments = std::vector<std::pair<int32_t, int32_t>>;

Segments SegmentsOf(const CKwzLineSegTbl& table)
{
    Segments segments;
    for (int32_t i = 0; i < table._GetCount(); ++i)
        segments.emplace_back(table._Get(i).m_start, table._Get(i).m_end);
    return segments;
}

TEST(LineSegTblTest, ClassesOfASpanAgainstASegment)
{
    // Seen from this segment, a span is past the end (0), starts inside and reaches the end (1),
    // covers it all (2), covers the start and ends inside (3), lies before it (4) or lies strictly
    // inside (5). Touching is not overlapping: a span from 5000 is class 0, and one ending at 1000
    // is class 4. With equal edges, 1000..5000 counts as covering.
    const KWZLINESEG seg{1000, 5000};
    const struct {
        int32_t left, right;
        int cls;
    } cases[] = {
        {5000, 6000, 0}, {6000, 7000, 0}, {3000, 5000, 1}, {3000, 6000, 1}, {1000, 5000, 2}, {500, 6000, 2},
        {500, 2000, 3},  {1000, 1500, 3}, {200, 800, 4},   {200, 1000, 4},  {2000, 3000, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CKwzLineSegTbl::_checkSeg(seg, c.left, c.right), c.cls) << c.left << ".." << c.right;
}

TEST(LineSegTblTest, ExcludeByModeAndClass)
{
    // One obstacle, left to right, placed against the extents under one mode; changed is the
    // expected return value, and after the extents that must remain.
    struct Case {
        int mode;
        int32_t left, right;
        bool changed;
        Segments after;
    };
    // The band runs 0..10000; a single extent 1000..5000 unless two are given.
    const Segments one = {{1000, 5000}};
    // Two extents with a gap, for an obstacle that reaches from one into the other: 3000..6000
    // cuts the end of the first and the start of the second.
    const Segments two = {{0, 4000}, {5000, 10000}};
    // An extent that loses all its room is not always removed. Mode 0 shrinks it to no width at
    // its own start, and mode 2 can leave 0..0 in front of a usable extent, so the count alone
    // does not tell how much room is left. Only an obstacle strictly inside an extent in mode 0
    // adds one. In mode 3, 3500..4500 leaves 2500 on the left and 500 on the right, so the left
    // part is kept. Mode 4 changes nothing.
    const struct {
        Segments before;
        Case c;
    } cases[] = {
        // Both sides.
        {one, {0, 6000, 7000, false, one}},
        {one, {0, 3000, 6000, true, {{1000, 3000}}}},
        {one, {0, 500, 6000, true, {{1000, 1000}}}},
        {one, {0, 500, 2000, true, {{2000, 5000}}}},
        {one, {0, 200, 800, false, one}},
        {one, {0, 2000, 3000, true, {{1000, 2000}, {3000, 5000}}}},
        {two, {0, 3000, 6000, true, {{0, 3000}, {6000, 10000}}}},
        // Text on the left only: everything right of the obstacle goes.
        {one, {1, 6000, 7000, false, one}},
        {one, {1, 3000, 6000, true, {{1000, 3000}}}},
        {one, {1, 500, 6000, true, {{0, 0}}}},
        {one, {1, 500, 2000, true, {{0, 0}}}},
        {one, {1, 200, 800, true, {{0, 0}}}},
        {one, {1, 2000, 3000, true, {{1000, 2000}}}},
        {two, {1, 3000, 6000, true, {{0, 3000}}}},
        // Text on the right only: everything left of the obstacle is emptied.
        {one, {2, 6000, 7000, true, {{1000, 1000}}}},
        {one, {2, 3000, 6000, true, {{1000, 1000}}}},
        {one, {2, 500, 2000, true, {{2000, 5000}}}},
        {one, {2, 200, 800, false, one}},
        {one, {2, 2000, 3000, true, {{3000, 5000}}}},
        {two, {2, 3000, 6000, true, {{0, 0}, {6000, 10000}}}},
        // The larger side of the extent the obstacle falls in.
        {one, {3, 3000, 6000, true, {{1000, 3000}}}},
        {one, {3, 500, 6000, true, {{1000, 1000}}}},
        {one, {3, 2000, 3000, true, {{3000, 5000}}}},
        {one, {3, 3500, 4500, true, {{1000, 3500}}}},
        // Exactly 300 units on the left keep the right part even when it is smaller.
        {one, {3, 1300, 4800, true, {{4800, 5000}}}},
        {one, {4, 2000, 3000, false, one}},
    };
    for (const auto& entry : cases) {
        const Case& c = entry.c;
        CKwzLineSegTbl table;
        ASSERT_TRUE(table._Init(0, 100, 0, 10000));
        // The count comes first, because the loop then writes into entries that must exist.
        ASSERT_TRUE(table._SetCount(static_cast<int32_t>(entry.before.size())));
        for (size_t i = 0; i < entry.before.size(); ++i)
            table._Get(static_cast<int32_t>(i)) = KWZLINESEG{entry.before[i].first, entry.before[i].second};
        // The return value has to agree with the extents: false goes only with a table left
        // exactly as it was.
        EXPECT_EQ(table._Exclude(c.mode, c.left, c.right), c.changed) << c.mode << ": " << c.left << ".." << c.right;
        EXPECT_EQ(SegmentsOf(table), c.after) << c.mode << ": " << c.left << ".." << c.right;
    }
}

TEST(LineSegTblTest, FitToGridSnapsInward)
{
    CKwzLineSegTbl table;
    ASSERT_TRUE(table._Init(0, 100, 0, 10000));
    ASSERT_TRUE(table._SetCount(2));
    table._Get(0) = KWZLINESEG{150, 1050};
    table._Get(1) = KWZLINESEG{2000, 2999};
    // A grid of 0 means no grid, and the extents stay as they are.
    table._FitToGrid(0);
    EXPECT_EQ(SegmentsOf(table), (Segments{{150, 1050}, {2000, 2999}}));
    // Starts are rounded up and ends down, so an extent never grows over its old edges: 150..1050
    // becomes 200..1000, while 2000 is already on the grid and 2999 falls to 2900.
    table._FitToGrid(100);
    EXPECT_EQ(SegmentsOf(table), (Segments{{200, 1000}, {2000, 2900}}));
    // Rounding goes towards larger values for negative positions too, not away from zero.
    EXPECT_EQ(PlvFitToGrid(-150, 100), -100);
}

}  // namespace
