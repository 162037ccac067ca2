/*
 * Drives the growable parameter array through its interface. Storing past the end extends it with
 * empty items, and storing an owned item hands the value over, leaving the caller a borrowed view.
 * Copy and Clone build independent duplicates, including nested objects and counted binary data.
 * The last tests cover a copy that fails midway and one whose source lies inside the target.
 */
#include "params/sets/CKwzParameterArrayImpl.h"

#include <gtest/gtest.h>

#include "params/sets/IKwzParameterArray.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/params/support/TestBinDataManager.h"

namespace {

// Takes over the reference that a create or clone call returned. Null is allowed, because both
// calls can answer with it.
struct ArrayHolder {
    explicit ArrayHolder(IKwzParameterArray* p) : array(p) {}
    ~ArrayHolder()
    {
        if (array)
            array->Release();
    }
    IKwzParameterArray* operator->() const { return array; }
    IKwzParameterArray* array;
};

TEST(CKwzParameterArrayImpl, CreationAndQueryInterface)
{
    ArrayHolder array(KwzCreateParameterArray(4));
    ASSERT_NE(array.array, nullptr);
    EXPECT_EQ(array->GetCount(), 4);
    EXPECT_EQ(array->GetItemParam(3)->type, KWZ_PARAM_EMPTY);
    // out starts non-null so that the check below can see it being cleared.
    void* out = array.array;
    EXPECT_EQ(array->QueryInterface(_GUID{}, &out), KWZ_E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(KwzCreateParameterArray(-1), nullptr);
}

TEST(CKwzParameterArrayImpl, SettingBeyondTheEndGrows)
{
    ArrayHolder array(KwzCreateParameterArray(0));
    CKwzParam text(L"five");
    ASSERT_TRUE(array->SetItemValue(5, text));
    EXPECT_TRUE(text.IsBorrowed());
    EXPECT_EQ(array->GetCount(), 6);
    for (int64_t i = 0; i < 5; ++i)
        EXPECT_EQ(array->GetItemParam(i)->type, KWZ_PARAM_EMPTY);
    EXPECT_STREQ(array->GetItemParam(5)->GetString(), L"five");

    CKwzParam number(KWZ_PARAM_INT32, int32_t{1});
    EXPECT_FALSE(array->SetItemValue(-1, number));
    // This index would need a count of INT64_MAX + 1, which does not fit int64_t. A refused item
    // keeps its ownership.
    EXPECT_FALSE(array->SetItemValue(INT64_MAX, number));
    EXPECT_FALSE(number.IsBorrowed());
    EXPECT_EQ(array->GetCount(), 6);

    CKwzParam out;
    EXPECT_FALSE(array->GetItemValue(6, out));
    EXPECT_FALSE(array->GetItemValue(-1, out));
    EXPECT_EQ(array->GetItemParam(6), KwzParamEmptyItem());
    ASSERT_TRUE(array->GetItemValue(5, out));
    EXPECT_TRUE(out.IsBorrowed());

    // A view of an element stored back onto it keeps the text alive.
    ASSERT_TRUE(array->SetItemValue(5, out));
    EXPECT_STREQ(array->GetItemParam(5)->GetString(), L"five");

    // Elements 2 to 5 go, and with them the text that out and text refer to; neither may be read
    // from here on.
    ASSERT_TRUE(array->SetCount(2));  // the text is released
    EXPECT_EQ(array->GetCount(), 2);
    EXPECT_FALSE(array->SetCount(-3));
}

TEST(CKwzParameterArrayImpl, NestedObjects)
{
    ArrayHolder array(KwzCreateParameterArray(1));
    IKwzParameterSet* set = KwzCreateParameterSet(3);
    // The array takes over the set's reference and grows to three elements. GetSet and GetArray
    // answer null for an element of the other kind and for an index past the end.
    ASSERT_TRUE(array->SetItemSet(2, set));
    EXPECT_EQ(array->GetSet(2), set);
    EXPECT_EQ(array->GetArray(2), nullptr);
    EXPECT_EQ(array->GetSet(7), nullptr);
    IKwzParameterArray* inner = KwzCreateParameterArray(2);
    ASSERT_TRUE(array->SetItemArray(0, inner));
    EXPECT_EQ(array->GetArray(0), inner);
    EXPECT_FALSE(array->SetItemSet(1, nullptr));
    EXPECT_FALSE(array->SetItemArray(1, nullptr));
}

TEST(CKwzParameterArrayImpl, CopyAndCloneAreDeep)
{
    TestBinDataManager manager;
    ArrayHolder source(KwzCreateParameterArray(0));
    CKwzParam text(L"t");
    source->SetItemValue(0, text);
    CKwzParam five(KWZ_PARAM_INT32, int32_t{5});
    source->SetItemValue(1, five);
    IKwzParameterSet* set = KwzCreateParameterSet(8);
    source->SetItemSet(2, set);
    CKwzParam data;
    data.InitBinData(12, &manager, false);
    // Storing hands over the reference taken by InitBinData, so the manager's count is still 1
    // before the copy.
    source->SetItemValue(3, data);

    ArrayHolder target(KwzCreateParameterArray(9));
    CKwzParam old(L"surplus");
    target->SetItemValue(8, old);
    // The target shrinks from nine elements to four, so Copy also has to release the surplus text
    // at index 8.
    ASSERT_TRUE(target->Copy(source.array));
    EXPECT_EQ(target->GetCount(), 4);
    EXPECT_NE(target->GetItemParam(0)->GetString(), source->GetItemParam(0)->GetString());
    EXPECT_EQ(target->GetItemParam(1)->GetInt(), 5);
    EXPECT_EQ(target->GetItemParam(1)->flags, 0);
    EXPECT_NE(target->GetSet(2), set);
    EXPECT_EQ(target->GetSet(2)->GetSetID(), 8u);
    EXPECT_EQ(manager.Refs(12), 2);

    {
        ArrayHolder clone(source->Clone());
        ASSERT_NE(clone.array, nullptr);
        EXPECT_EQ(clone->GetCount(), 4);
        EXPECT_EQ(manager.Refs(12), 3);
    }
    EXPECT_EQ(manager.Refs(12), 2);

    // A self-copy must not clear elements before reading them; the unchanged 2 shows that no
    // reference was gained or lost.
    ASSERT_TRUE(target->Copy(target.array));
    EXPECT_EQ(manager.Refs(12), 2);
    ASSERT_TRUE(target->Clear());
    // Clear empties the elements but keeps their number, and the binary data is left with source's
    // reference alone.
    EXPECT_EQ(target->GetCount(), 4);
    EXPECT_EQ(target->GetItemParam(0)->type, KWZ_PARAM_EMPTY);
    EXPECT_EQ(manager.Refs(12), 1);
    EXPECT_FALSE(target->Copy(nullptr));
}

TEST(CKwzParameterArrayImpl, FailedCopyKeepsTheElementsCopiedSoFar)
{
    ArrayHolder source(KwzCreateParameterArray(3));
    CKwzParam one(KWZ_PARAM_INT32, int32_t{1});
    source->SetItemValue(0, one);
    // A binary-data reference without a manager cannot be copied.
    CKwzParam orphan;
    orphan.ParamInit(KWZ_PARAM_BINDATA);
    orphan.value = 4;
    // Handing the record over needs no new reference, so it can be stored; copying it does need
    // one and stops at this element.
    source->SetItemValue(1, orphan);

    ArrayHolder target(KwzCreateParameterArray(0));
    EXPECT_FALSE(target->Copy(source.array));
    ASSERT_EQ(target->GetCount(), 1);
    EXPECT_EQ(target->GetItemParam(0)->GetInt(), 1);
    // Clone gives null instead of a partial array, whereas Copy left element 0 in the target.
    EXPECT_EQ(source->Clone(), nullptr);
}

TEST(CKwzParameterArrayImpl, CopyFromAnArrayNestedInsideSurvivesItsRemoval)
{
    ArrayHolder outer(KwzCreateParameterArray(0));
    IKwzParameterArray* inner = KwzCreateParameterArray(0);
    CKwzParam five(KWZ_PARAM_INT32, int32_t{5}), six(KWZ_PARAM_INT32, int32_t{6});
    inner->SetItemValue(0, five);
    inner->SetItemValue(1, six);
    outer->SetItemArray(0, inner);
    // Copying element 0 replaces the inner array, which still has element 1 to give.
    ASSERT_TRUE(outer->Copy(inner));
    EXPECT_EQ(outer->GetItemParam(0)->GetInt(), 5);
    EXPECT_EQ(outer->GetItemParam(1)->GetInt(), 6);
}

}  // namespace
