// The shared shape tables: default entry, sharing, reuse of freed ids, reference
// counts, enumeration, the limits of tables named by 16-bit ids, and the id holders.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/CKwzShapeTbl.h"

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

// A record found through the table's index: equal records hash alike, and pairs of
// values share a hash.
struct HashedRec : Rec {
    uint64_t _Hash() const { return static_cast<uint64_t>(value) / 2; }
    bool _Assign(const HashedRec& other) { return Rec::_Assign(other); }
    bool _IsEqual(const HashedRec& other) const { return Rec::_IsEqual(other); }
};

HashedRec MakeHashed(int value)
{
    HashedRec r;
    r.value = value;
    return r;
}

CKwzShapeTbl<HashedRec>* g_boundHashed = nullptr;
CKwzShapeTbl<HashedRec>* KwzShapeTblOf(const HashedRec*)
{
    return g_boundHashed;
}

TEST(ShapeTblLimits, SixteenBitTableNeverHandsOutTheNoIdValue)
{
    CKwzShapeTbl<HashedRec> table(9, 0xFFFE);
    g_boundHashed = &table;
    ASSERT_TRUE(table._Init());
    // Ids 0 to 0xFFFE in use: the next record would get 0xFFFF, the holders' "no id".
    for (int32_t i = 1; i < 0xFFFF; ++i)
        ASSERT_EQ(table._New(MakeHashed(-i)), i);
    EXPECT_EQ(table._New(MakeHashed(5)), -1);
    EXPECT_EQ(table.GetSize(), 0xFFFF);
    // A freed id is still handed out.
    table._Dec(0xFFFE);
    EXPECT_EQ(table._New(MakeHashed(5)), 0xFFFE);

    {
        CKwzShapeID<HashedRec, unsigned short> holder(0xFFFE);
        EXPECT_FALSE(holder._New(MakeHashed(6)));
        EXPECT_EQ(static_cast<uint32_t>(holder), 0xFFFEu);
        EXPECT_EQ(table._Get(0xFFFE)->m_nRefCnt, 2);
    }
    g_boundHashed = nullptr;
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

// The index must give the walk's answers: the lowest equal id in use, marked entries
// passed over, the lowest free slot reused. Both tables run one sequence of operations.
TEST(ShapeTblIndex, AnswersAsTheWalkDoes)
{
    CKwzShapeTbl<Rec> walked(0x100, 0xFFFE);
    CKwzShapeTbl<HashedRec> indexed(0x100, 0xFFFE);
    ASSERT_TRUE(walked._Init());
    ASSERT_TRUE(indexed._Init());
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        const uint32_t op = next(8);
        if (op < 4) {
            const int value = static_cast<int>(next(40));
            ASSERT_EQ(walked._New(Make(value)), indexed._New(MakeHashed(value)));
        } else if (op < 7) {
            const int32_t id = static_cast<int32_t>(next(static_cast<uint32_t>(walked.GetSize()) + 2));
            walked._Dec(id);
            indexed._Dec(id);
        } else {
            // Marking an entry hides it from sharing; a duplicate may then be stored.
            const int32_t id = static_cast<int32_t>(next(static_cast<uint32_t>(walked.GetSize())));
            walked._Get(id)->_SetRefShape(1, true);
            indexed._Get(id)->_SetRefShape(1, true);
        }
        ASSERT_EQ(walked.GetSize(), indexed.GetSize());
    }
    for (int32_t id = 0; id < walked.GetSize(); ++id)
        EXPECT_EQ(walked._Get(id)->m_nRefCnt, indexed._Get(id)->m_nRefCnt) << id;
}

TEST_F(ShapeTbl, DamagedIdNeverRevivesAFreeEntry)
{
    const int32_t id = table._New(Make(4));
    table._Dec(id);
    ASSERT_EQ(Rec::releases, 1);
    table._Inc(id);
    table._Dec(id);
    EXPECT_EQ(Count(id), 0);
    EXPECT_EQ(Rec::releases, 1);
    EXPECT_EQ(table._New(Make(9)), id);
}

// Records whose destructors would give references back elsewhere.
struct CountedRec : Rec {
    static inline int destroyed = 0;
    ~CountedRec() { ++destroyed; }
    bool _Assign(const CountedRec& other) { return Rec::_Assign(other); }
    bool _IsEqual(const CountedRec& other) const { return Rec::_IsEqual(other); }
};

TEST(ShapeTblEnd, DroppingTableRunsNoRecordDestructor)
{
    struct Case {
        const char* name;
        KwzShapeRecordEnd end;
        bool destroys;
    };
    for (const Case& c :
         {Case{"destroy", KwzShapeRecordEnd::Destroy, true}, Case{"drop", KwzShapeRecordEnd::Drop, false}}) {
        SCOPED_TRACE(c.name);
        CountedRec::destroyed = 0;
        {
            CKwzShapeTbl<CountedRec> table(0x100, 0xFFFE, c.end);
            ASSERT_TRUE(table._Init());
            CountedRec r;
            r.value = 3;
            ASSERT_EQ(table._New(r), 2);
            const int before = CountedRec::destroyed;
            EXPECT_EQ(table._Exit(), 1);
            EXPECT_EQ(CountedRec::destroyed > before, c.destroys);
        }
    }
}

}  // namespace shapetbl_test
