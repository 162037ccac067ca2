/*
 * Tests the parameter set, a hash table from numeric ids to items, through its interface. A walk
 * starts with EnumItem and passes a position to NextItem or NextItemID until it becomes 0. Stored
 * items belong to the set, while reads give borrowed views. The later tests combine two sets:
 * Merge, Intersect, MergeMixed, IsSubsetOf and IsEquivalent go down into nested sets and, except
 * for Merge, refuse a set with another id.
 */
#include "params/sets/CKwzParameterSetImpl.h"

#include <gtest/gtest.h>

#include <vector>

#include "params/sets/IKwzParameterArray.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/params/support/TestBinDataManager.h"

namespace {

// Releases the set at the end of a test.
struct SetHolder {
    explicit SetHolder(IKwzParameterSet* p) : set(p) {}
    ~SetHolder()
    {
        if (set)
            set->Release();
    }
    IKwzParameterSet* operator->() const { return set; }
    IKwzParameterSet* set;
};

// Stores a number under a chosen code. A failed ASSERT leaves just this helper, not the calling
// test, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
void PutInt(IKwzParameterSet* set, uint32_t id, int32_t number, uint16_t code = KWZ_PARAM_INT32)
{
    CKwzParam value(code, number);
    ASSERT_TRUE(set->SetItemValue(id, value));
}

// The set takes the text over, so the local item is a mere view when it is destroyed here and
// frees nothing.
void PutText(IKwzParameterSet* set, uint32_t id, const wchar_t* text)
{
    CKwzParam value(text);
    ASSERT_TRUE(set->SetItemValue(id, value));
}

// Lists the ids in enumeration order. NextItem returns the current id and moves position on; it
// becomes 0 after the last item and is 0 at once for an empty set.
std::vector<uint32_t> Ids(IKwzParameterSet* set)
{
    std::vector<uint32_t> ids;
    CKwzParam value;
    for (KWZPOSITION position = set->EnumItem(); position;)
        ids.push_back(set->NextItem(position, value));
    return ids;
}

TEST(CKwzParameterSetImpl, QueryInterfaceAlwaysFailsAndCountsAreReturned)
{
    IKwzParameterSet* set = KwzCreateParameterSet(5);
    ASSERT_NE(set, nullptr);
    void* out = set;
    const _GUID anyIds[] = {_GUID{}, {0x00000000, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}};
    for (const _GUID& iid : anyIds) {
        EXPECT_EQ(set->QueryInterface(iid, &out), static_cast<PRESULT>(0x80000004u));
        EXPECT_EQ(out, nullptr);
    }
    // Creation counts as 1, so AddRef gives 2, and each Release returns what is left.
    EXPECT_EQ(set->AddRef(), 2u);
    EXPECT_EQ(set->Release(), 1u);
    EXPECT_EQ(set->Release(), 0u);  // deleted here; the leak checker sees the rest
}

TEST(CKwzParameterSetImpl, EnumerationFollowsBucketsThenChains)
{
    SetHolder set(KwzCreateParameterSet(1));
    EXPECT_EQ(set->EnumItem(), 0u);

    // 193 buckets: 0x4000 lies in bucket 172, 0x4015 in bucket 0.
    ASSERT_NO_FATAL_FAILURE(PutInt(set.set, 0x4000, 1));
    // 0x4000 is 16384 = 84 * 193 + 172 and 0x4015 is 16405 = 85 * 193, so the id stored second is
    // listed first.
    ASSERT_NO_FATAL_FAILURE(PutInt(set.set, 0x4015, 2));
    EXPECT_EQ(Ids(set.set), (std::vector<uint32_t>{0x4015, 0x4000}));

    // Ids of one bucket: the later one comes first.
    ASSERT_NO_FATAL_FAILURE(PutInt(set.set, 0x4015 + 193, 3));
    EXPECT_EQ(Ids(set.set), (std::vector<uint32_t>{0x4015 + 193, 0x4015, 0x4000}));

    KWZPOSITION position = set->EnumItem();
    uint32_t id = 0;
    EXPECT_TRUE(set->NextItemID(position, id));
    EXPECT_TRUE(set->NextItemID(position, id));
    // The result tells whether another item follows, not whether id was filled. A loop that reads
    // id just while the result is true would miss the last item.
    EXPECT_FALSE(set->NextItemID(position, id));  // the last item still gives its id
    EXPECT_EQ(id, 0x4000u);
    EXPECT_EQ(position, 0u);
}

TEST(CKwzParameterSetImpl, TableGrowsToTheNextPrimeOfTheSeries)
{
    SetHolder set(KwzCreateParameterSet(1));
    for (uint32_t id = 0; id <= 193; ++id)
        ASSERT_NO_FATAL_FAILURE(PutInt(set.set, id, static_cast<int32_t>(id)));
    // 194 items no longer fit 193 buckets: with 389, id 389 shares bucket 0 with id 0
    // and, inserted later, comes first. (With 193 buckets 193 would precede 0.)
    ASSERT_NO_FATAL_FAILURE(PutInt(set.set, 389, 0));
    // Without growth 389 would lie in bucket 3 (389 - 2 * 193) and come after 193, 0, 1 and 2.
    std::vector<uint32_t> expected{389};
    for (uint32_t id = 0; id <= 193; ++id)
        expected.push_back(id);
    EXPECT_EQ(Ids(set.set), expected);
}

TEST(CKwzParameterSetImpl, WalkVisitsEveryItemOnceWithItsValue)
{
    SetHolder set(KwzCreateParameterSet(1));
    constexpr uint32_t kCount = 5000;
    // The largest id is 4999 * 7919 = 39587081, which fits 32 bits, so dividing an id by 7919
    // gives back the number stored under it.
    for (uint32_t i = 0; i < kCount; ++i)
        ASSERT_NO_FATAL_FAILURE(PutInt(set.set, i * 7919u, static_cast<int32_t>(i)));
    std::vector<int> seen(kCount, 0);
    CKwzParam value;
    for (KWZPOSITION position = set->EnumItem(); position;) {
        const uint32_t id = set->NextItem(position, value);
        ASSERT_EQ(id % 7919u, 0u);
        ASSERT_EQ(static_cast<uint32_t>(value.GetInt()), id / 7919u);
        ++seen[id / 7919u];
    }
    for (int count : seen)
        ASSERT_EQ(count, 1);

    // A walk that does not start at the cached position still finds its ordinal.
    KWZPOSITION position = 3;
    uint32_t third = 0;
    set->NextItemID(position, third);
    EXPECT_EQ(third, Ids(set.set)[2]);
    EXPECT_EQ(position, 4u);
}

TEST(CKwzParameterSetImpl, StoringTakesOverOwnership)
{
    SetHolder set(KwzCreateParameterSet(1));
    ASSERT_NO_FATAL_FAILURE(PutText(set.set, 10, L"old text"));
    CKwzParam number(KWZ_PARAM_UINT32, uint32_t{42});
    ASSERT_TRUE(set->SetItemValue(10, number));  // the text is released once
    EXPECT_EQ(set->GetItemParam(10)->GetUInt(), 42u);
    EXPECT_EQ(set->GetItemParam(10)->flags, 0);

    CKwzParam text(L"handed over");
    ASSERT_TRUE(set->SetItemValue(11, text));
    EXPECT_TRUE(text.IsBorrowed());
    EXPECT_STREQ(text.GetString(), L"handed over");
    // The same address shows that the buffer was passed on, not copied. text may be read just as
    // long as item 11 keeps that value.
    EXPECT_EQ(text.GetString(), set->GetItemParam(11)->GetString());

    // A missing id gives an empty item, not null, so typed reads work on the result. GetItemValue
    // reports the miss by returning false.
    const tagKWZPARAM* missing = set->GetItemParam(99);
    EXPECT_EQ(missing->type, KWZ_PARAM_EMPTY);
    EXPECT_EQ(missing->GetInt(), 0);
    EXPECT_STREQ(missing->GetString(), L"");
    CKwzParam out;
    EXPECT_FALSE(set->GetItemValue(99, out));
}

TEST(CKwzParameterSetImpl, BorrowedViewsAreStoredAsCopies)
{
    SetHolder source(KwzCreateParameterSet(1));
    SetHolder target(KwzCreateParameterSet(1));
    ASSERT_NO_FATAL_FAILURE(PutText(source.set, 1, L"shared?"));
    CKwzParam view;
    ASSERT_TRUE(source->GetItemValue(1, view));
    // The view owns nothing, so target cannot take its pointer over; it needs a copy that outlives
    // the item in source.
    ASSERT_TRUE(target->SetItemValue(1, view));
    EXPECT_NE(target->GetItemParam(1)->GetString(), source->GetItemParam(1)->GetString());

    // Storing a view of an item back onto that item keeps the text alive.
    ASSERT_TRUE(source->SetItemValue(1, view));
    EXPECT_STREQ(source->GetItemParam(1)->GetString(), L"shared?");
    // This frees the text behind view, which must not be read afterwards; destroying the view
    // frees nothing.
    source->RemoveItem(1);
    EXPECT_STREQ(target->GetItemParam(1)->GetString(), L"shared?");
}

TEST(CKwzParameterSetImpl, NestedObjectsAndRemoval)
{
    SetHolder set(KwzCreateParameterSet(1));
    ASSERT_NO_FATAL_FAILURE(PutText(set.set, 5, L"replaced"));
    // Creating a set under an id in use releases the old text. The parent owns inner, so the test
    // must not release it or use it after RemoveItem(5).
    IKwzParameterSet* inner = set->CreateItemSet(5, 77);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(set->GetSet(5), inner);
    EXPECT_EQ(set->GetArray(5), nullptr);
    EXPECT_EQ(inner->GetSetID(), 77u);
    IKwzParameterArray* array = set->CreateItemArray(6, 3);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->GetCount(), 3);
    EXPECT_EQ(set->GetArray(6), array);
    // A refused null must not leave an empty item behind under id 7.
    EXPECT_FALSE(set->SetItemSet(7, nullptr));
    EXPECT_FALSE(set->ItemExist(7));

