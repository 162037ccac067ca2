/*
 * Checks the wrapper that holds a reference-counted parameter set, and the set behind it. The
 * wrapper shares its set on assignment, so the tests watch the reference count to see who keeps a
 * set alive and when the last owner lets go. Values go in through typed setters under numeric ids
 * and come back through typed getters that answer neutrally on a wrong type or missing id. Nested
 * sets, arrays, texts and binary data are followed through replacing, removing, cloning, merging
 * and the common-value union, since those are the steps where ownership moves.
 */
#include "params/sets/CKwzParameterSet.h"

#include <gtest/gtest.h>

#include "params/sets/CKwzParameterArray.h"
#include "tests/params/support/NewParameterSet.h"
#include "tests/params/support/TestBinDataManager.h"

namespace {

// The parts all differ, so a GUID stored or read back with pieces missing or swapped would not
// compare equal.
const _GUID kSetGuid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};

// The reference count of a set, read without changing it.
uint64_t RefCount(IKwzParameterSet* set)
{
    // Relies on Release returning the count that remains: with one owner, AddRef raises it to 2
    // and Release answers 1.
    set->AddRef();
    return set->Release();
}

TEST(CKwzParameterSet, HoldingAndHandingOver)
{
    CKwzParameterSet none;
    EXPECT_TRUE(none.IsEmpty());
    CKwzParameterSet set = NewSet(7);
    EXPECT_FALSE(set.IsEmpty());  // no items, but a set is held
    EXPECT_EQ(set.GetSetID(), 7u);
    EXPECT_EQ(RefCount(set.GetInterface()), 1u);
    {
        CKwzParameterSet shared;
        // Assignment shares the set instead of copying it, so the count rises from 1 to 2.
        shared = set;
        EXPECT_EQ(RefCount(set.GetInterface()), 2u);
        // With true the wrapper adds a reference of its own, taking the count from 2 to 3.
        CKwzParameterSet borrowed(set.GetInterface(), true);
        EXPECT_EQ(RefCount(set.GetInterface()), 3u);
    }
    // Leaving the block destroyed both inner wrappers, and each gave back its reference: 3 down to
    // 1.
    EXPECT_EQ(RefCount(set.GetInterface()), 1u);
    set = KwzCreateParameterSet(8);  // the first set is released
    EXPECT_EQ(set.GetSetID(), 8u);
}

