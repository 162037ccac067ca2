#include "engine/files/CPlvFileShapeMapper.h"

#include <gtest/gtest.h>

using CMapTbl = CPlvFileShapeMapper::CMapTbl;

TEST(CMapTbl, StorageGrowsInWholeBlocks)
{
    CMapTbl table;
    EXPECT_EQ(table._GetCapacity(), 0);
    const struct {
        int32_t count;
        int32_t capacity;
    } steps[] = {{1, 256}, {256, 256}, {257, 512}, {512, 512}, {513, 768}};
    uint32_t next = 1;
    for (const auto& step : steps) {
        while (table._GetCount() < step.count)
            ASSERT_TRUE(table._Add2(next++));
        EXPECT_EQ(table._GetCapacity(), step.capacity) << step.count << " ids";
    }
    table._RemoveAll();
    EXPECT_EQ(table._GetCount(), 0);
    EXPECT_EQ(table._GetCapacity(), 0);
}

TEST(CMapTbl, PositionsAreFileIdsFromZeroOrOne)
{
    CMapTbl table;
    for (uint32_t id : {40u, 10u, 30u, 10u, 20u})
        ASSERT_TRUE(table._Add(id));
    ASSERT_EQ(table._GetCount(), 4);  // ascending, without the repeated 10
    const struct {
        const char* name;
        uint32_t id;
        int32_t found, safe, safe2;
    } finds[] = {
        {"first", 10, 0, 0, 1},
        {"last", 40, 3, 3, 4},
        {"missing", 25, -1, 0, 0},
        {"id 0", 0, -1, 0, 0},
    };
    for (const auto& f : finds) {
        EXPECT_EQ(table._Find(f.id), f.found) << f.name;
        EXPECT_EQ(table._SafeFind(f.id), f.safe) << f.name;
        EXPECT_EQ(table._SafeFind2(f.id), f.safe2) << f.name;
    }
    int32_t insertAt = -1;
    EXPECT_EQ(table._Find(25, &insertAt), -1);
    EXPECT_EQ(insertAt, 2);

    const struct {
        int32_t position;
        uint32_t safe, safe2;
    } gets[] = {{-1, 0, 0}, {0, 10, 0}, {1, 20, 10}, {3, 40, 30}, {4, 0, 40}, {5, 0, 0}};
    for (const auto& g : gets) {
        EXPECT_EQ(table._SafeGet(g.position), g.safe) << g.position;
        EXPECT_EQ(table._SafeGet2(g.position), g.safe2) << g.position;
    }
}