    EXPECT_TRUE(set->RemoveItem(5));
    EXPECT_FALSE(set->RemoveItem(5));
    // Besides dropping the items, RemoveAll replaces the set's own id, which Intersect and the
    // comparisons require to match.
    EXPECT_EQ(set->RemoveAll(9), set.set);
    EXPECT_EQ(set->GetItemCount(), 0);
    EXPECT_EQ(set->GetSetID(), 9u);
}

TEST(CKwzParameterSetImpl, MergeCombinesNestedSetsAndReplacesTheRest)
{
    SetHolder target(KwzCreateParameterSet(1));
    SetHolder source(KwzCreateParameterSet(2));
    ASSERT_NO_FATAL_FAILURE(PutInt(target->CreateItemSet(0x4000, 3), 2, 6));
    ASSERT_NO_FATAL_FAILURE(PutInt(source->CreateItemSet(0x4000, 3), 1, 5));
    ASSERT_NO_FATAL_FAILURE(PutText(target.set, 0x4001, L"released"));
    ASSERT_NO_FATAL_FAILURE(PutInt(source.set, 0x4001, 7));
    ASSERT_NO_FATAL_FAILURE(PutInt(target.set, 0x4002, 8));
    // The root ids 1 and 2 differ, which Merge accepts, and target keeps its own. Under 0x4000
    // both sides hold sets, so {2: 6} takes in {1: 5}; under 0x4001 the number replaces the text;
    // 0x4002 is missing in source and stays.
    ASSERT_TRUE(target->Merge(source.set));
    IKwzParameterSet* merged = target->GetSet(0x4000);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetItemCount(), 2);
    EXPECT_EQ(merged->GetItemParam(1)->GetInt(), 5);
    EXPECT_EQ(merged->GetItemParam(2)->GetInt(), 6);
    EXPECT_EQ(target->GetItemParam(0x4001)->GetInt(), 7);
    EXPECT_EQ(target->GetItemParam(0x4002)->GetInt(), 8);
    EXPECT_EQ(target->GetSetID(), 1u);
    EXPECT_FALSE(target->Merge(nullptr));
}

