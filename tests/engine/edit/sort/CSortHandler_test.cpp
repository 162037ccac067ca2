/*
 * Checks how a sort handler turns a parameter set into keys, comparison methods and a delimiter
 * string. Options builds a set that holds just the array of key kinds, and a test adds further
 * items to it before it constructs the handler. Kinds reads the accepted keys back, so that they
 * can be compared with the kinds asked for. The method chain is then checked against those same
 * keys, since both must agree on order and count.
 */
#include "engine/edit/sort/CSortHandler.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/edit/sort/CKeyObject.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"

namespace {

CKwzParameterSet Options(std::initializer_list<uint32_t> kinds)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SORT), false);
    CKwzParameterArray array;
    // One slot is made per kind, and the loop fills slots 0 to size - 1 in list order, so the list
    // order is the key order the handler sees.
    EXPECT_TRUE(set.CreateItemArray(PLVSORT_ITEM_KEYS, static_cast<int64_t>(kinds.size()), array));
    int64_t index = 0;
    for (uint32_t kind : kinds)
        array.SetUInt(index++, KWZ_PARAM_UINT32, kind);
    return set;
}

std::vector<uint32_t> Kinds(const CSortHandler& handler)
{
    std::vector<uint32_t> kinds;
    for (const tagSorgKey& key : handler._GetKeys()) {
        // A non-fatal check, so a wrong field still lets the whole list of kinds be returned and
        // compared.
        EXPECT_EQ(key.m_field, -1);
        kinds.push_back(key.m_kind);
    }
    return kinds;
}

// Kinds above 21 have no method and are left out, so every later key's method still
// meets that key's records.
TEST(CSortHandlerTest, KeysInOrderWithoutKindsThatHaveNoMethod)
{
    const CSortHandler handler(Options({0, 22, 9, 1000, 10, 21}));
    // Six kinds go in and 22 and 1000 drop out, so 0, 9, 10 and 21 stand at indexes 0 to 3. The
    // index checks below count in this shortened list.
    EXPECT_EQ(Kinds(handler), (std::vector<uint32_t>{0, 9, 10, 21}));
    const auto& keys = handler._GetKeys();
    EXPECT_TRUE(keys[0].m_keySet.IsEmpty());
    ASSERT_FALSE(keys[1].m_keySet.IsEmpty());
    EXPECT_EQ(keys[1].m_keySet.GetSetID(), PLVSET_CHAR_SHAPE);
    ASSERT_FALSE(keys[2].m_keySet.IsEmpty());
    EXPECT_EQ(keys[2].m_keySet.GetSetID(), PLVSET_FILL);

    const PlvCompareChain chain = handler._NewCompareMethods();
    ASSERT_EQ(chain.size(), 4u);
    // The condition k + 1 < size leaves out the last method, whose next pointer must be null to
    // end the chain.
    for (size_t k = 0; k + 1 < chain.size(); ++k)
        EXPECT_EQ(chain[k]->_GetNextMethod(), chain[k + 1].get());
    EXPECT_EQ(chain.back()->_GetNextMethod(), nullptr);
    EXPECT_NE(dynamic_cast<CCompareMethod_Char*>(chain[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<CCompareMethod_Int*>(chain[1].get()), nullptr);
    EXPECT_EQ(chain[1]->_GetFlags(), PLV_SORT_DESCENDING);
}

TEST(CSortHandlerTest, OptionsBecomeMethodFlags)
{
    CKwzParameterSet options = Options({4});
    options.SetUInt(PLVSORT_ITEM_REVERSE, KWZ_PARAM_UINT32, 1);
    options.SetUInt(PLVSORT_ITEM_YEAR_PIVOT, KWZ_PARAM_UINT32, 0x132);  // kept in 8 bits: 50
    options.SetUInt(PLVSORT_ITEM_FLAG4, KWZ_PARAM_UINT32, 3);
    options.SetUInt(PLVSORT_ITEM_FLAG8, KWZ_PARAM_UINT32, 0x100);  // 8 bits: 0
    options.SetUInt(PLVSORT_ITEM_RANGE, KWZ_PARAM_UINT32, 2);
    options.SetUInt(PLVSORT_ITEM_RANGE_LEVEL, KWZ_PARAM_UINT32, 3);
    const CSortHandler handler(options);
    EXPECT_EQ(handler._GetRange(), 2);
    EXPECT_EQ(handler._GetRangeLevel(), 3);
    const PlvCompareChain chain = handler._NewCompareMethods();
    ASSERT_EQ(chain.size(), 1u);
    // Compared as a whole, so a stray bit fails as well as a missing one: the 3 in FLAG4 gives a
    // single option bit, and FLAG8 must add none.
    EXPECT_EQ(chain[0]->_GetFlags(), PLV_SORT_REVERSED | PLV_SORT_COMPLETE_YEARS | PLV_SORT_OPTION_4);

    // The pivot 50 reaches the date method: 23 completes after 75.
    CKeyObjectTopic early;
    CKeyObjectTopic late;
    early._SetString(L"23-1-1");
    late._SetString(L"75-1-1");
    // With pivot 50 the years become 2023 and 1975, so the first text compares greater.
    EXPECT_GT(chain[0]->Compare(early, late), 0);
}

TEST(CSortHandlerTest, NoKeysWithoutTheKeyItem)
{
    CKwzParameterSet options(KwzCreateParameterSet(PLVSET_SORT), false);
    const CSortHandler handler(options);
    EXPECT_TRUE(handler._GetKeys().empty());
    EXPECT_TRUE(handler._NewCompareMethods().empty());
    EXPECT_EQ(handler._GetRange(), 0);
    // A default-constructed set, for which no host set was created, must also give a handler
    // without keys.
    EXPECT_TRUE(CSortHandler(CKwzParameterSet())._GetKeys().empty());
}

TEST(CSortHandlerTest, DelimiterStrings)
{
    const struct {
        const char* name;
        uint32_t type;
        std::wstring expected;
    } cases[] = {
        {"tab", 0, L"\t"},
        {"comma", 1, L","},
        {"space", 2, L" "},
        {"user, cut to the capacity", 3, L"abc"},
        {"kept in 8 bits", 0x101, L","},
        {"none", 4, L""},
    };
    for (const auto& c : cases) {
        CKwzParameterSet options = Options({0});
        options.SetUInt(PLVSORT_ITEM_DELIMITER, KWZ_PARAM_UINT32, c.type);
        // The user string is present in every case, so the other types also show that they ignore
        // it.
        options.SetString(PLVSORT_ITEM_USER_DELIMITERS, L"abcdef");
        // The capacity counts the terminator: 4 leaves room for three characters, which is why
        // "abcdef" comes back as "abc".
        EXPECT_EQ(CSortHandler(options)._MakeDelimiterString(4), c.expected) << c.name;
    }
    CKwzParameterSet options = Options({0});
    EXPECT_EQ(CSortHandler(options)._MakeDelimiterString(PLVSORT_DELIMITERS), L"\t") << "default type 0";
    // A capacity of 1 holds the terminator alone, so even the default tab is dropped.
    EXPECT_EQ(CSortHandler(options)._MakeDelimiterString(1), L"");
}

}  // namespace
