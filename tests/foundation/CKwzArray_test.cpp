/*
 * Exercises the growing arrays for bytes, words, strings, raw pointers and class elements through
 * resizing, insertion, removal, copying and failed requests. Probe exposes the allocated capacity,
 * so the growth tests can tell storage apart from the element count. ByteValues turns a byte array
 * into a vector that is compared in one step, and Owned puts heap memory behind each element so
 * that wrong copying or destruction has a visible effect. Within a test the steps build on one
 * another, so the expected contents depend on the calls before them.
 */
#include "foundation/CKwzArray.h"
#include "foundation/CKwzByteArray.h"
#include "foundation/CKwzPtrArray.h"
#include "foundation/CKwzStringArrayW.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// Let huge requests come back as null so the out-of-memory paths can be driven.
extern "C" const char* __asan_default_options()
{
    // The sanitizer runtime looks this function up by its plain name, hence the C linkage. Without
    // the option a huge request ends the process before SetSize can answer false.
    return "allocator_may_return_null=1";
}

namespace {

template <class Base>
struct Probe : Base {
    // The explicit this-> is required because the base is a template parameter and its members are
    // not found by plain name lookup.
    int32_t MaxSize() const { return this->m_nMaxSize; }
};

// Widening to int lets a failed comparison print numbers instead of characters.
std::vector<int> ByteValues(const CKwzByteArray& a)
{
    std::vector<int> out;
    for (int32_t i = 0; i < a.GetSize(); ++i)
        out.push_back(a.GetAt(i));
    return out;
}

// An element that owns heap memory: a missed destruction or a double one shows up
// under the address sanitizer; it relocates safely as bytes.
struct Owned {
    int* value = nullptr;
    Owned() = default;
    explicit Owned(int v) : value(new int(v)) {}
    Owned(const Owned& other) : value(other.value ? new int(*other.value) : nullptr) {}
    Owned& operator=(const Owned& other)
    {
        // Without this check, self-assignment would delete the integer and then read it back
        // through other.
        if (this != &other) {
            delete value;
            value = other.value ? new int(*other.value) : nullptr;
        }
        return *this;
    }
    ~Owned() { delete value; }
    int Get() const { return value ? *value : -1; }
};

TEST(CKwzArrayGrowth, StepIsAnEighthOfTheSizeBetween4And1024)
{
    struct Case {
        int32_t size;
        int32_t expectedMax;
    };
    // An eighth of 10 is 1, raised to 4, so the capacity becomes 14; 8000 gives 1000 and needs no
    // clamping; 16000 gives 2000, cut to 1024. The size must first be reached exactly, because the
    // step applies when an existing block is outgrown.
    for (const Case& c : {Case{10, 14}, Case{8000, 9000}, Case{16000, 17024}, Case{3, 7}}) {
        Probe<CKwzByteArray> a;
        ASSERT_TRUE(a.SetSize(c.size));
        EXPECT_EQ(a.MaxSize(), c.size) << "first allocation is exact";
        ASSERT_TRUE(a.SetSize(c.size + 1));
        EXPECT_EQ(a.MaxSize(), c.expectedMax) << c.size;
    }
}

TEST(CKwzArrayGrowth, RequestBeyondTheStepIsTakenExactly)
{
    Probe<CKwzByteArray> a;
    ASSERT_TRUE(a.SetSize(10));
    // The step would reach 14 at most, which is less than 100, so the request itself sets the
    // capacity.
    ASSERT_TRUE(a.SetSize(100));
    EXPECT_EQ(a.MaxSize(), 100);
}

TEST(CKwzArrayGrowth, SetGrowByStaysInForceAfterEmptying)
{
    Probe<CKwzDWordArray> a;
    ASSERT_TRUE(a.SetSize(0, 2));
    ASSERT_TRUE(a.SetSize(5));
    ASSERT_TRUE(a.SetSize(0));
    ASSERT_TRUE(a.SetSize(5));
    // The block of 5 is full, so the sixth element adds the step of 2 and gives 7. The automatic
    // step would have given 9.
    ASSERT_TRUE(a.SetSize(6));
    EXPECT_EQ(a.MaxSize(), 7);
}

TEST(CKwzArrayGrowth, ShrinkKeepsStorageAndFreeExtraGivesItBack)
{
    Probe<CKwzWordArray> a;
    ASSERT_TRUE(a.SetSize(20));
    ASSERT_TRUE(a.SetSize(3));
    EXPECT_EQ(a.MaxSize(), 20);
    EXPECT_TRUE(a.FreeExtra());
    EXPECT_EQ(a.MaxSize(), 3);
    a.RemoveAll();
    EXPECT_TRUE(a.FreeExtra());
    EXPECT_EQ(a.MaxSize(), 0);
}

TEST(CKwzArrayGrowth, OutOfMemoryAnswersFailureAndKeepsTheElements)
{
    struct Big {
        unsigned char bytes[1 << 20];
    };
    CKwzArray<Big, const Big&> big;
    // This asks for 2^30 elements of 2^20 bytes, 2^50 bytes in total, so the allocation itself has
    // to fail.
    EXPECT_FALSE(big.SetSize(1 << 30));
    EXPECT_EQ(big.GetSize(), 0);

    CKwzStringArrayW strings;
    ASSERT_EQ(strings.Add(L"kept"), 0);
    EXPECT_FALSE(strings.SetSize(-1));
    // One element plus 0x7FFFFFFF does not fit in int32_t; the sum has to be refused before
    // anything is moved.
    EXPECT_FALSE(strings.InsertAt(0, L"x", 0x7FFFFFFF));
    ASSERT_EQ(strings.GetSize(), 1);
    EXPECT_STREQ(strings[0], L"kept");
}

TEST(CKwzByteArrayOps, GrowAddAppendInsertRemove)
{
    CKwzByteArray a;
    ASSERT_TRUE(a.SetAtGrow(5, 9));
    EXPECT_EQ(ByteValues(a), (std::vector<int>{0, 0, 0, 0, 0, 9}));

    CKwzByteArray b;
    EXPECT_EQ(b.Add(7), 0);
    EXPECT_EQ(b.Add(8), 1);
    EXPECT_EQ(b.Add(9), 2);
    ASSERT_TRUE(b.InsertAt(1, 5, 2));
    EXPECT_EQ(ByteValues(b), (std::vector<int>{7, 5, 5, 8, 9}));
    EXPECT_EQ(b.RemoveAt(1, 2), 2);
    EXPECT_EQ(ByteValues(b), (std::vector<int>{7, 8, 9}));

    // Index 5 lies past the size of 3, so positions 3 and 4 are filled with zeros and the size
    // becomes 6.
    ASSERT_TRUE(b.InsertAt(5, 1, 1));
    EXPECT_EQ(ByteValues(b), (std::vector<int>{7, 8, 9, 0, 0, 1})) << "gap past the end is zero";

    CKwzByteArray two;
    two.Add(1);
    two.Add(2);
    CKwzByteArray three;
    three.Add(3);
    three.Add(4);
    three.Add(5);
    EXPECT_EQ(two.Append(three), 2);
    EXPECT_EQ(ByteValues(two), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(CKwzByteArrayOps, InsertArrayAndSelfReferences)
{
    CKwzByteArray a;
    a.Add(1);
    a.Add(2);
    CKwzByteArray empty;
    EXPECT_FALSE(a.InsertAt(1, &empty));
    EXPECT_FALSE(a.InsertAt(1, nullptr));
    EXPECT_EQ(ByteValues(a), (std::vector<int>{1, 2}));

    CKwzByteArray other;
    other.Add(8);
    other.Add(9);
    ASSERT_TRUE(a.InsertAt(1, &other));
    EXPECT_EQ(ByteValues(a), (std::vector<int>{1, 8, 9, 2}));

    // The source is the array being changed. The result is right only if its four values are taken
    // as they were before the gap opened: 1 8, then 1 8 9 2, then 9 2.
    ASSERT_TRUE(a.InsertAt(2, &a));
    EXPECT_EQ(ByteValues(a), (std::vector<int>{1, 8, 1, 8, 9, 2, 9, 2}));
    EXPECT_EQ(a.Append(a), 8);
    EXPECT_EQ(a.GetSize(), 16);
    EXPECT_EQ(a[15], 2);
}

TEST(CKwzStringArrayWOps, ElementsAreConstructedAssignedAndReleased)
{
    CKwzStringArrayW a;
    ASSERT_EQ(a.Add(L"one"), 0);
    ASSERT_EQ(a.Add(L"two"), 1);
    ASSERT_EQ(a.Add(L"three"), 2);
    ASSERT_TRUE(a.SetSize(1));
    // Growing back within kept storage must yield fresh empty strings, not the old "two" and
    // "three".
    ASSERT_TRUE(a.SetSize(3));
    EXPECT_STREQ(a[0], L"one");
    EXPECT_TRUE(a[1].IsEmpty());
    EXPECT_TRUE(a[2].IsEmpty());

    ASSERT_TRUE(a.InsertAt(1, L"mid", 2));
    ASSERT_TRUE(a.SetAt(4, L"last"));
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_STREQ(a[1], L"mid");
    EXPECT_STREQ(a[2], L"mid");
    EXPECT_TRUE(a[3].IsEmpty());
    EXPECT_EQ(a.RemoveAt(0, 2), 2);
    EXPECT_STREQ(a[0], L"mid");

    CKwzStringArrayW copy;
    copy.Add(L"dropped");
    ASSERT_TRUE(copy.Copy(a));
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_STREQ(copy[0], L"mid");
    EXPECT_STREQ(copy[2], L"last");
    ASSERT_TRUE(copy.SetAt(0, L"changed"));
    EXPECT_STREQ(a[0], L"mid");

    ASSERT_TRUE(a.InsertAt(0, &copy));
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_STREQ(a[0], L"changed");
    EXPECT_STREQ(a[3], L"mid");
    // Trimming leaves no spare room for six strings, so the next Add must reallocate while its
    // argument still refers to an element in the old block.
    EXPECT_TRUE(a.FreeExtra());
    EXPECT_EQ(a.Add(a[5]), 6);
    EXPECT_STREQ(a[6], L"last");
}

TEST(CKwzArrayTemplate, OwnedElementsSurviveMovesWithoutLeaks)
{
    CKwzArray<Owned, const Owned&> a;
    for (int v = 0; v < 10; ++v)
        ASSERT_EQ(a.Add(Owned(v)), v);
    // The contents become 0, 1, three times 100, then 2 to 9. Removing the first leaves 12
    // elements, with 2 at index 4 and 9 at index 11.
    ASSERT_TRUE(a.InsertAt(2, Owned(100), 3));
    EXPECT_EQ(a.RemoveAt(0, 1), 1);
    ASSERT_EQ(a.GetSize(), 12);
    EXPECT_EQ(a[0].Get(), 1);
    EXPECT_EQ(a[1].Get(), 100);
    EXPECT_EQ(a[3].Get(), 100);
    EXPECT_EQ(a[4].Get(), 2);
    EXPECT_EQ(a[11].Get(), 9);

    ASSERT_TRUE(a.SetSize(14));
    EXPECT_EQ(a[13].value, nullptr) << "new elements are zeroed and default-constructed";

    CKwzArray<Owned, const Owned&> b;
    ASSERT_TRUE(b.Copy(a));
    a.RemoveAll();
    EXPECT_EQ(b[11].Get(), 9);
}

TEST(CKwzArrayTemplate, ValueFromTheArrayItselfSurvivesGrowthAndInsertion)
{
    CKwzArray<Owned, const Owned&> a;
    a.Add(Owned(1));
    a.Add(Owned(2));
    a.Add(Owned(3));
    a.Add(Owned(4));
    a.Add(Owned(5));
    // The array is full: adding its own element reallocates the storage it lives in.
    ASSERT_EQ(a.Add(a[0]), 5);
    EXPECT_EQ(a[5].Get(), 1);
    // Inserting before the value moves it up.
    ASSERT_TRUE(a.InsertAt(0, a[2], 2));
    // The array now reads 3 3 1 2 3 4 5 1. Had the value been read after the shift, index 2 would
    // have held a different element.
    EXPECT_EQ(a[0].Get(), 3);
    EXPECT_EQ(a[1].Get(), 3);
    EXPECT_EQ(a[2].Get(), 1);
}

TEST(CKwzTypedPtrArrayOps, TypedAccessOverPointers)
{
    int values[3] = {10, 20, 30};
    CKwzTypedPtrArray<CKwzPtrArray, int*> a;
    EXPECT_EQ(a.Add(&values[0]), 0);
    EXPECT_EQ(a.Add(&values[2]), 1);
    ASSERT_TRUE(a.InsertAt(1, &values[1], 1));
    EXPECT_EQ(*a.GetAt(1), 20);
    // Assigning through the index works because the typed operator yields a reference to the
    // stored pointer.
    a[2] = &values[0];
    EXPECT_EQ(a.ElementAt(2), &values[0]);
    EXPECT_EQ(a.GetSize(), 3);
    a.RemoveAll();
    EXPECT_EQ(values[2], 30) << "the array never owns what it points to";
}

}  // namespace