TEST(CKwzParameterSetImpl, MergeFromASetNestedInsideSurvivesItsRemoval)
{
    SetHolder root(KwzCreateParameterSet(1));
    IKwzParameterSet* inner = root->CreateItemSet(5, 1);
    ASSERT_NO_FATAL_FAILURE(PutInt(inner, 5, 7));
    ASSERT_NO_FATAL_FAILURE(PutInt(inner, 6, 8));
    // Item 5 of root (the inner set itself) is replaced while inner is being walked.
    ASSERT_TRUE(root->Merge(inner));
    EXPECT_EQ(root->GetItemParam(5)->GetInt(), 7);
    EXPECT_EQ(root->GetItemParam(6)->GetInt(), 8);
}

TEST(CKwzParameterSetImpl, CloneIsDeep)
{
    TestBinDataManager manager;
    SetHolder source(KwzCreateParameterSet(12));
    ASSERT_NO_FATAL_FAILURE(PutText(source.set, 1, L"text"));
    ASSERT_NO_FATAL_FAILURE(PutInt(source->CreateItemSet(2, 4), 1, 10));
    IKwzParameterArray* array = source->CreateItemArray(3, 1);
    CKwzParam element(KWZ_PARAM_INT32, int32_t{20});
    array->SetItemValue(0, element);
    CKwzParam data;
    data.InitBinData(30, &manager, false);
    // The reference taken by data passes to source. The clone adds a second one and gives it back
    // at the end of its scope.
    source->SetItemValue(4, data);

    {
        SetHolder clone(source->Clone());
        ASSERT_NE(clone.set, nullptr);
        EXPECT_EQ(clone->GetSetID(), 12u);
        EXPECT_TRUE(clone->IsEquivalent(source.set, nullptr));
        EXPECT_EQ(Ids(clone.set), Ids(source.set));
        EXPECT_EQ(manager.Refs(30), 2);

        // A nested set, an array element and a text are changed in the clone; a part shared with
        // source would show there as 11, 21 or the new text.
        ASSERT_NO_FATAL_FAILURE(PutInt(clone->GetSet(2), 1, 11));
        CKwzParam other(KWZ_PARAM_INT32, int32_t{21});
        clone->GetArray(3)->SetItemValue(0, other);
        ASSERT_NO_FATAL_FAILURE(PutText(clone.set, 1, L"changed"));
        EXPECT_EQ(source->GetSet(2)->GetItemParam(1)->GetInt(), 10);
        EXPECT_EQ(source->GetArray(3)->GetItemParam(0)->GetInt(), 20);
        EXPECT_STREQ(source->GetItemParam(1)->GetString(), L"text");
    }
    EXPECT_EQ(manager.Refs(30), 1);
}