TEST(CKwzParameterSet, TypedSettersAndGetters)
{
    TestBinDataManager manager;
    CKwzParameterSet set = NewSet(1);
    ASSERT_TRUE(set.SetInt(1, KWZ_PARAM_INT16, -3));
    ASSERT_TRUE(set.SetUInt(2, KWZ_PARAM_UINT8, 300));  // the code does not limit the number
    // The two 32-bit halves differ, so a setter or getter that drops or swaps one of them would
    // show.
    ASSERT_TRUE(set.SetUInt64(3, KWZ_PARAM_UINT64, 0x1122334455667788ull));
    // 0.5 and -1.25 have exact binary forms, which is why the getters can be compared for plain
    // equality.
    ASSERT_TRUE(set.SetFloat(4, KWZ_PARAM_FLOAT, 0.5f));
    ASSERT_TRUE(set.SetDouble(5, KWZ_PARAM_DOUBLE, -1.25));
    ASSERT_TRUE(set.SetString(6, L"text"));
    ASSERT_TRUE(set.SetGUID(7, kSetGuid));
    ASSERT_TRUE(set.SetBinData(8, 21, &manager));
    // A payload needs a manager to count its reference; the refused call must not leave a
    // half-made item under id 9 either.
    EXPECT_FALSE(set.SetBinData(9, 21, nullptr));
    EXPECT_FALSE(set.ItemExist(9));
    // Payload 21 was passed twice, but the refused call added no reference.
    EXPECT_EQ(manager.Refs(21), 1);

    EXPECT_EQ(set.GetInt(1), -3);
    EXPECT_EQ(set.GetType(1), KWZ_PARAM_INT16);
    EXPECT_EQ(set.GetUInt(2), 300u);
    EXPECT_EQ(set.GetType(2), KWZ_PARAM_UINT8);
    EXPECT_EQ(set.GetUInt64(3), 0x1122334455667788ull);
    EXPECT_EQ(set.GetFloat(4), 0.5f);
    EXPECT_EQ(set.GetDouble(5), -1.25);
    EXPECT_STREQ(set.GetString(6), L"text");
    EXPECT_TRUE(set.GetGUID(7) == kSetGuid);
    EXPECT_EQ(set.GetBinData(8), 21u);
    EXPECT_EQ(set.GetBinDataManager(8), &manager);
    EXPECT_EQ(set.GetItemCount(), 8);

    // Wrong type or missing id: the neutral answers.
    EXPECT_STREQ(set.GetString(1), L"");
    EXPECT_EQ(set.GetUInt(6), 0u);
    EXPECT_EQ(set.GetInt(99), 0);
    EXPECT_EQ(set.GetType(99), KWZ_PARAM_EMPTY);
    EXPECT_EQ(set.GetBinData(1), 0u);
    EXPECT_EQ(set.GetBinDataManager(99), nullptr);
    EXPECT_TRUE(set.GetGUID(6) == _GUID{});

    // A missing item compares as 0: id 99 counts as changed against 1 but not against 0.
    EXPECT_FALSE(set.IsChanged(2, 300));
    EXPECT_TRUE(set.IsChanged(2, 301));
    EXPECT_TRUE(set.IsChanged(99, 1));
    EXPECT_FALSE(set.IsChanged(99, 0));

    EXPECT_TRUE(set.RemoveItem(8));
    // Removing the item gave back the reference it held on payload 21.
    EXPECT_EQ(manager.Refs(21), 0);

    CKwzParam value;
    ASSERT_TRUE(set.GetItemValue(6, value));
    EXPECT_TRUE(value.IsBorrowed());
    // The value points at the item's own text, so it can be used only while the item keeps that
    // text.
    EXPECT_EQ(value.GetString(), set.GetString(6));
    uint32_t id = 0;
    KWZPOSITION position = set.EnumItem();
    int walked = 0;
    while (position) {
        // NextItemID moves the position on as it reads, and the loop ends when the position turns
        // null. Eight items less the removed one make 7.
        set.NextItemID(position, id);
        ++walked;
    }
    EXPECT_EQ(walked, 7);
}

TEST(CKwzParameterSet, NestedSetsKeepTheirOwnReferences)
{
    CKwzParameterSet set = NewSet(1);
    CKwzParameterSet inner = NewSet(2);
    inner.SetInt(1, KWZ_PARAM_INT32, 5);
    ASSERT_TRUE(set.SetItemSet(10, inner));
    IKwzParameterSet* raw = inner.GetInterface();
    // One reference belongs to the wrapper and one to item 10.
    EXPECT_EQ(RefCount(raw), 2u);
    inner = CKwzParameterSet();
    EXPECT_EQ(set.GetSet(10), raw);  // alive through the item
    // GetSet hands out the bare pointer without adding a reference, so the count stays at the
    // item's 1.
    EXPECT_EQ(RefCount(raw), 1u);
    EXPECT_FALSE(set.SetItemSet(11, CKwzParameterSet()));

    // GetItemSet replaces what the out wrapper held.
    CKwzParameterSet out = NewSet(3);
    IKwzParameterSet* previous = out.GetInterface();
    // The extra reference keeps the old set readable after the wrapper lets go; a later Release
    // that answers 0 proves the wrapper's reference is gone.
    previous->AddRef();
    ASSERT_TRUE(set.GetItemSet(10, out));
    EXPECT_EQ(previous->Release(), 0u);
    EXPECT_EQ(out.GetInterface(), raw);
    EXPECT_EQ(out.GetInt(1), 5);
    EXPECT_FALSE(set.GetItemSet(99, out));
    // A failed lookup also empties the out wrapper, so the caller cannot go on with the set from
    // an earlier call.
    EXPECT_TRUE(out.IsEmpty());

    // A text written over a nested set releases it.
    raw->AddRef();
    ASSERT_TRUE(set.SetString(10, L"over"));
    // Reaching 0 needs item 10 to have been the only other owner, which holds because the failed
    // GetItemSet above emptied the out wrapper.
    EXPECT_EQ(raw->Release(), 0u);

    CKwzParameterSet created;
    ASSERT_TRUE(set.CreateItemSet(12, 44, created));
    EXPECT_EQ(created.GetSetID(), 44u);
    EXPECT_EQ(set.GetSet(12), created.GetInterface());
    // The wrapper and item 12 share one set, so writes through the wrapper reach the parent
    // without storing it again.
    EXPECT_EQ(RefCount(created.GetInterface()), 2u);

    CKwzParameterArray array;
    ASSERT_TRUE(set.CreateItemArray(13, 2, array));
    EXPECT_EQ(array.GetCount(), 2);
    CKwzParameterArray again;
    ASSERT_TRUE(set.GetItemArray(13, again));
    EXPECT_EQ(again.GetInterface(), set.GetArray(13));
    // Item 12 is a set, not an array: the call fails and empties the wrapper that held array 13.
    EXPECT_FALSE(set.GetItemArray(12, again));
    EXPECT_TRUE(again.IsEmpty());

    CKwzParameterArray stored(KwzCreateParameterArray(1), false);
    ASSERT_TRUE(set.SetItemArray(14, stored));
    EXPECT_EQ(set.GetArray(14), stored.GetInterface());
    EXPECT_FALSE(set.SetItemArray(15, CKwzParameterArray()));
}

