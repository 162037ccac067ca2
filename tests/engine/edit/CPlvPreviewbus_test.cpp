// The preview bus: fixed-length records by index, and the references its records hold
// given back whenever records leave it.
#include "engine/edit/CPlvPreviewbus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/edit/PlvPreviewbusItems.h"

namespace {

// Checks a container that knows its records only as bytes of a fixed length, with an optional
// function to call when a record leaves. The records differ in their value, which the release
// function logs to a global list, so a test can compare which records left and in what order.
struct Record {
    int32_t kind;
    int32_t value;
};

std::vector<int32_t> g_released;

void Release(const void* record)
{
    Record item;
    std::memcpy(&item, record, sizeof item);
    g_released.push_back(item.value);
}

int32_t ValueAt(CPlvPreviewbus& bus, int32_t index)
{
    Record item;
    std::memcpy(&item, bus._GetItem(index), sizeof item);
    return item.value;
}

TEST(CPlvPreviewbus, RecordsGoInByIndexAndAreReadBack)
{
    CPlvPreviewbus bus(sizeof(Record), nullptr);
    EXPECT_TRUE(bus._IsEmpty());
    const Record a{9, 1}, b{9, 2}, c{9, 3};
    ASSERT_TRUE(bus._InsertItem(-1, &a));
    ASSERT_TRUE(bus._InsertItem(-1, &c));
    ASSERT_TRUE(bus._InsertItem(1, &b)) << "later records move up";
    // The bus holds three records here, so index 5 is refused. Of the negative indexes tried, -1
    // appends and -2 is refused.
    EXPECT_FALSE(bus._InsertItem(5, &a)) << "past the end";
    EXPECT_FALSE(bus._InsertItem(-2, &a));
    ASSERT_EQ(bus._GetItemCount(), 3);
    EXPECT_EQ(ValueAt(bus, 0), 1);
    EXPECT_EQ(ValueAt(bus, 1), 2);
    EXPECT_EQ(ValueAt(bus, 2), 3);
    EXPECT_EQ(bus._GetItem(3), nullptr);
    EXPECT_EQ(bus._GetItem(-1), nullptr);
    // Starts at 7 so that the 0 expected below must have been written by the query.
    int64_t value = 7;
    void* item = nullptr;
    EXPECT_TRUE(bus._QueryItem(2, &value, &item));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(item, bus._GetItem(2));
    EXPECT_FALSE(bus._QueryItem(3, &value, &item));
    EXPECT_EQ(item, nullptr);
    EXPECT_TRUE(bus._HasItem(0));
    EXPECT_FALSE(bus._HasItem(3));
}

// A bus cleared or destroyed with records still in it gives back what they hold.
TEST(CPlvPreviewbus, RecordsLeavingTheBusGiveBackTheirReferences)
{
    // The list is global and would otherwise carry over what an earlier run logged.
    g_released.clear();
    {
        CPlvPreviewbus bus(sizeof(Record), Release);
        const Record a{9, 1}, b{9, 2};
        ASSERT_TRUE(bus._InsertItem(-1, &a));
        ASSERT_TRUE(bus._InsertItem(-1, &b));
        bus._Clear();
        EXPECT_EQ(g_released, (std::vector<int32_t>{1, 2}));
        EXPECT_TRUE(bus._IsEmpty());
        ASSERT_TRUE(bus._InsertItem(-1, &b));
    }
    // Clearing logged 1 and 2; the end of the scope adds only the 2 inserted afterwards, so
    // cleared records are not released again.
    EXPECT_EQ(g_released, (std::vector<int32_t>{1, 2, 2}));
}

TEST(PlvPreviewbusItems, FreshItemsHoldNothing)
{
    PlvPreviewbusChar run;
    // The fields are dirtied first so that Reset has something to undo. The address only serves as
    // a non-null pointer and is never followed.
    run.list = reinterpret_cast<CPlvList*>(&run);
    run.start = 3;
    run.Reset();
    EXPECT_EQ(run.kind, 1);
    EXPECT_EQ(run.list, nullptr);
    EXPECT_EQ(run.para, nullptr);
    EXPECT_EQ(run.start, 0xFFFFFFFFu);
    EXPECT_EQ(run.end, 0xFFFFFFFFu);
    EXPECT_EQ(run.id, 0xFFFFFFFFu);
    PlvPreviewbusPara para;
    para.id = 4;
    para.Reset();
    EXPECT_EQ(para.kind, 2);
    EXPECT_EQ(para.list, nullptr);
    EXPECT_EQ(para.para, nullptr);
    EXPECT_EQ(para.id, 0xFFFFFFFFu);
}

}  // namespace
