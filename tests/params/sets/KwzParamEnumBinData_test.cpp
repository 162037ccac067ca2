/*
 * Checks the walk that reports each binary payload in a tree of sets and arrays to a mapper, going
 * into nested containers where it meets them. Numbers are passed over, and the payloads arrive in
 * item order, each container's contents at the place of its item.
 */
#include <gtest/gtest.h>

#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamEnumBinData.h"
#include "tests/params/support/TestBinDataManager.h"
#include "tests/params/support/TestShapeMapper.h"

namespace {

using Used = std::vector<std::pair<uint32_t, uint32_t>>;

TEST(KwzParamEnumBinData, ReportsEveryPayloadOfTheTreeInOrder)
{
    TestBinDataManager manager;
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    set.SetBinData(10, 7, &manager);
    set.SetUInt(11, KWZ_PARAM_UINT32, 8);  // a number that looks like an id is passed over
    CKwzParameterArray array;
    ASSERT_TRUE(set.CreateItemArray(12, 3, array));
    array.SetBinData(0, 7, &manager);
    array.SetUInt(1, KWZ_PARAM_UINT32, 99);
    CKwzParameterSet nested;
    ASSERT_TRUE(set.CreateItemSet(13, 2, nested));
    nested.SetBinData(1, 9, &manager);
    CKwzParameterSet inArray(KwzCreateParameterSet(3), false);
    inArray.SetBinData(1, 4, &manager);
    inArray.GetInterface()->AddRef();  // the array takes over this reference
    ASSERT_TRUE(array.GetInterface()->SetItemSet(2, inArray.GetInterface()));

    TestShapeMapper mapper;
    KwzParamSetEnumBinData(&mapper, set);
    // Item 10 gives 7, array 12 gives 7 and then 4 from the set in its last element, and set 13
    // gives 9. A payload used twice is reported twice.
    EXPECT_EQ(mapper.used,
              (Used{{KWZ_IDMAP_BINDATA, 7}, {KWZ_IDMAP_BINDATA, 7}, {KWZ_IDMAP_BINDATA, 4}, {KWZ_IDMAP_BINDATA, 9}}));

    TestShapeMapper arrayMapper;
    KwzParamArrayEnumBinData(&arrayMapper, array);
    EXPECT_EQ(arrayMapper.used, (Used{{KWZ_IDMAP_BINDATA, 7}, {KWZ_IDMAP_BINDATA, 4}}));

    KwzParamSetEnumBinData(nullptr, set);  // no mapper: nothing to report to
    KwzParamSetEnumBinData(&mapper, CKwzParameterSet());
    // The empty set added nothing to the earlier four reports.
    EXPECT_EQ(mapper.used.size(), 4u);
}

}  // namespace
