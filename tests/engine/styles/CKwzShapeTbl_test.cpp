// The shared shape tables: default entry, sharing, reuse of freed ids, reference
// counts, enumeration, the limits of tables named by 16-bit ids, and the id holders.
#include <gtest/gtest.h>

#include <vector>

#include "engine/styles/CKwzShapeTbl.h"

namespace shapetbl_test {

// A small record: equal when the values match.
struct Rec : CKwzShapeRefCnt {
    int value = 0;
    bool failAssign = false;
    static inline int releases = 0;

    bool _Init(int kind)
    {
        value = kind == 0 ? 100 : 200;
        return true;
    }
    bool _Assign(const Rec& other)
    {
        if (other.failAssign)
            return false;
        value = other.value;
        return true;
    }
    bool _IsEqual(const Rec& other) const { return value == other.value; }
    void _OnRelease() { ++releases; }
};

Rec Make(int value)
{
    Rec r;
    r.value = value;
    return r;
}

CKwzShapeTbl<Rec>* g_bound = nullptr;
CKwzShapeTbl<Rec>* KwzShapeTblOf(const Rec*)
{
    return g_bound;
}

struct ShapeTbl : ::testing::Test {
    CKwzShapeTbl<Rec> table{9, 0xFFFE};
    void SetUp() override
    {
        g_bound = &table;
        Rec::releases = 0;
        ASSERT_TRUE(table._Init());
    }
    void TearDown() override { g_bound = nullptr; }
    int Count(int id) { return table._Get(id)->m_nRefCnt; }
};

TEST_F(ShapeTbl, DefaultEntryIsPermanentAndShared)
{
    EXPECT_EQ(table.GetSize(), 1);
    EXPECT_EQ(table._Get(0)->value, 100);
    EXPECT_EQ(table._Get(0)->_GetID(), 0);
    const int before = Count(0);
    EXPECT_EQ(table._New(Make(100)), 0);
    table._Inc(0);
    table._Dec(0);
    table._Dec(-1);
    table._Inc(-1);
    EXPECT_EQ(Count(0), before);
    EXPECT_EQ(table.GetSize(), 1);
}

TEST_F(ShapeTbl, EqualRecordsShareOneEntry)
{
    EXPECT_EQ(table._New(Make(7)), 1);
    EXPECT_EQ(table._New(Make(7)), 1);
    EXPECT_EQ(Count(1), 2);
    EXPECT_EQ(table._Get(1)->_GetID(), 1);
    EXPECT_EQ(table._New(Make(8)), 2);
}

TEST_F(ShapeTbl, FreedIdsAreReusedLowestFirstAndNeverMatched)
{
    ASSERT_EQ(table._New(Make(1)), 1);
    ASSERT_EQ(table._New(Make(2)), 2);
    ASSERT_EQ(table._New(Make(3)), 3);
    table._Dec(2);
    table._Dec(1);
    EXPECT_EQ(Rec::releases, 2);
    // A free entry keeps its contents but is not matched: the equal record is stored
    // again, into the lowest free id.
    EXPECT_EQ(table._New(Make(2)), 1);
    EXPECT_EQ(table._Get(1)->value, 2);
    EXPECT_EQ(table._New(Make(9)), 2);
    EXPECT_EQ(table.GetSize(), 4);
}

TEST_F(ShapeTbl, MarkedEntriesAreNeverShared)
{
    ASSERT_EQ(table._New(Make(5)), 1);
    table._Get(1)->_SetRefShape(1, true);
    EXPECT_EQ(table._New(Make(5)), 2);
    // Dropping the last reference clears the marks.
    table._Dec(1);
    EXPECT_FALSE(table._Get(1)->_GetRefShape());
}

TEST_F(ShapeTbl, LookupsOutsideTheTableAnswerTheDefault)
{
    ASSERT_EQ(table._New(Make(5)), 1);
    EXPECT_EQ(table._Get(-1), table._Get(0));
    EXPECT_EQ(table._Get(2), table._Get(0));
    // Counting an id that names no entry must not touch the default record.
    table._Inc(50);
    table._Dec(50);
    EXPECT_EQ(Count(1), 1);
    CKwzShapeTbl<Rec> empty(9);
    EXPECT_EQ(empty._Get(0), nullptr);
}

TEST_F(ShapeTbl, FailedCopyAnswersMinusOne)
{
    Rec bad = Make(5);
    bad.failAssign = true;
    EXPECT_EQ(table._New(bad), -1);
    // The grown entry stays free and is used next.
    EXPECT_EQ(table._New(Make(6)), 1);
}

TEST_F(ShapeTbl, EnumerationYieldsDefaultThenEntriesInUse)
{
    ASSERT_EQ(table._New(Make(1)), 1);
    table._Inc(1);
    ASSERT_EQ(table._New(Make(2)), 2);
    ASSERT_EQ(table._New(Make(3)), 3);
    table._Dec(2);
    std::vector<int> ids;
    KWZPOSITION cursor = table._Enum();
    while (cursor)
        ids.push_back(table._Next(cursor)->_GetID());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 3}));
}