TEST(CKwzParameterSet, CloneMergeAndCompare)
{
    CKwzParameterSet set = NewSet(5);
    set.SetString(1, L"a");
    CKwzParameterSet target = NewSet(9);
    IKwzParameterSet* old = target.GetInterface();
    old->AddRef();
    ASSERT_TRUE(set.Clone(target));
    // Clone puts a new set into the target and releases the old one; it does not fill the set that
    // was there.
    EXPECT_EQ(old->Release(), 0u);
    EXPECT_EQ(target.GetSetID(), 5u);
    EXPECT_TRUE(target.IsEquivalent(set, nullptr));

    target.SetInt(2, KWZ_PARAM_INT32, 1);
    EXPECT_FALSE(target.IsEquivalent(set, nullptr));
    // Merge brings the argument's items into the set it is called on: item 2 reaches the set and
    // the two agree again.
    ASSERT_TRUE(set.Merge(target));
    EXPECT_TRUE(target.IsEquivalent(set, nullptr));
    EXPECT_FALSE(set.Merge(CKwzParameterSet()));

    set.SetInt(3, KWZ_PARAM_INT32, 0);
    ASSERT_TRUE(set.Clear());
    // GetType answers empty for a missing id as well as for an item without a value, so the count
    // is checked only after RemoveNullItem.
    EXPECT_EQ(set.GetType(1), KWZ_PARAM_EMPTY);
    ASSERT_TRUE(set.RemoveNullItem());
    EXPECT_EQ(set.GetItemCount(), 0);
    // The argument becomes the set's new id, replacing 5.
    set.RemoveAll(77);
    EXPECT_EQ(set.GetSetID(), 77u);
}

TEST(CKwzParameterSet, BorrowedValuesCannotBecomeSecondOwners)
{
    CKwzParameterSet a = NewSet(1);
    CKwzParameterSet b = NewSet(1);
    a.SetString(1, L"one owner");
    CKwzParam view;
    ASSERT_TRUE(a.GetItemValue(1, view));
    ASSERT_TRUE(b.SetItemValue(1, view));
    // Here the source text is the very text being replaced, so the item must not free it before
    // taking the new value.
    ASSERT_TRUE(a.SetItemValue(1, view));
    a = CKwzParameterSet();  // frees a's text; b holds a copy of its own
    EXPECT_STREQ(b.GetString(1), L"one owner");
}