TEST(CKwzParameterSetImpl, EquivalenceAndSubset)
{
    SetHolder a(KwzCreateParameterSet(1));
    SetHolder b(KwzCreateParameterSet(1));
    ASSERT_NO_FATAL_FAILURE(PutInt(a.set, 1, 3, KWZ_PARAM_INT32));
    ASSERT_NO_FATAL_FAILURE(PutInt(b.set, 1, 3, KWZ_PARAM_UINT32));
    ASSERT_NO_FATAL_FAILURE(PutInt(a->CreateItemSet(2, 8), 1, 4));
    ASSERT_NO_FATAL_FAILURE(PutInt(b->CreateItemSet(2, 8), 1, 4));
    // With null as comparison function, 3 under KWZ_PARAM_INT32 equals 3 under KWZ_PARAM_UINT32.
    EXPECT_TRUE(a->IsEquivalent(b.set, nullptr));
    EXPECT_TRUE(a->IsSubsetOf(b.set, nullptr));

    ASSERT_NO_FATAL_FAILURE(PutInt(b.set, 3, 0));  // one item more
    // An extra item in b breaks equivalence but not the subset relation, which asks that b hold
    // every item of a. Item 3 has no partner in a, so the reverse check fails.
    EXPECT_FALSE(a->IsEquivalent(b.set, nullptr));
    EXPECT_TRUE(a->IsSubsetOf(b.set, nullptr));
    EXPECT_FALSE(b->IsSubsetOf(a.set, nullptr));

    ASSERT_NO_FATAL_FAILURE(PutInt(b->GetSet(2), 2, 5));  // nested sets compared by the running operation
    // The nested {1: 4} is a subset of {1: 4, 2: 5}. Compared for equivalence, the nested pair
    // would fail.
    EXPECT_TRUE(a->IsSubsetOf(b.set, nullptr));

    SetHolder c(KwzCreateParameterSet(1));
    SetHolder d(KwzCreateParameterSet(1));
    CKwzParam one(KWZ_PARAM_DOUBLE, 1.0), two(KWZ_PARAM_DOUBLE, 2.0);
    c->SetItemValue(1, one);
    d->SetItemValue(1, two);
    EXPECT_FALSE(c->IsEquivalent(d.set, nullptr));
    // The comparison function decides for plain items.
    auto anything = [](uint32_t, const tagKWZPARAM*, const tagKWZPARAM*) { return true; };
    EXPECT_TRUE(c->IsEquivalent(d.set, anything));

    SetHolder otherId(KwzCreateParameterSet(2));
    SetHolder empty(KwzCreateParameterSet(1));
    // Both sets are empty, so the differing set ids alone decide.
    EXPECT_FALSE(empty->IsEquivalent(otherId.set, nullptr));
    EXPECT_FALSE(empty->IsSubsetOf(otherId.set, nullptr));

    // Arrays: equal counts, equal elements.
    SetHolder e(KwzCreateParameterSet(1));
    SetHolder f(KwzCreateParameterSet(1));
    CKwzParam seven(KWZ_PARAM_INT32, int32_t{7});
    e->CreateItemArray(1, 2)->SetItemValue(1, seven);
    CKwzParam sevenAgain(KWZ_PARAM_INT32, int32_t{7});
    f->CreateItemArray(1, 2)->SetItemValue(1, sevenAgain);
    EXPECT_TRUE(e->IsEquivalent(f.set, nullptr));
    // The added element is empty, yet a count of 3 against 2 is enough to make the arrays unequal.
    f->GetArray(1)->SetCount(3);
    EXPECT_FALSE(e->IsEquivalent(f.set, nullptr));
}

