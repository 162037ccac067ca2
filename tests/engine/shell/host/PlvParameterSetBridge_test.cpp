/*
 * Takes a parameter set to XML text and back, and checks that refused input changes nothing. The
 * first test fills a set with a string, a binary item and a nested array, writes it as text and
 * reads that text into a second set through the same binary data manager. The second test passes
 * empty, null and malformed input and checks that the destination keeps its old content until a
 * good text replaces it.
 */
#include <gtest/gtest.h>

#include "engine/shell/host/PlvParameterSetBridge.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/params/support/TestBinDataManager.h"

namespace {

TEST(PlvParameterSetBridge, ASetCrossesAsTextAndBack)
{
    TestBinDataManager manager;
    CKwzParameterSet set(PlvCreateParameterSetInline(PLVSET_TOPIC), false);
    ASSERT_FALSE(set.IsEmpty());
    set.SetString(1, L"a & b");
    set.SetBinData(2, 5, &manager);
    CKwzParameterArray array(PlvCreateParameterArrayInline(2), false);
    ASSERT_EQ(array.GetCount(), 2);
    array.SetDouble(1, KWZ_PARAM_DOUBLE, 0.5);
    ASSERT_TRUE(set.SetItemArray(3, array));

    CKwzStringW text;
    ASSERT_TRUE(PlvParameterSetToXMLString(set, text));
    CKwzParameterSet read;
    ASSERT_TRUE(PlvParameterSetFromXMLString(text, read, &manager));
    EXPECT_TRUE(read.IsEquivalent(set, nullptr));
    // Both sets are still alive here and both name binary item 5, so the manager has to count two
    // references.
    EXPECT_EQ(manager.Refs(5), 2);
}

TEST(PlvParameterSetBridge, EmptyOrBrokenInputIsRefused)
{
    CKwzStringW text = L"kept";
    // The string starts with a value so that a refused write which still cleared it would show.
    EXPECT_FALSE(PlvParameterSetToXMLString(CKwzParameterSet(), text));
    EXPECT_STREQ(static_cast<const wchar_t*>(text), L"kept");

    CKwzParameterSet held(PlvCreateParameterSetInline(7), false);
    held.SetUInt(1, KWZ_PARAM_UINT32, 1);
    const wchar_t* broken[] = {
        L"",
        L"no markup",
        L"<SET sid=\"1\"><ITEM id=\"1\" type=\"4\">2</ITEM></OTHER>",  // wrong end tag
        L"<SET sid=\"1\" itemcount",                                   // attribute runs to the end
        L"<SET sid=\"1\"/x>",
    };
    for (const wchar_t* t : broken) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(t));
        EXPECT_FALSE(PlvParameterSetFromXMLString(t, held, nullptr));
        EXPECT_EQ(held.GetSetID(), 7u);
        EXPECT_EQ(held.GetUInt(1), 1u);
    }
    EXPECT_FALSE(PlvParameterSetFromXMLString(nullptr, held, nullptr));

    // Each parse answers for itself: a good text after broken ones reads.
    ASSERT_TRUE(
        PlvParameterSetFromXMLString(L"<SET sid=\"9\"><ITEM id=\"2\" type=\"4\">3</ITEM></SET>", held, nullptr));
    EXPECT_EQ(held.GetSetID(), 9u);
    // Item 1 belonged to the old set 7: a successful read replaces the whole set and merges
    // nothing.
    EXPECT_FALSE(held.ItemExist(1));
    EXPECT_EQ(held.GetUInt(2), 3u);
}

}  // namespace
