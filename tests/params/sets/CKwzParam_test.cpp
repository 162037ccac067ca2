/*
 * Exercises a single parameter item: a type code plus a 64-bit value that holds a number or a
 * pointer to text, a GUID, a set or an array. The first tests check that typed reads answer for
 * matching codes and stay neutral otherwise. The next ones follow ownership: a plain copy borrows,
 * a move hands over, and KwzParamCopy builds an owned duplicate. The last ones count binary-data
 * references through TestBinDataManager and compare pairs with KwzParamIsEqual.
 */
#include "params/sets/CKwzParam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <utility>

#include "params/sets/IKwzParameterArray.h"
#include "params/sets/IKwzParameterSet.h"
#include "params/sets/KwzParamCompare.h"
#include "tests/params/support/TestBinDataManager.h"

namespace {

const _GUID kGuid = {0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};

bool IsZero(const _GUID& guid)
{
    return guid == _GUID{};
}

// What the typed reads answer for one item.
struct Reads {
    int32_t i;
    uint32_t u;
    uint64_t u64;
    double d;
};

// Runs the four reads on one item, so that reads that should stay neutral are checked beside the
// one that should answer. The braces fill Reads by position, so the order must follow its fields.
Reads ReadAll(const tagKWZPARAM& item)
{
    return {item.GetInt(), item.GetUInt(), item.GetUInt64(), item.GetDouble()};
}

TEST(CKwzParam, NumberCodesReadOnlyThroughTheirOwnAccessors)
{
    struct Case {
        uint16_t code;
        Reads expected;
    };
    // -5 stored under every code that holds a 32-bit number; 64-bit and floating codes
    // hold their own kinds.
    for (uint16_t code = KWZ_PARAM_INT8; code <= KWZ_PARAM_ULONG; ++code) {
        // The loop takes the codes from KWZ_PARAM_INT8 to KWZ_PARAM_ULONG as one unbroken run of
        // 32-bit kinds. -5 is stored as 0xFFFFFFFB without sign extension.
        CKwzParam item(code, int32_t{-5});
        const Reads r = ReadAll(item);
        EXPECT_EQ(r.i, -5) << code;
        EXPECT_EQ(r.u, 0xFFFFFFFBu) << code;
        EXPECT_EQ(r.u64, 0u) << code;
        EXPECT_EQ(r.d, 0.0) << code;
        EXPECT_EQ(item.value >> 32, 0u) << code;  // high half stays 0
    }
    const Case wide[] = {
        {KWZ_PARAM_INT64, {0, 0, 0xFFFFFFFF00000001ull, 0.0}},
        {KWZ_PARAM_UINT64, {0, 0, 0xFFFFFFFF00000001ull, 0.0}},
    };
    for (const Case& c : wide) {
        // The low half of this value is 1, so a 32-bit read that merely cut it down would answer
        // 1. The expected 0 shows that the reads go by the code.
        CKwzParam item(c.code, uint64_t{0xFFFFFFFF00000001ull});
        const Reads r = ReadAll(item);
        EXPECT_EQ(r.i, c.expected.i);
        EXPECT_EQ(r.u, c.expected.u);
        EXPECT_EQ(r.u64, c.expected.u64);
    }
    CKwzParam f(KWZ_PARAM_FLOAT, 1.5f);
    EXPECT_EQ(f.GetFloat(), 1.5f);
    EXPECT_EQ(f.GetDouble(), 1.5);
    EXPECT_EQ(f.GetInt(), 0);
    EXPECT_EQ(f.value >> 32, 0u);
    CKwzParam d(KWZ_PARAM_DOUBLE, 2.25);
    EXPECT_EQ(d.GetDouble(), 2.25);
    EXPECT_EQ(d.GetFloat(), 2.25f);
    EXPECT_EQ(d.GetUInt64(), 0u);

    // A code outside the table keeps its number but the typed reads answer 0.
    CKwzParam odd(uint16_t{15}, int32_t{77});
    EXPECT_EQ(odd.value, 77u);
    EXPECT_EQ(odd.GetInt(), 0);
    EXPECT_EQ(odd.GetUInt(), 0u);
}

TEST(CKwzParam, OtherCodesAndTheEmptyItem)
{
    CKwzParam empty;
    EXPECT_EQ(empty.type, KWZ_PARAM_EMPTY);
    EXPECT_STREQ(empty.GetString(), L"");
    EXPECT_TRUE(IsZero(empty.GetGUID()));
    EXPECT_EQ(empty.GetSet(), nullptr);

    CKwzParam text(L"abc");
    EXPECT_EQ(text.type, KWZ_PARAM_STRING);
    EXPECT_STREQ(text.GetString(), L"abc");
    EXPECT_EQ(text.GetInt(), 0);
    EXPECT_TRUE(IsZero(text.GetGUID()));

    CKwzParam guid(kGuid);
    EXPECT_EQ(guid.type, KWZ_PARAM_GUID);
    EXPECT_TRUE(guid.GetGUID() == kGuid);
    EXPECT_STREQ(guid.GetString(), L"");

    // Records made by ParamInit alone hold null pointers; reads stay safe.
    tagKWZPARAM bare{};
    bare.ParamInit(KWZ_PARAM_STRING);
    EXPECT_STREQ(bare.GetString(), L"");
    bare.ParamInit(KWZ_PARAM_GUID);
    EXPECT_TRUE(IsZero(bare.GetGUID()));

    CKwzParam set;
    set.ParamInit(KWZ_PARAM_SET);
    // The item takes over the new set's reference; the test makes no Release call of its own.
    set.value = reinterpret_cast<uintptr_t>(KwzCreateParameterSet(3));
    EXPECT_NE(set.GetSet(), nullptr);
    EXPECT_EQ(set.GetArray(), nullptr);
    EXPECT_EQ(static_cast<IKwzParameterSet*>(set), set.GetSet());

    CKwzParam array;
    array.ParamInit(KWZ_PARAM_ARRAY);
    array.value = reinterpret_cast<uintptr_t>(KwzCreateParameterArray(2));
    EXPECT_NE(array.GetArray(), nullptr);
    EXPECT_EQ(array.GetSet(), nullptr);

    // An array lookup past the end answers with this shared item instead of null, so it must stay
    // empty for everyone who reads it.
    const tagKWZPARAM* shared = KwzParamEmptyItem();
    EXPECT_EQ(shared->type, KWZ_PARAM_EMPTY);
    EXPECT_EQ(shared->value, 0u);
}

TEST(CKwzParam, CopiesAreBorrowedViewsAndReleaseNothing)
{
    auto* source = new CKwzParam(L"owned");
    const wchar_t* text = source->GetString();
    {
        CKwzParam view(*source);
        EXPECT_TRUE(view.IsBorrowed());
        // Equal addresses, not just equal text: the view shares the source's buffer and must not
        // be read once the source is gone.
        EXPECT_EQ(view.GetString(), text);
        CKwzParam assigned;
        assigned = *source;
        EXPECT_TRUE(assigned.IsBorrowed());
    }
    // Both views are gone; the text is still readable, and freed once below.
    EXPECT_STREQ(source->GetString(), L"owned");
    delete source;
}

TEST(CKwzParam, CopyAssignmentReleasesTheOwnValueFirst)
{
    CKwzParam other(L"other");
    CKwzParam item(L"first");
    item = other;  // "first" is freed here, or the leak checker reports it
    EXPECT_STREQ(item.GetString(), L"other");

    // Assigning a view of the item's own value, or the item itself, frees nothing.
    CKwzParam owner(L"mine");
    CKwzParam view(owner);
    // view points at owner's own text, so freeing the old value first would leave the assigned
    // pointer dangling. Nor may owner take over the borrowed mark, or no item would be left to
    // free the text.
    owner = view;
    const CKwzParam& itself = owner;  // named apart, so compilers take the self-assignment as meant
    owner = itself;
    EXPECT_FALSE(owner.IsBorrowed());
    EXPECT_STREQ(owner.GetString(), L"mine");
}

TEST(CKwzParam, MovingHandsOverOwnership)
{
    CKwzParam source(L"moved");
    CKwzParam target(std::move(source));
    // Emptying the source leaves one owner; otherwise both destructors would free the same text.
    EXPECT_EQ(source.type, KWZ_PARAM_EMPTY);
    EXPECT_FALSE(target.IsBorrowed());
    EXPECT_STREQ(target.GetString(), L"moved");

    CKwzParam other(L"replaced");
    other = std::move(target);
    EXPECT_STREQ(other.GetString(), L"moved");
    EXPECT_EQ(target.type, KWZ_PARAM_EMPTY);

    // A view moved onto its owner leaves the owner owning.
    CKwzParam view(other);
    // Taking pointer and mark from view as they are would turn the owner into a view of a text
    // that nothing frees.
    other = std::move(view);
    EXPECT_FALSE(other.IsBorrowed());
    EXPECT_STREQ(other.GetString(), L"moved");
}

TEST(CKwzParam, KwzParamCopyMakesOwnedDeepCopies)
{
    CKwzParam text(L"deep");
    CKwzParam copy;
    ASSERT_TRUE(KwzParamCopy(copy, text));
    EXPECT_FALSE(copy.IsBorrowed());
    EXPECT_NE(copy.GetString(), text.GetString());
    EXPECT_STREQ(copy.GetString(), L"deep");

    CKwzParam guid(kGuid);
    ASSERT_TRUE(KwzParamCopy(copy, guid));  // the text copy is released
    EXPECT_NE(copy.value, guid.value);
    EXPECT_TRUE(copy.GetGUID() == kGuid);

    // A view copied deeply owns its own value and outlives the source.
    CKwzParam view(text);
    // Source and destination are one object, so the duplicate must be made before the destination
    // changes. The address differs because text still owns the first buffer.
    ASSERT_TRUE(KwzParamCopy(view, view));
    EXPECT_FALSE(view.IsBorrowed());
    EXPECT_NE(view.GetString(), text.GetString());

    CKwzParam number(KWZ_PARAM_UINT32, uint32_t{9});
    ASSERT_TRUE(KwzParamCopy(copy, number));
    EXPECT_EQ(copy.type, KWZ_PARAM_UINT32);
    EXPECT_EQ(copy.GetUInt(), 9u);
}

TEST(CKwzParam, KwzParamCopyOfANestedSetIsANewSet)
{
    CKwzParam nested;
    nested.ParamInit(KWZ_PARAM_SET);
    IKwzParameterSet* inner = KwzCreateParameterSet(44);
    nested.value = reinterpret_cast<uintptr_t>(inner);
    CKwzParam five(KWZ_PARAM_INT32, int32_t{5});
    inner->SetItemValue(1, five);

    CKwzParam copy;
    ASSERT_TRUE(KwzParamCopy(copy, nested));
    ASSERT_NE(copy.GetSet(), inner);
    CKwzParam six(KWZ_PARAM_INT32, int32_t{6});
    // If the copy shared the set, writing 6 here would also change the 5 read through inner.
    copy.GetSet()->SetItemValue(1, six);
    EXPECT_EQ(inner->GetItemParam(1)->GetInt(), 5);
    EXPECT_EQ(copy.GetSet()->GetSetID(), 44u);
}

TEST(CKwzParam, FailedCopyLeavesTheDestination)
{
    // A binary-data record without a manager cannot take a new reference.
    tagKWZPARAM orphan{};
    orphan.ParamInit(KWZ_PARAM_BINDATA);
    orphan.value = 3;
    CKwzParam destination(L"kept");
    // The new value must be obtained before the old one is released; in the other order a failed
    // copy would lose the text.
    EXPECT_FALSE(KwzParamCopy(destination, orphan));
    EXPECT_STREQ(destination.GetString(), L"kept");
}

TEST(CKwzParam, BinaryDataCountsReferencesThroughTheManager)
{
    // Declared before the items and so destroyed after them: their destructors still release
    // references through it.
    TestBinDataManager manager;
    CKwzParam item;
    // A nonzero id without a manager is refused, and the item stays empty.
    EXPECT_FALSE(item.InitBinData(7, nullptr, false));
    EXPECT_EQ(item.type, KWZ_PARAM_EMPTY);

    {
        CKwzParam owner;
        // With false the item takes a reference of its own from the manager: 0 becomes 1.
        ASSERT_TRUE(owner.InitBinData(7, &manager, false));
        EXPECT_EQ(manager.Refs(7), 1);
        EXPECT_EQ(owner.GetBinData(), 7u);
        EXPECT_EQ(owner.GetBinDataManager(), &manager);
        {
            CKwzParam view(owner);
            CKwzParam deep;
            ASSERT_TRUE(KwzParamCopy(deep, owner));
            EXPECT_EQ(manager.Refs(7), 2);
        }
        EXPECT_EQ(manager.Refs(7), 1);  // the deep copy released, the view did not
    }
    EXPECT_EQ(manager.Refs(7), 0);

    CKwzParam taken;
    // With true the item takes over a reference the caller holds, so the count does not rise. This
    // test never took one, which is why the clear brings it below zero.
    ASSERT_TRUE(taken.InitBinData(8, &manager, true));
    EXPECT_EQ(manager.Refs(8), 0);
    KwzParamClear(taken);
    EXPECT_EQ(manager.Refs(8), -1);  // the handed-over reference is dropped

    CKwzParam none;
    // Id 0 gives a binary-data item that refers to nothing, and the manager gets no entry for it.
    ASSERT_TRUE(none.InitBinData(0, &manager, false));
    EXPECT_EQ(none.type, KWZ_PARAM_BINDATA);
    EXPECT_EQ(manager.refs.count(0), 0u);
}

TEST(KwzParamIsEqual, ComparesByKind)
{
    TestBinDataManager manager;
    // Makes ids 4 and 9 stand for the same data, so dataA equals dataB, while id 5 stays
    // different.
    manager.aliases.insert({4, 9});
    CKwzParam textA(L"x"), textB(L"x"), textC(L"y");
    CKwzParam guidA(kGuid), guidB(kGuid);
    CKwzParam int4(KWZ_PARAM_INT32, int32_t{3}), uint8(KWZ_PARAM_UINT32, uint32_t{3});
    // 0x100000003 has 3 in its low 32 bits, so comparing that half alone with int4 would report
    // equality. wideB holds a plain 3 and does equal int4, across width and sign.
    CKwzParam wideA(KWZ_PARAM_INT64, int64_t{0x100000003}), wideB(KWZ_PARAM_UINT64, uint64_t{3});
    CKwzParam one(KWZ_PARAM_DOUBLE, 1.0), two(KWZ_PARAM_DOUBLE, 2.0);
    CKwzParam empty, otherEmpty, zero(KWZ_PARAM_INT32, int32_t{0});
    CKwzParam dataA, dataB, dataC;
    dataA.InitBinData(4, &manager, true);
    dataB.InitBinData(9, &manager, true);
    dataC.InitBinData(5, &manager, true);
    // A GUID item with a null pointer is not equal even to itself.
    tagKWZPARAM nullGuid{};
    nullGuid.ParamInit(KWZ_PARAM_GUID);

    // Integers are compared by value whatever their code, but different kinds are unequal: empty
    // and zero differ although GetInt answers 0 for both.
    struct Case {
        const tagKWZPARAM* a;
        const tagKWZPARAM* b;
        bool equal;
    } cases[] = {
        {&textA, &textB, true},        {&textA, &textC, false}, {&textA, &int4, false},      {&guidA, &guidB, true},
        {&nullGuid, &nullGuid, false}, {&int4, &uint8, true},   {&wideA, &int4, false},      {&wideB, &int4, true},
        {&one, &two, false},           {&one, &one, true},      {&empty, &otherEmpty, true}, {&empty, &zero, false},
        {&dataA, &dataB, true},        {&dataA, &dataC, false}, {&dataA, &int4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KwzParamIsEqual(0, c.a, c.b), c.equal) << c.a->type << " vs " << c.b->type;
}

}  // namespace