TEST(CKwzParameterSetImpl, IntersectKeepsWhatBothHoldAlike)
{
    SetHolder mine(KwzCreateParameterSet(1));
    SetHolder theirs(KwzCreateParameterSet(1));
    ASSERT_NO_FATAL_FAILURE(PutInt(mine.set, 1, 1));
    ASSERT_NO_FATAL_FAILURE(PutInt(theirs.set, 1, 1));
    ASSERT_NO_FATAL_FAILURE(PutInt(mine.set, 2, 2));
    ASSERT_NO_FATAL_FAILURE(PutInt(theirs.set, 2, 3));
    ASSERT_NO_FATAL_FAILURE(PutInt(mine.set, 3, 3));  // missing in theirs
    IKwzParameterSet* keeps = mine->CreateItemSet(4, 9);
    ASSERT_NO_FATAL_FAILURE(PutInt(keeps, 1, 1));
    ASSERT_NO_FATAL_FAILURE(PutInt(keeps, 2, 2));
    IKwzParameterSet* keepsTheirs = theirs->CreateItemSet(4, 9);
    ASSERT_NO_FATAL_FAILURE(PutInt(keepsTheirs, 1, 1));
    ASSERT_NO_FATAL_FAILURE(PutInt(keepsTheirs, 2, 5));
    ASSERT_NO_FATAL_FAILURE(PutInt(mine->CreateItemSet(5, 9), 1, 1));  // intersects to nothing
    ASSERT_NO_FATAL_FAILURE(PutInt(theirs->CreateItemSet(5, 9), 1, 2));

    // Item 1 is equal and stays; item 2 goes, as 2 meets 3. In item 4 the nested sets share {1:
    // 1}, so one item is left. In item 5 nothing is left, and the emptied set is removed from its
    // parent. Items 1 and 4 remain.
    ASSERT_TRUE(mine->Intersect(theirs.set, nullptr));
    EXPECT_TRUE(mine->ItemExist(1));
    EXPECT_FALSE(mine->ItemExist(2));
    EXPECT_FALSE(mine->ItemExist(3));
    ASSERT_TRUE(mine->ItemExist(4));
    EXPECT_EQ(mine->GetSet(4)->GetItemCount(), 1);
    EXPECT_FALSE(mine->ItemExist(5));

    SetHolder otherId(KwzCreateParameterSet(2));
    EXPECT_FALSE(mine->Intersect(otherId.set, nullptr));
    EXPECT_EQ(mine->GetItemCount(), 2);
}

