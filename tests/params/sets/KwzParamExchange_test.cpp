/*
 * Checks the table-driven exchange between a plain record and a parameter set. Each table row ties
 * an item id to a member by offset and kind, and one flag chooses the direction: true stores the
 * record into the set, false loads the set into the record. The tests build small tables, run them
 * one way or both, and compare items and members. They cover scalars with ranges, bit fields,
 * arrays, texts, counted binary data, nested records and rows that call a handler. Rows that
 * cannot be applied are mostly skipped without failing the whole call, so the checks look at the
 * data and not just at the result.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>

#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"
#include "tests/params/support/NewParameterSet.h"
#include "tests/params/support/TestBinDataManager.h"

namespace {

// Marks a row's slot as unused; as a minimum or maximum it leaves that end of the range open.
constexpr int64_t N = KWZ_PF_NONE;
constexpr uint8_t NB = KWZ_PF_NOBIT;

// Builds a row with the offset next to the kind, while the structure keeps a before the offset and
// b after it. Their meaning depends on the kind: minimum and maximum for scalars, while a alone is
// the element count of an array or the capacity of a text buffer.
KWZPARAMFIELD Row(uint32_t id, uint16_t kind, size_t offset, int64_t a = N, int64_t b = N, uint8_t pos = NB,
                  uint8_t width = NB)
{
    return KWZPARAMFIELD{id, a, offset, b, kind, pos, width, nullptr, nullptr};
}

// The exchange is given no row count, so each table has to finish with this row.
constexpr KWZPARAMFIELD kEnd{0, N, 0, N, KWZ_PF_END, NB, NB, nullptr, nullptr};

// Compared member by member: the padding bytes hold whatever the stack held.
struct Inner {
    int32_t x;
    uint16_t y;
    bool operator==(const Inner&) const = default;
};

const KWZPARAMFIELD kInnerTable[] = {
    {1, N, offsetof(Inner, x), N, KWZ_PF_INT32, NB, NB, nullptr, nullptr},
    {2, N, offsetof(Inner, y), N, KWZ_PF_UINT16, NB, NB, nullptr, nullptr},
    kEnd,
};

// The members for the LONG and ULONG kinds are 32 bits wide here, because those kinds mean 32 bits
// even where the platform's own long has 64.
struct Numbers {
    int8_t i8;
    int16_t i16;
    int32_t i32;
    int32_t l32;
    uint8_t u8;
    uint16_t u16;
    uint32_t u32;
    uint32_t ul32;
    int64_t i64;
    uint64_t u64;
    float f;
    double d;
    _GUID g;
    Inner inner;
    bool operator==(const Numbers&) const = default;
};

// Row 113 describes an embedded record: 77 is the id of the nested set, and the slot after the
// offset carries the address of that record's own table. Row 114 is a skip row, which must leave
// no item behind.
const KWZPARAMFIELD kNumberTable[] = {
    {100, N, offsetof(Numbers, i8), N, KWZ_PF_INT8, NB, NB, nullptr, nullptr},
    {101, N, offsetof(Numbers, i16), N, KWZ_PF_INT16, NB, NB, nullptr, nullptr},
    {102, N, offsetof(Numbers, i32), N, KWZ_PF_INT32, NB, NB, nullptr, nullptr},
    {103, N, offsetof(Numbers, l32), N, KWZ_PF_LONG, NB, NB, nullptr, nullptr},
    {104, N, offsetof(Numbers, u8), N, KWZ_PF_UINT8, NB, NB, nullptr, nullptr},
    {105, N, offsetof(Numbers, u16), N, KWZ_PF_UINT16, NB, NB, nullptr, nullptr},
    {106, N, offsetof(Numbers, u32), N, KWZ_PF_UINT32, NB, NB, nullptr, nullptr},
    {107, N, offsetof(Numbers, ul32), N, KWZ_PF_ULONG, NB, NB, nullptr, nullptr},
    {108, N, offsetof(Numbers, i64), N, KWZ_PF_INT64, NB, NB, nullptr, nullptr},
    {109, N, offsetof(Numbers, u64), N, KWZ_PF_UINT64, NB, NB, nullptr, nullptr},
    {110, N, offsetof(Numbers, f), N, KWZ_PF_FLOAT, NB, NB, nullptr, nullptr},
    {111, N, offsetof(Numbers, d), N, KWZ_PF_DOUBLE, NB, NB, nullptr, nullptr},
    {112, N, offsetof(Numbers, g), N, KWZ_PF_GUID, NB, NB, nullptr, nullptr},
    {113, 77, offsetof(Numbers, inner), KwzParamTableAddress(kInnerTable), KWZ_PF_SET, NB, NB, nullptr, nullptr},
    {114, N, 0, N, KWZ_PF_SKIP, NB, NB, nullptr, nullptr},
    kEnd,
};

TEST(KwzParamExchange, ScalarsStoreWithTheirTypeCodesAndLoadBack)
{
    // The values are picked to expose lost signs and cut widths: 60000 is above the signed 16-bit
    // range, and -5000000000 does not fit 32 bits.
    const Numbers source{-1,
                         -300,
                         -70000,
                         5,
                         200,
                         60000,
                         0xFFFFFFF0u,
                         9,
                         -5000000000LL,
                         0xff0000ff000000ULL,
                         1.5f,
                         0.25,
                         {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}},
                         {-8, 9}};
    // The exchange works on this copy, so the constant stays untouched for the comparison after
    // loading.
    Numbers record = source;
    CKwzParameterSet set = NewSet();
    ASSERT_TRUE(KwzParamExchange(set, &record, kNumberTable, true));

    struct Expect {
        uint32_t id;
        uint16_t type;
        uint32_t low;
    };
    // Small signed members are widened with their sign: the 8-bit -1 reads back as 0xFFFFFFFF, not
    // 0xFF.
    const Expect expects[] = {{100, 2, 0xFFFFFFFFu},
                              {101, 3, static_cast<uint32_t>(-300)},
                              {102, 4, static_cast<uint32_t>(-70000)},
                              {103, 5, 5},
                              {104, 6, 200},
                              {105, 7, 60000},
                              {106, 8, 0xFFFFFFF0u},
                              {107, 9, 9}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(set.GetType(e.id), e.type);
        EXPECT_EQ(set.GetUInt(e.id), e.low);
    }
    EXPECT_EQ(set.GetType(108), KWZ_PARAM_INT64);
    // The signed value is read through the unsigned getter and cast back, which keeps all 64 bits.
    EXPECT_EQ(static_cast<int64_t>(set.GetUInt64(108)), -5000000000LL);
    EXPECT_EQ(set.GetType(109), KWZ_PARAM_UINT64);
    EXPECT_EQ(set.GetType(110), KWZ_PARAM_FLOAT);
    EXPECT_EQ(set.GetType(111), KWZ_PARAM_DOUBLE);
    EXPECT_EQ(set.GetType(112), KWZ_PARAM_GUID);
    EXPECT_FALSE(set.ItemExist(114));
    CKwzParameterSet inner;
    ASSERT_TRUE(set.GetItemSet(113, inner));
    EXPECT_EQ(inner.GetSetID(), 77u);
    EXPECT_EQ(inner.GetInt(1), -8);

    // Starts zeroed, so a member that loading fails to fill cannot match the source by chance.
    Numbers loaded{};
    ASSERT_TRUE(KwzParamExchange(set, &loaded, kNumberTable, false));
    EXPECT_TRUE(loaded == source);
}

TEST(KwzParamExchange, LoadingLeavesMembersWhoseItemsAreMissing)
{
    Numbers record{};
    record.i32 = 42;
    record.inner.x = 7;
    CKwzParameterSet set = NewSet();
    set.SetUInt(105, KWZ_PARAM_UINT16, 12);
    // Items missing from the set are no failure: only id 105 is present, yet the call succeeds.
    ASSERT_TRUE(KwzParamExchange(set, &record, kNumberTable, false));
    EXPECT_EQ(record.u16, 12);
    EXPECT_EQ(record.i32, 42);
    EXPECT_EQ(record.inner.x, 7);  // no nested set: the embedded record is not touched
    // Loading must not create the nested set it did not find.
    EXPECT_FALSE(set.ItemExist(113));
}

TEST(KwzParamExchange, LoadedScalarsMustLieInTheRowsRange)
{
    struct Case {
        uint16_t kind;
        int64_t min, max;
        uint64_t item;
        bool taken;
    };
    // Both limits belong to the range: 10 and 500 are taken, 9 and 600 are not. Signedness follows
    // the kind. Compared unsigned, -100 would be 0xFFFFFF9C and lie above the maximum 0; compared
    // signed, 0x80000000 would be negative and slip under 0x7FFFFFFF.
    const Case cases[] = {
        {KWZ_PF_UINT16, 10, 500, 600, false},
        {KWZ_PF_UINT16, 10, 500, 10, true},
        {KWZ_PF_UINT16, 10, 500, 500, true},
        {KWZ_PF_UINT16, 10, 500, 9, false},
        {KWZ_PF_INT16, -5, 5, static_cast<uint32_t>(-6), false},
        {KWZ_PF_INT16, -5, 5, static_cast<uint32_t>(-5), true},
        {KWZ_PF_INT32, N, 0, static_cast<uint32_t>(-100), true},  // open minimum, signed comparison
        {KWZ_PF_UINT32, N, 0x7FFFFFFF, 0x80000000u, false},       // unsigned comparison
        {KWZ_PF_INT64, -10, 10, static_cast<uint64_t>(-11), false},
        {KWZ_PF_INT64, -10, 10, static_cast<uint64_t>(-10), true},
        {KWZ_PF_UINT64, 0, 0x100000000LL, 0x100000001ULL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " item " << c.item);
        // One 64-bit variable stands in for members of 2, 4 and 8 bytes. The pattern makes an
        // unwanted write visible.
        uint64_t member = 0x1234;
        const KWZPARAMFIELD table[] = {Row(20, c.kind, 0, c.min, c.max), kEnd};
        CKwzParameterSet set = NewSet();
        // Leans on the order of the kind constants: of the kinds used here, the two 64-bit ones
        // are those not below KWZ_PF_INT64.
        if (c.kind >= KWZ_PF_INT64)
            set.SetUInt64(20, c.kind == KWZ_PF_INT64 ? KWZ_PARAM_INT64 : KWZ_PARAM_UINT64, c.item);
        else
            set.SetUInt(20, KWZ_PARAM_UINT32, static_cast<uint32_t>(c.item));
        KwzParamExchange(set, &member, table, false);
        const unsigned bytes = c.kind == KWZ_PF_INT16 || c.kind == KWZ_PF_UINT16 ? 2 : c.kind >= KWZ_PF_INT64 ? 8 : 4;
        // Eight bytes are handled apart because shifting a 64-bit value by 64 is undefined.
        const uint64_t mask = bytes == 8 ? ~0ULL : (1ULL << (bytes * 8)) - 1;
        if (c.taken) {
            // Only the bytes of the member's kind are compared: for the 16-bit -5 both sides give
            // 0xFFFB. This expects the low bytes to come first in memory.
            EXPECT_EQ(member & mask, c.item & mask);
        } else {
            // A refused value is not clamped to the nearest limit; the member keeps what it had.
            EXPECT_EQ(member, 0x1234u);
        }
    }
}

TEST(KwzParamExchange, BitFieldsTakeTheirBitsAndKeepTheOthers)
{
    struct Case {
        uint16_t kind;
        uint8_t pos, width;
        uint64_t member;
        uint16_t storedType;
        uint64_t stored;
        uint64_t load;
        uint64_t afterLoad;
    };
    // The field's width and sign choose the stored type, not the member's size: 2 bits go into
    // UINT8, 12 into UINT16, 40 into UINT64. A signed field of four set bits is -1 and is stored
    // as 0xFFFFFFFF. Loading 1 into bits 4 and 5 of 0xFF clears them to 0xCF and then sets 0x10,
    // giving 0xDF.
    const Case cases[] = {
        {KWZ_PF_ULONG, 4, 2, 0x30, KWZ_PARAM_UINT8, 3, 1, 0x10},
        {KWZ_PF_ULONG, 4, 2, 0xFF, KWZ_PARAM_UINT8, 3, 1, 0xDF},
        {KWZ_PF_INT32, 8, 4, 0xF00, KWZ_PARAM_INT8, 0xFFFFFFFF, 2, 0x200},
        {KWZ_PF_UINT16, 0, 12, 0xABC, KWZ_PARAM_UINT16, 0xABC, 0x123, 0x123},
        {KWZ_PF_INT64, 40, 8, 0xFF0000000000ULL, KWZ_PARAM_INT8, 0xFFFFFFFF, 0x7F, 0x7F0000000000ULL},
        {KWZ_PF_UINT64, 8, 40, 0xFFFFFFFFFF00ULL, KWZ_PARAM_UINT64, 0xFFFFFFFFFFULL, 1, 0x100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " pos " << int(c.pos));
        uint64_t member = c.member;
        const KWZPARAMFIELD table[] = {Row(30, c.kind, 0, N, N, c.pos, c.width), kEnd};
        CKwzParameterSet set = NewSet();
        ASSERT_TRUE(KwzParamExchange(set, &member, table, true));
        EXPECT_EQ(set.GetType(30), c.storedType);
        EXPECT_EQ(c.storedType == KWZ_PARAM_UINT64 ? set.GetUInt64(30) : set.GetUInt(30), c.stored);

        // What was stored loads back into the field's bits of a cleared member.
        uint64_t cleared = 0;
        KwzParamExchange(set, &cleared, table, false);
        // The stored value may be wider than the field through its sign, so loading has to cut it:
        // 0xFFFFFFFF fills just the four bits 0xF00.
        EXPECT_EQ(cleared, c.member & (((1ULL << c.width) - 1) << c.pos));

        // Replaces the item with a UINT32 whatever type was stored, so loading must accept a
        // number of another type. The member still holds its first bits, which shows that those
        // outside the field survive.
        set.SetUInt(30, KWZ_PARAM_UINT32, static_cast<uint32_t>(c.load));
        KwzParamExchange(set, &member, table, false);
        EXPECT_EQ(member, c.afterLoad);
    }
}

TEST(KwzParamExchange, ABitFieldOutsideItsMemberIsRefused)
{
    uint16_t member = 0xFFFF;
    // The first field would cover bits 12 to 19 of a 16-bit member, and the second has no bits at
    // all.
    const KWZPARAMFIELD table[] = {Row(1, KWZ_PF_UINT16, 0, N, N, 12, 8), Row(2, KWZ_PF_UINT16, 0, N, N, 0, 0), kEnd};
    CKwzParameterSet set = NewSet();
    // Bad rows are passed over, and the call as a whole still succeeds.
    ASSERT_TRUE(KwzParamExchange(set, &member, table, true));
    EXPECT_FALSE(set.ItemExist(1));
    EXPECT_FALSE(set.ItemExist(2));
    // A zero would clear bits if the row were applied, so an unchanged 0xFFFF shows that it was
    // not.
    set.SetUInt(1, KWZ_PARAM_UINT16, 0);
    KwzParamExchange(set, &member, table, false);
    EXPECT_EQ(member, 0xFFFF);
}

TEST(KwzParamExchange, ArraysStoreEachElementAndKeepElementsBeyondTheCount)
{
    struct Arrays {
        int16_t s[3];
        uint64_t big[2];
        float f[2];
    } record{{-1, 2, -3}, {1ULL << 40, 7}, {0.5f, -2.0f}};
    const KWZPARAMFIELD table[] = {Row(40, KWZ_PF_INT16, offsetof(Arrays, s), 3),
                                   Row(41, KWZ_PF_UINT64, offsetof(Arrays, big), 2),
                                   Row(42, KWZ_PF_FLOAT, offsetof(Arrays, f), 2), kEnd};
    CKwzParameterSet set = NewSet();
    CKwzParameterArray existing;
    // The array is already there with 5 elements, more than the 3 in the row, so storing must
    // neither shorten nor replace it.
    ASSERT_TRUE(set.CreateItemArray(40, 5, existing));
    existing.SetUInt(4, KWZ_PARAM_UINT32, 99);
    ASSERT_TRUE(KwzParamExchange(set, &record, table, true));

    CKwzParameterArray s;
    ASSERT_TRUE(set.GetItemArray(40, s));
    // Storing writes into the array that exists, so wrappers already held on it see the new
    // elements.
    EXPECT_EQ(s.GetInterface(), existing.GetInterface());
    EXPECT_EQ(s.GetCount(), 5);
    EXPECT_EQ(s.GetItemParam(0)->type, KWZ_PARAM_INT16);
    EXPECT_EQ(s.GetInt(0), -1);
    EXPECT_EQ(s.GetInt(2), -3);
    EXPECT_EQ(s.GetUInt(4), 99u);
    CKwzParameterArray big;
    ASSERT_TRUE(set.GetItemArray(41, big));
    EXPECT_EQ(big.GetCount(), 2);
    EXPECT_EQ(big.GetItemParam(0)->type, KWZ_PARAM_UINT64);
    EXPECT_EQ(big.GetUInt64(0), 1ULL << 40);

    Arrays loaded{};
    // The wrapper shares the array with the set, so shortening it here changes what the next load
    // reads.
    s.SetCount(2);  // elements beyond the array's end load as 0
    ASSERT_TRUE(KwzParamExchange(set, &loaded, table, false));
    EXPECT_EQ(loaded.s[0], -1);
    EXPECT_EQ(loaded.s[1], 2);
    EXPECT_EQ(loaded.s[2], 0);
    EXPECT_EQ(loaded.big[0], 1ULL << 40);
    EXPECT_EQ(loaded.f[1], -2.0f);

    // An item of another type under an array row changes nothing.
    set.SetUInt(40, KWZ_PARAM_UINT32, 5);
    ASSERT_TRUE(KwzParamExchange(set, &loaded, table, false));
    EXPECT_EQ(loaded.s[0], -1);
}

// Three ways for a record to hold a text: a fixed buffer whose size includes the terminator, a
// heap string the record owns, and a string object.
struct Texts {
    wchar_t buffer[61];
    wchar_t* heap;
    CKwzStringW string;
};

TEST(KwzParamExchange, TextMembersOfEachForm)
{
    const KWZPARAMFIELD table[] = {Row(50, KWZ_PF_WBUFFER, offsetof(Texts, buffer), 61),
                                   Row(51, KWZ_PF_WHEAP, offsetof(Texts, heap)),
                                   Row(52, KWZ_PF_STRING, offsetof(Texts, string)), kEnd};
    Texts record{};
    std::wcscpy(record.buffer, L"buffered");
    // The heap member needs an allocated copy and not a literal, because loading replaces the
    // string that the record owns.
    record.heap = _IntWcsdup(L"heap");
    record.string = L"string";
    CKwzParameterSet set = NewSet();
    ASSERT_TRUE(KwzParamExchange(set, &record, table, true));
    EXPECT_STREQ(set.GetString(50), L"buffered");
    EXPECT_STREQ(set.GetString(51), L"heap");
    EXPECT_STREQ(set.GetString(52), L"string");

    const std::wstring longText(100, L'x');
    set.SetString(50, longText.c_str());
    set.SetString(51, L"new heap");
    set.SetString(52, L"new string");
    ASSERT_TRUE(KwzParamExchange(set, &record, table, false));
    // 100 characters meet a capacity of 61: 60 are copied and the last place is kept for the
    // terminator.
    EXPECT_EQ(std::wstring(record.buffer), std::wstring(60, L'x'));
    EXPECT_STREQ(record.heap, L"new heap");
    EXPECT_STREQ(static_cast<const wchar_t*>(record.string), L"new string");
    // The loaded string belongs to the record, so the test has to free it before clearing the
    // pointer.
    _IntFree(record.heap);
    record.heap = nullptr;  // a null string stores as an empty text

    // A buffer filled to its capacity without a terminator is read no further.
    std::wmemset(record.buffer, L'y', 61);
    ASSERT_TRUE(KwzParamExchange(set, &record, table, true));
    EXPECT_EQ(std::wstring(set.GetString(50)), std::wstring(61, L'y'));
    EXPECT_STREQ(set.GetString(51), L"");

    // A buffer row without a capacity does nothing.
    const KWZPARAMFIELD broken[] = {Row(50, KWZ_PF_WBUFFER, offsetof(Texts, buffer), 0), kEnd};
    set.SetString(50, L"z");
    KwzParamExchange(set, &record, broken, false);
    // The y is left from the fill above; a z would mean the row wrote without knowing its
    // capacity.
    EXPECT_EQ(record.buffer[0], L'y');
}

struct WithData {
    uint16_t data;
    IKwzBinDataManager* manager;
    // Reports success even when the manager is null, so a caller has to check the pointer as well
    // as the result.
    bool GetManager(IKwzBinDataManager** out)
    {
        *out = manager;
        return true;
    }
};

TEST(KwzParamExchange, BinaryDataMembersCountTheirReferences)
{
    TestBinDataManager manager;
    const KWZPARAMFIELD table[] = {{60, N, offsetof(WithData, data), N, KWZ_PF_BINDATA, NB, NB, nullptr,
                                    KwzParamDataHandler<WithData, &WithData::GetManager>},
                                   kEnd};
    // The member starts with payload 7 without having added a reference at the manager. That
    // explains the later -1: storing brings the count to 1, replacing the item to 0, and dropping
    // the member's old payload to -1.
    WithData record{7, &manager};
    CKwzParameterSet set = NewSet();
    ASSERT_TRUE(KwzParamExchange(set, &record, table, true));
    EXPECT_EQ(set.GetBinData(60), 7u);
    EXPECT_EQ(manager.Refs(7), 1);  // the item's own reference

    // Replaces the item's payload 7 with 9, so that loading has a different one to put into the
    // member.
    set.SetBinData(60, 9, &manager);
    ASSERT_TRUE(KwzParamExchange(set, &record, table, false));
    EXPECT_EQ(record.data, 9);
    EXPECT_EQ(manager.Refs(9), 2);   // the item's and the member's
    EXPECT_EQ(manager.Refs(7), -1);  // the member's old reference was dropped

    // An id the 16-bit member cannot hold is refused and its reference given back.
    set.SetBinData(60, 0x12345, &manager);
    KwzParamExchange(set, &record, table, false);
    // Cutting 0x12345 to 16 bits would give 0x2345, a different payload, so the member keeps 9.
    // The count of 1 below is the item's own reference.
    EXPECT_EQ(record.data, 9);
    EXPECT_EQ(manager.Refs(0x12345), 1);

    WithData noManager{3, nullptr};
    CKwzParameterSet other = NewSet();
    KwzParamExchange(other, &noManager, table, true);
    // Without a manager the payload cannot be counted, so no item is stored.
    EXPECT_FALSE(other.ItemExist(60));
}

struct WithHandler {
    int calls = 0;
    bool lastStore = false;
    uint32_t lastId = 0;
    // Records how it was called. On storing it also writes an item under its id, because loading
    // asks a handler only when that item exists.
    bool Exchange(bool store, CKwzParameterSet& set, uint32_t id)
    {
        ++calls;
        lastStore = store;
        lastId = id;
        if (store)
            set.SetUInt(id, KWZ_PARAM_UINT32, 1);
        return true;
    }
};

TEST(KwzParamExchange, HandlerRowsCallTheirHandler)
{
    // Handler rows carry no offset, since the handler works on the whole record and finds its own
    // members.
    const KWZPARAMFIELD table[] = {{70, N, KWZ_PF_NO_OFFSET, N, KWZ_PF_HANDLER, NB, NB,
                                    KwzParamHandler<WithHandler, &WithHandler::Exchange>, nullptr},
                                   {71, N, KWZ_PF_NO_OFFSET, N, KWZ_PF_HANDLER2, NB, NB,
                                    KwzParamHandler<WithHandler, &WithHandler::Exchange>, nullptr},
                                   kEnd};
    WithHandler record;
    CKwzParameterSet set = NewSet();
    ASSERT_TRUE(KwzParamExchange(set, &record, table, true));
    EXPECT_EQ(record.calls, 2);
    EXPECT_TRUE(record.lastStore);
    // Rows run in table order, so the last id seen while storing is 71.
    EXPECT_EQ(record.lastId, 71u);
    set.RemoveItem(71);
    ASSERT_TRUE(KwzParamExchange(set, &record, table, false));
    EXPECT_EQ(record.calls, 3);  // no item 71: its handler is not asked
    EXPECT_FALSE(record.lastStore);
    EXPECT_EQ(record.lastId, 70u);
}

TEST(KwzParamExchange, StoreModeSelectsRows)
{
    struct Case {
        uint32_t mode;
        bool nestedPresent;
        bool scalarStored;
        bool nestedFilled;
    };
    // Mode 0 stores all rows. Mode 2 leaves out scalars and fills a nested set only if it is
    // already there. Mode 1 stores scalars but likewise does not create a missing nested set.
    const Case cases[] = {
        {0, false, true, true},  {2, false, false, false}, {2, true, false, true},
        {1, false, true, false}, {1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " nested " << c.nestedPresent);
        Numbers record{};
        record.i32 = 5;
        record.inner.x = 6;
        CKwzParameterSet set = NewSet();
        // The mode travels as an item of the set itself, under an id reserved for it, and not as
        // an argument.
        set.SetUInt(KWZ_PF_STORE_MODE_ID, KWZ_PARAM_UINT32, c.mode);
        if (c.nestedPresent) {
            CKwzParameterSet nested;
            set.CreateItemSet(113, 1, nested);
        }
        ASSERT_TRUE(KwzParamExchange(set, &record, kNumberTable, true));
        EXPECT_EQ(set.ItemExist(102), c.scalarStored);
        CKwzParameterSet nested;
        // The second check runs only when the nested set was found; otherwise the wrapper is empty
        // and has no items to ask about.
        EXPECT_EQ(set.GetItemSet(113, nested) && nested.ItemExist(1), c.nestedFilled);
    }
}

// Each call leaves out one thing: the record, the table, or the set behind the wrapper. These fail
// the call itself, unlike a row that cannot be applied.
TEST(KwzParamExchange, RefusesMissingArguments)
{
    Numbers record{};
    CKwzParameterSet set = NewSet();
    CKwzParameterSet empty;
    EXPECT_FALSE(KwzParamExchange(set, nullptr, kNumberTable, true));
    EXPECT_FALSE(KwzParamExchange(set, &record, nullptr, true));
    EXPECT_FALSE(KwzParamExchange(empty, &record, kNumberTable, true));
}

}  // namespace
