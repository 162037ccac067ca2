/*
 * Checks how compare methods order sort keys and how two sort routines apply them.
 * CCompareMethod::_New turns a kind, flags and a pivot into a method; the tests fill keys by hand,
 * sort them, and read the order back through the original indices or the values. SortKeyRecords
 * sorts with a comparison built on CompareKeys, while SortKeyChains takes the method itself and
 * puts the keys into their compared forms first, so the two must agree. Single pairs go straight
 * to Compare where the sign of the result matters.
 */
#include "engine/edit/sort/CCompareMethod.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/edit/sort/CKeyObject.h"
#include "engine/edit/sort/PlvSortKeyRecords.h"

namespace {

// Sorts texts as one key of kind and answers them in their sorted order; with normalize
// the keys take their compared forms first, as a sort gives them.
std::vector<std::wstring> SortTexts(uint32_t kind, uint32_t flags, const std::vector<std::wstring>& texts,
                                    uint32_t pivot = 0, bool normalize = false)
{
    std::vector<CKeyObjectTopic> keys(texts.size());
    for (size_t k = 0; k < texts.size(); ++k) {
        keys[k]._SetString(texts[k].c_str());
        // The index travels with the key through the sort and is the only way back to the text it
        // was made from.
        keys[k].SetOriginalIndex(static_cast<uint32_t>(k));
    }
    const auto method = CCompareMethod::_New(kind, flags, pivot);
    if (normalize) {
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // that returns a vector does not allow.
        EXPECT_TRUE(SortKeyChains(std::span(keys), method.get()));
    } else {
        EXPECT_TRUE(SortKeyRecords(std::span(keys), [&](const CKeyObjectTopic& a, const CKeyObjectTopic& b) {
            return CompareKeys(&a, &b, method.get());
        }));
    }
    // The texts are taken from the input, not from the keys, whose own text may be in its compared
    // form by now. Keys ending with the indices 1, 0, 2 over {b-c, a, bc} give {a, b-c, bc}.
    std::vector<std::wstring> out;
    for (const auto& key : keys)
        out.push_back(texts[key.GetOriginalIndex()]);
    return out;
}

// One row of the text test. The expected order holds texts and not indices, so a tie shows only
// when the equal texts are spelled differently, as 'b-c' and 'bc' or '1,000' and '1000' are.
struct TextCase {
    const char* name;
    uint32_t kind;
    uint32_t flags;
    std::vector<std::wstring> texts;
    std::vector<std::wstring> sorted;
};

TEST(CCompareMethodTest, TextKindsOrderTexts)
{
    // The inputs start in an order that a wrong rule would leave visible. Reversed, 'ab', 'cb' and
    // 'ba' are read as 'ba', 'bc' and 'ab', which gives ba, ab, cb. '12 ab' goes after 100 because
    // it is a text; read as the number 12 it would stand between 7 and 100.
    const TextCase cases[] = {
        {"hyphens ignored, equal texts keep their order", 0, 0, {L"b-c", L"a", L"bc"}, {L"a", L"b-c", L"bc"}},
        {"empty last ascending", 0, 0, {L"", L"b", L"a"}, {L"a", L"b", L""}},
        {"empty last descending", 1, 0, {L"", L"a", L"b"}, {L"b", L"a", L""}},
        {"empty resource text last", 21, 0, {L"", L"x", L"y"}, {L"y", L"x", L""}},
        {"reversed compares last characters first", 0, PLV_SORT_REVERSED, {L"ab", L"cb", L"ba"}, {L"ba", L"ab", L"cb"}},
        {"numbers in numeric order, then text", 2, 0, {L"10", L"9", L"x", L"2.5"}, {L"2.5", L"9", L"10", L"x"}},
        {"signs", 2, 0, {L"+2", L"-3"}, {L"-3", L"+2"}},
        {"thousands separator", 2, 0, {L"1,000", L"999", L"1000"}, {L"999", L"1,000", L"1000"}},
        {"letter after a number makes a text", 2, 0, {L"12 ab", L"100", L"7"}, {L"7", L"100", L"12 ab"}},
        {"numbers descending", 3, 0, {L"2", L"10", L"-1"}, {L"10", L"2", L"-1"}},
        {"dates by year, month, day",
         4,
         0,
         {L"2023-1-5", L"2022/12/31", L"2023-1-12"},
         {L"2022/12/31", L"2023-1-5", L"2023-1-12"}},
        {"empty date last ascending", 4, 0, {L"", L"2001-1-1"}, {L"2001-1-1", L""}},
        {"empty date last descending", 5, 0, {L"", L"2001-1-1", L"2002-1-1"}, {L"2002-1-1", L"2001-1-1", L""}},
        {"task dates use the date method", 16, 0, {L"12/25/2023", L"1/2/2024"}, {L"12/25/2023", L"1/2/2024"}},
        {"completed years among four-digit ones",
         4,
         PLV_SORT_COMPLETE_YEARS,
         {L"2001-1-1", L"23-1-1", L"1999-1-1", L"75-1-1"},
         {L"75-1-1", L"1999-1-1", L"2001-1-1", L"23-1-1"}},
        {"code order, prefix first, hyphen counts", 6, 0, {L"b", L"ab", L"a-", L"a"}, {L"a", L"a-", L"ab", L"b"}},
        {"code order descending", 7, 0, {L"a", L"c", L"b"}, {L"c", L"b", L"a"}},
        {"code order reversed", 6, PLV_SORT_REVERSED, {L"ab", L"ba", L"cb"}, {L"ba", L"ab", L"cb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pivot of 50 matters to the row with completed years: 23 lies below it and becomes
        // 2023, 75 lies above it and becomes 1975, so the order is 75, 1999, 2001, 23. Were 23
        // taken as 1923, it would come first.
        EXPECT_EQ(SortTexts(c.kind, c.flags, c.texts, 50), c.sorted);
        EXPECT_EQ(SortTexts(c.kind, c.flags, c.texts, 50, true), c.sorted) << "normalised first";
    }
}

TEST(CCompareMethodTest, MethodPerKind)
{
    // Kinds come in pairs: the low bit of the kind means descending. _New must add that flag
    // itself and keep the flags it was given, here the reversed one.
    for (uint32_t kind = 0; kind < PLV_SORT_KIND_COUNT; ++kind) {
        const auto method = CCompareMethod::_New(kind, PLV_SORT_REVERSED, 0);
        // Fatal, because the next line dereferences the method.
        ASSERT_NE(method, nullptr) << kind;
        EXPECT_EQ(method->_GetFlags(), PLV_SORT_REVERSED | ((kind & 1u) != 0 ? PLV_SORT_DESCENDING : 0u)) << kind;
    }
    // The method lives only until the end of the statement, so the cast pointer is compared with
    // null and not kept. The cast would also accept a class derived from the one named.
    EXPECT_NE(dynamic_cast<CCompareMethod_UInt*>(CCompareMethod::_New(12, 0, 0).get()), nullptr);
    EXPECT_NE(dynamic_cast<CCompareMethod_Int*>(CCompareMethod::_New(19, 0, 0).get()), nullptr);
    EXPECT_NE(dynamic_cast<CCompareMethod_Date*>(CCompareMethod::_New(15, 0, 0).get()), nullptr);
    EXPECT_NE(dynamic_cast<CCompareMethod_Char*>(CCompareMethod::_New(20, 0, 0).get()), nullptr);
    // Valid kinds run from 0 to PLV_SORT_KIND_COUNT - 1; the count itself is the first that gives
    // no method.
    EXPECT_EQ(CCompareMethod::_New(PLV_SORT_KIND_COUNT, 0, 0), nullptr);
}

// Integer keys: the missing values place a missing key after every value from 0 on in
// both directions.
TEST(CCompareMethodTest, MissingIntegerValueLastBothWays)
{
    // Sorts bare values by a kind and gives back the values themselves, so these keys need no
    // original index.
    const auto sortValues = [](uint32_t kind, std::vector<uint32_t> values) {
        std::vector<CKeyObjectTopic> keys(values.size());
        for (size_t k = 0; k < values.size(); ++k)
            keys[k]._SetUInt(values[k]);
        const auto method = CCompareMethod::_New(kind, 0, 0);
        SortKeyRecords(std::span(keys),
                       [&](const CKeyObject& a, const CKeyObject& b) { return CompareKeys(&a, &b, method.get()); });
        std::vector<uint32_t> out;
        for (const auto& key : keys)
            out.push_back(key.GetUInt());
        return out;
    };
    // Read as signed numbers, 0x7FFFFFFF is the largest value and 0xFFFFFFFF is -1. The first
    // therefore ends an ascending order and the second a descending one; compared as unsigned,
    // 0xFFFFFFFF would lead the descending order.
    EXPECT_EQ(sortValues(12, {105, 0x7FFFFFFF, 101}), (std::vector<uint32_t>{101, 105, 0x7FFFFFFF}));
    EXPECT_EQ(sortValues(13, {105, 0xFFFFFFFF, 101}), (std::vector<uint32_t>{105, 101, 0xFFFFFFFF}));
    EXPECT_EQ(sortValues(8, {0x00FF0000, 0x7FFFFFFF, 0x000000FF}),
              (std::vector<uint32_t>{0x000000FF, 0x00FF0000, 0x7FFFFFFF}));
    // Values more than 2^31 apart keep their signed order (a wrapping difference put
    // 2,000,000,000 before -2,000,000,000), and an unset completion rate of -1 goes before
    // every rate ascending.
    const auto big = static_cast<uint32_t>(2000000000);
    // The keys store unsigned values, so the negative number is kept as its remainder modulo 2^32,
    // which is 2,294,967,296.
    const auto negative = static_cast<uint32_t>(-2000000000);
    // The difference of the two big values is 4,000,000,000, which wraps to -294,967,296 in 32
    // bits and has the wrong sign. The order must come from comparing, not from subtracting.
    EXPECT_EQ(sortValues(18, {big, negative, 0xFFFFFFFF, 50}), (std::vector<uint32_t>{negative, 0xFFFFFFFF, 50, big}));
    EXPECT_EQ(sortValues(19, {big, negative, 50}), (std::vector<uint32_t>{big, 50, negative}));
}

// Key that carries one 64-bit value and no text. GetText clears both outputs before it answers
// false, so a caller that ignores the answer finds no stale text.
class Raw64Key : public CKeyObject {
public:
    explicit Raw64Key(uint64_t value) : m_value(value) {}
    bool GetText(const wchar_t** text, uint32_t* length) const override
    {
        *text = nullptr;
        *length = 0;
        return false;
    }
    uint64_t GetUInt64() const override { return m_value; }

private:
    uint64_t m_value;
};

TEST(CCompareMethodTest, RawcolorComparesSigned64BitValues)
{
    const CCompareMethod_Rawcolor method(0);
    EXPECT_EQ(method.Compare(Raw64Key(2), Raw64Key(1)), 1);
    EXPECT_EQ(method.Compare(Raw64Key(1), Raw64Key(1)), 0);
    // All bits set is -1 as a signed value and so below 0; an unsigned comparison would answer 1.
    EXPECT_EQ(method.Compare(Raw64Key(0xFFFFFFFFFFFFFFFFull), Raw64Key(0)), -1);
}

// Texts without a key text: the code and number methods put the missing one first.
TEST(CCompareMethodTest, MissingTexts)
{
    CKeyObjectParaTPos missing;
    CKeyObjectParaTPos present;
    const wchar_t text[] = L"5";
    // Both keys get the same text pointer and differ only in the last two arguments: with 0, 0 the
    // key counts as having no text, though the pointer is not null.
    missing._Set({}, text, 0, 0);
    present._Set({}, text, 1, 1);
    // Swapping the two keys must flip the sign, and a missing text must equal itself; a sort
    // relies on both.
    for (uint32_t kind : {2u, 6u}) {
        const auto method = CCompareMethod::_New(kind, 0, 0);
        EXPECT_EQ(method->Compare(missing, present), -1) << kind;
        EXPECT_EQ(method->Compare(present, missing), 1) << kind;
        EXPECT_EQ(method->Compare(missing, missing), 0) << kind;
    }
    // A missing text is an empty one to the text method: it goes last.
    EXPECT_EQ(CCompareMethod::_New(0, 0, 0)->Compare(missing, present), 1);
}

// Two empty dates are equal: each sorting after the other, they swapped places.
TEST(CCompareMethodTest, EmptyDatesAreEqualAndKeepTheirOrder)
{
    // Kinds 4 and 16 ascend, 5 and 15 descend. One expected order serves all four because an empty
    // date goes last either way.
    for (uint32_t kind : {4u, 5u, 15u, 16u}) {
        std::vector<CKeyObjectTopic> keys(3);
        const wchar_t* texts[] = {L"", L"2001-1-1", L""};
        for (uint32_t k = 0; k < 3; ++k) {
            keys[k]._SetString(texts[k]);
            keys[k].SetOriginalIndex(k);
        }
        const auto method = CCompareMethod::_New(kind, 0, 0);
        // Compared before the sort, while the keys still hold the texts they were given.
        EXPECT_EQ(method->Compare(keys[0], keys[2]), 0) << kind;
        ASSERT_TRUE(SortKeyChains(std::span(keys), method.get()));
        std::vector<uint32_t> order;
        for (const CKeyObjectTopic& key : keys)
            order.push_back(key.GetOriginalIndex());
        // The only date, index 1, comes first; the empty ones follow as 0, 2, their order before
        // the sort.
        EXPECT_EQ(order, (std::vector<uint32_t>{1, 0, 2})) << kind;
    }
}

// Controls inside texts compare as one unit of their code, and texts whose last control
// is cut short stay within their cells.
TEST(CCompareMethodTest, InlineControlsCompareAsUnits)
{
    // A control takes eight cells: its code, six cells of content and the code again. This text
    // and the next differ only in the six content cells, so they must compare equal.
    const wchar_t withField[] = {L'a', 3, L'z', L'z', L'z', L'z', L'z', L'z', 3, L'b'};
    const wchar_t otherField[] = {L'a', 3, L'y', L'y', L'y', L'y', L'y', L'y', 3, L'b'};
    // The control begins in the second cell, but only two of its eight cells are there. Stepping
    // over a full control would leave the array.
    const wchar_t cut[] = {L'a', 3, L'y'};
    const wchar_t tabbed[] = {L'b', 9, 0, 0, 0, 0, 0, 0, 9, L'c'};
    CKeyObjectTopic tab;
    CKeyObjectTopic plain;
    // The length is passed because the tab's content is made of zeros, which would end the text
    // early, and because these arrays have no terminating zero.
    tab._SetString(tabbed, 10);
    plain._SetString(L"bc");
    EXPECT_EQ(CCompareMethod_Char(0).Compare(tab, plain), 0);
    CKeyObjectTopic a;
    CKeyObjectTopic b;
    CKeyObjectTopic c;
    a._SetString(withField, 10);
    b._SetString(otherField, 10);
    c._SetString(cut, 3);
    for (uint32_t kind : {0u, 6u}) {
        // Reversed, the walk meets the closing code of a control before its opening one, so both
        // directions are tried.
        for (uint32_t flags : {0u, PLV_SORT_REVERSED}) {
            const auto method = CCompareMethod::_New(kind, flags, 0);
            EXPECT_EQ(method->Compare(a, b), 0) << kind << " " << flags;
            // Only the difference is required here; which of the two goes first is left open.
            EXPECT_NE(method->Compare(a, c), 0) << kind << " " << flags;
        }
    }
}

// Two keys: the second breaks the ties of the first; records carry their later keys.
// Normalised first, each key takes the form of its own method.
TEST(CCompareMethodTest, SecondKeyBreaksTies)
{
    const std::vector<std::wstring> texts = {L"b", L"a", L"b", L"a"};
    const std::vector<std::wstring> numbers = {L"1", L"2", L"3", L"1"};
    const size_t n = texts.size();
    for (bool normalize : {false, true}) {
        // The first n keys are the records to sort and the last n hold their second keys. The
        // vector gets its full size at once, since growing it would invalidate the pointers
        // between the halves.
        std::vector<CKeyObjectTopic> keys(2 * n);
        for (size_t k = 0; k < n; ++k) {
            keys[k]._SetString(texts[k].c_str());
            keys[k].SetOriginalIndex(static_cast<uint32_t>(k));
            keys[n + k]._SetString(numbers[k].c_str());
            keys[k]._SetNextKey(&keys[n + k]);
        }
        const auto first = CCompareMethod::_New(0, 0, 0);
        const auto second = CCompareMethod::_New(3, 0, 0);
        // The link is a plain pointer: second still owns its method and has to outlive the sort.
        first->_SetNextMethod(second.get());
        // Only the first half is sorted, so the second keys stay where the links point.
        const std::span<CKeyObjectTopic> block(keys.data(), n);
        ASSERT_TRUE(normalize ? SortKeyChains(block, first.get())
                              : SortKeyRecords(block, [&](const CKeyObjectTopic& a, const CKeyObjectTopic& b) {
                                    return CompareKeys(&a, &b, first.get());
                                }));
        std::vector<uint32_t> order;
        for (size_t k = 0; k < n; ++k) {
            order.push_back(keys[k].GetOriginalIndex());
            // The link must move with its record: the record that started at index i still points
            // to keys[n + i], wherever it stands now.
            EXPECT_EQ(keys[k]._GetNextKey(), &keys[n + keys[k].GetOriginalIndex()]);
        }
        // By text the 'a' records 1 and 3 come before the 'b' records 0 and 2. The second key
        // descends by number: 2 before 1 gives 1, 3, and 3 before 1 gives 2, 0.
        EXPECT_EQ(order, (std::vector<uint32_t>{1, 3, 2, 0})) << normalize;
    }
}

TEST(CCompareMethodTest, CompareKeysPresentBeatsMissing)
{
    CKeyObjectTopic key;
    const CCompareMethod_Int ascending(0);
    const CCompareMethod_Int descending(PLV_SORT_DESCENDING);
    // With one key absent the result depends on the direction alone: the missing key goes first
    // ascending and last descending.
    EXPECT_EQ(CompareKeys(&key, nullptr, &ascending), 1);
    EXPECT_EQ(CompareKeys(nullptr, &key, &ascending), -1);
    EXPECT_EQ(CompareKeys(&key, nullptr, &descending), -1);
    EXPECT_EQ(CompareKeys(nullptr, nullptr, &ascending), 0);
    // Without a method there is nothing left to tell the keys apart, so they are equal.
    EXPECT_EQ(CompareKeys(&key, &key, nullptr), 0);
}

}  // namespace