// Several selected objects show their common value: the first set's items that the
// second holds differently become empty, a nested set keeps what agrees.
TEST(CKwzParameterSet, CommonValueOfSeveralSelectedObjects)
{
    CKwzParameterSet mine = NewSet(1);
    CKwzParameterSet theirs = NewSet(1);
    mine.SetUInt(16426, KWZ_PARAM_UINT32, 1);
    theirs.SetUInt(16426, KWZ_PARAM_UINT32, 0);
    mine.SetString(2, L"same");
    theirs.SetString(2, L"same");
    mine.SetInt(3, KWZ_PARAM_INT32, 3);  // the other lacks it: stays
    mine.SetInt(4, KWZ_PARAM_INT32, 4);
    CKwzParam empty;
    theirs.SetItemValue(4, empty);        // the other holds it empty: stays
    theirs.SetString(5, L"only theirs");  // never added
    // Colours that differ only in their opacity are different values.
    mine.SetUInt64(6, KWZ_PARAM_UINT64, 0x00FF000000123456ull);
    // The low 32 bits are 0x00123456 in both values; a comparison of that half alone would call
    // them equal.
    theirs.SetUInt64(6, KWZ_PARAM_UINT64, 0x0080000000123456ull);
    CKwzParameterSet nested;
    CKwzParameterSet nestedTheirs;
    ASSERT_TRUE(mine.CreateItemSet(7, 9, nested));
    ASSERT_TRUE(theirs.CreateItemSet(7, 9, nestedTheirs));
    nested.SetInt(1, KWZ_PARAM_INT32, 1);
    nestedTheirs.SetInt(1, KWZ_PARAM_INT32, 1);
    nested.SetInt(2, KWZ_PARAM_INT32, 2);
    nestedTheirs.SetInt(2, KWZ_PARAM_INT32, 5);

    // The result is written into the first set; the second is only compared against.
    ASSERT_TRUE(mine.GetInterface()->GetUnion(theirs.GetInterface(), nullptr));
    // The differing item stays present without a value, which tells "differs" apart from "not
    // there".
    EXPECT_TRUE(mine.ItemExist(16426));
    EXPECT_EQ(mine.GetType(16426), KWZ_PARAM_EMPTY);
    EXPECT_STREQ(mine.GetString(2), L"same");
    EXPECT_EQ(mine.GetInt(3), 3);
    EXPECT_EQ(mine.GetInt(4), 4);
    EXPECT_FALSE(mine.ItemExist(5));
    EXPECT_EQ(mine.GetType(6), KWZ_PARAM_EMPTY);
    // The nested sets differ, yet the item keeps its set: the comparison goes inside, where 1
    // against 1 stays and 2 against 5 becomes empty.
    ASSERT_EQ(mine.GetType(7), KWZ_PARAM_SET);
    EXPECT_EQ(nested.GetType(1), KWZ_PARAM_INT32);
    EXPECT_EQ(nested.GetType(2), KWZ_PARAM_EMPTY);

    // Set id 2 does not match 1, so the union is refused before item 3, which differs as 3 against
    // 0, can be emptied.
    CKwzParameterSet otherKind = NewSet(2);
    otherKind.SetInt(3, KWZ_PARAM_INT32, 0);
    EXPECT_FALSE(mine.GetInterface()->GetUnion(otherKind.GetInterface(), nullptr));
    EXPECT_EQ(mine.GetInt(3), 3);
    EXPECT_FALSE(mine.GetInterface()->GetUnion(nullptr, nullptr));
}

// The 64-bit check must look at the upper half too, and like IsChanged it takes a missing item as
// 0.
TEST(CKwzParameterSet, ChangedSixtyFourBitValues)
{
    CKwzParameterSet set = NewSet(1);
    set.SetUInt64(3, KWZ_PARAM_UINT64, 0x00FF000000123456ull);
    EXPECT_FALSE(set.IsChanged64(3, 0x00FF000000123456ull));
    EXPECT_TRUE(set.IsChanged64(3, 0x0080000000123456ull)) << "the opacity differs";
    EXPECT_TRUE(set.IsChanged64(99, 1));
    EXPECT_FALSE(set.IsChanged64(99, 0));
}

}  // namespace