TEST(CKwzParameterSetImpl, MergeMixedMarksDifferencesThatRemoveNullItemDrops)
{
    SetHolder mine(KwzCreateParameterSet(1));
    SetHolder theirs(KwzCreateParameterSet(1));
    ASSERT_NO_FATAL_FAILURE(PutInt(mine.set, 1, 1));
    ASSERT_NO_FATAL_FAILURE(PutInt(theirs.set, 1, 1));
    ASSERT_NO_FATAL_FAILURE(PutText(mine.set, 2, L"a"));
    ASSERT_NO_FATAL_FAILURE(PutText(theirs.set, 2, L"b"));
    ASSERT_NO_FATAL_FAILURE(PutText(theirs.set, 3, L"only theirs"));
    ASSERT_NO_FATAL_FAILURE(PutInt(mine.set, 4, 4));  // only mine: stays
    IKwzParameterSet* nested = mine->CreateItemSet(5, 9);
    ASSERT_NO_FATAL_FAILURE(PutInt(nested, 1, 1));
    ASSERT_NO_FATAL_FAILURE(PutInt(nested, 2, 2));
    IKwzParameterSet* nestedTheirs = theirs->CreateItemSet(5, 9);
    ASSERT_NO_FATAL_FAILURE(PutInt(nestedTheirs, 1, 1));
    ASSERT_NO_FATAL_FAILURE(PutInt(nestedTheirs, 2, 3));
    ASSERT_NO_FATAL_FAILURE(PutInt(theirs.set, 6, 6));
    CKwzParam mark;
    mine->SetItemValue(6, mark);  // already marked: stays empty

    // Item 2 differs and becomes an empty mark under the same id. Item 3 arrives as a copy with
    // its own text. Item 6 stays marked although theirs holds a 6, so a later merge does not undo
    // an earlier difference.
    ASSERT_TRUE(mine->MergeMixed(theirs.set, nullptr));
    EXPECT_EQ(mine->GetItemParam(1)->GetInt(), 1);
    EXPECT_TRUE(mine->ItemExist(2));
    EXPECT_EQ(mine->GetItemParam(2)->type, KWZ_PARAM_EMPTY);
    EXPECT_STREQ(mine->GetItemParam(3)->GetString(), L"only theirs");
    EXPECT_NE(mine->GetItemParam(3)->GetString(), theirs->GetItemParam(3)->GetString());
    EXPECT_EQ(mine->GetItemParam(4)->GetInt(), 4);
    ASSERT_EQ(mine->GetSet(5), nested);
    // Inside a nested set a difference is removed, not marked: item 2 (2 against 3) goes and item
    // 1 is left, while the nested set itself stays in place.
    EXPECT_EQ(nested->GetItemCount(), 1);
    EXPECT_EQ(mine->GetItemParam(6)->type, KWZ_PARAM_EMPTY);

    // Marks inside nested sets go too, arrays keep their empty elements.
    ASSERT_NO_FATAL_FAILURE(PutInt(nested, 3, 0));
    CKwzParam nestedMark;
    nested->SetItemValue(4, nestedMark);
    mine->CreateItemArray(7, 2);
    ASSERT_TRUE(mine->RemoveNullItem());
    EXPECT_FALSE(mine->ItemExist(2));
    EXPECT_FALSE(mine->ItemExist(6));
    EXPECT_EQ(mine->GetItemCount(), 5);  // 1, 3, 4, 5, 7
    EXPECT_FALSE(nested->ItemExist(4));
    EXPECT_TRUE(nested->ItemExist(3));
    // Elements are found by index, so dropping empty ones would shift those behind them.
    EXPECT_EQ(mine->GetArray(7)->GetCount(), 2);

    SetHolder otherId(KwzCreateParameterSet(2));
    EXPECT_FALSE(mine->MergeMixed(otherId.set, nullptr));
}

TEST(CKwzParameterSetImpl, ClearEmptiesItemsAllTheWayDown)
{
    SetHolder set(KwzCreateParameterSet(1));
    ASSERT_NO_FATAL_FAILURE(PutText(set.set, 1, L"gone"));
    ASSERT_NO_FATAL_FAILURE(PutInt(set->CreateItemSet(2, 3), 1, 4));
    CKwzParam five(KWZ_PARAM_INT32, int32_t{5});
    set->CreateItemArray(3, 1)->SetItemValue(0, five);
    // Unlike RemoveAll, Clear keeps the structure: ids, nested sets and array counts stay, and the
    // plain values inside become empty.
    ASSERT_TRUE(set->Clear());
    EXPECT_EQ(set->GetItemCount(), 3);
    EXPECT_EQ(set->GetItemParam(1)->type, KWZ_PARAM_EMPTY);
    EXPECT_EQ(set->GetSet(2)->GetItemParam(1)->type, KWZ_PARAM_EMPTY);
    EXPECT_EQ(set->GetArray(3)->GetItemParam(0)->type, KWZ_PARAM_EMPTY);
    EXPECT_EQ(set->GetArray(3)->GetCount(), 1);
}

}  // namespace
