// The free extents of a line band: which bands can hold text and which extents the
// formatter drops.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <vector>

#include "engine/text/measure/CKwzLineSegTbl.h"

namespace {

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
        table._Get(static_cast<int32_t>(i)) = KWZLINESEG{x, x + widths[i]};
        x += widths[i] + 500;
    }
}

TEST(LineSegTblTest, PackAndEmptiness)
{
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
    ASSERT_TRUE(table._Clear());
    ASSERT_EQ(table._GetCount(), 1);
    EXPECT_EQ(table._Get(0).m_start, 2000);
    EXPECT_EQ(table._Get(0).m_end, 2000);
    EXPECT_TRUE(table._IsEmpty());
}

TEST(LineSegTblTest, CutAroundAnObjectByTextFlow)
{
    struct Case {
        const char* name;
        int flow;
        int32_t begin;
        int32_t end;
        bool cut;
        std::vector<std::pair<int32_t, int32_t>> segments;
    };
    // Two extents 0..4000 and 5000..10000; the object covers 3000..6000.
    const Case cases[] = {
        {"BothSides", 0, 3000, 6000, true, {{0, 3000}, {6000, 10000}}},
        {"LeftOnly", 1, 3000, 6000, true, {{0, 3000}}},
        {"RightOnly", 2, 3000, 6000, true, {{6000, 10000}}},
        {"LargerSideIsRight", 3, 3000, 6000, true, {{6000, 10000}}},
        {"LargerSideIsLeft", 3, 7000, 9000, true, {{0, 4000}, {5000, 7000}}},
        {"InTheGap", 0, 4000, 5000, false, {{0, 4000}, {5000, 10000}}},
        {"OverEverything", 0, 0, 10000, true, {{0, 0}}},
    };
    for (const Case& c : cases) {
        CKwzLineSegTbl table;
        ASSERT_TRUE(table._Init(0, 100, 0, 10000));
        ASSERT_TRUE(table._SetCount(2));
        table._Get(0) = KWZLINESEG{0, 4000};
        table._Get(1) = KWZLINESEG{5000, 10000};
        EXPECT_EQ(table._CutSegments(c.begin, c.end, c.flow), c.cut) << c.name;
        std::vector<std::pair<int32_t, int32_t>> segments;
        for (int32_t i = 0; i < table._GetCount(); ++i)
            segments.emplace_back(table._Get(i).m_start, table._Get(i).m_end);
        EXPECT_EQ(segments, c.segments) << c.name;
    }
}

}  // namespace