TEST_F(ShapeTbl, ExitCountsEntriesStillReferencedAndEmpties)
{
    ASSERT_EQ(table._New(Make(1)), 1);
    ASSERT_EQ(table._New(Make(2)), 2);
    ASSERT_EQ(table._New(Make(3)), 3);
    table._Dec(2);
    EXPECT_EQ(table._Exit(), 2);
    EXPECT_EQ(table.GetSize(), 0);
    EXPECT_TRUE(table._Init());
    EXPECT_EQ(table.GetSize(), 1);
}

TEST_F(ShapeTbl, SixteenBitTableNeverHandsOutTheNoIdValue)
{
    // Ids 0 to 0xFFFE in use: the next record would get 0xFFFF, the holders' "no id".
    ASSERT_TRUE(table.SetSize(0xFFFF));
    for (int32_t i = 1; i < 0xFFFF; ++i) {
        table._Get(i)->value = -i;
        table._Get(i)->m_nRefCnt = 1;
    }
    EXPECT_EQ(table._New(Make(5)), -1);
    EXPECT_EQ(table.GetSize(), 0xFFFF);
    // A freed id is still handed out.
    table._Dec(0xFFFE);
    EXPECT_EQ(table._New(Make(5)), 0xFFFE);

    CKwzShapeID<Rec, unsigned short> holder(0xFFFE);
    EXPECT_FALSE(holder._New(Make(6)));
    EXPECT_EQ(static_cast<uint32_t>(holder), 0xFFFEu);
    EXPECT_EQ(Count(0xFFFE), 2);
}

TEST_F(ShapeTbl, TypePresentTableKeepsTypeEntry)
{
    CKwzShapeTbl<Rec> typed(0x100);
    ASSERT_TRUE(typed.IsTypePresent());
    ASSERT_TRUE(typed._Init());
    EXPECT_EQ(typed._Get(1)->value, 200);
    EXPECT_EQ(typed._New(Make(200)), 1);
    EXPECT_EQ(typed._New(Make(7)), 2);
    EXPECT_EQ(typed._Exit(), 1);
    EXPECT_FALSE(CKwzShapeTbl<Rec>(-1).IsTypePresent());
    EXPECT_FALSE(CKwzShapeTbl<Rec>(0x200).IsTypePresent());
}

TEST_F(ShapeTbl, HoldersMoveTheirReferences)
{
    const int32_t id = table._New(Make(4));
    {
        CKwzShapeID<Rec, unsigned int> a(static_cast<uint32_t>(id));
        EXPECT_EQ(Count(id), 2);
        a = static_cast<uint32_t>(id);
        const CKwzShapeID<Rec, unsigned int>& same = a;
        a = same;
        EXPECT_EQ(Count(id), 2);
        CKwzShapeID<Rec, unsigned int> b(a);
        EXPECT_EQ(Count(id), 3);
        ASSERT_TRUE(b._New(Make(11)));
        EXPECT_EQ(Count(id), 2);
        EXPECT_EQ(b._Get()->value, 11);
        b = 0xFFFFFFFFu;
        EXPECT_TRUE(b._IsInvalid());
        EXPECT_EQ(Rec::releases, 1);
    }
    EXPECT_EQ(Count(id), 1);
    CKwzShapeID<Rec, unsigned short> narrow(0xFFFF);
    EXPECT_EQ(static_cast<uint32_t>(narrow), 0xFFFFu);
}

}  // namespace shapetbl_test
