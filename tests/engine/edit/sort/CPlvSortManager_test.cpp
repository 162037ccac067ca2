// The controller's sort manager on a real map: the sort runs on a child controller.
#include "engine/edit/sort/CPlvSortManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/edit/sort/CSortHandler.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/select/CPlvRange.h"
#include "engine/select/IPlvRange.h"
#include "params/CKwzParam.h"
#include "params/CKwzParameterArray.h"
#include "params/CKwzParameterSet.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"

namespace {

class SortManagerTest : public MarkerMapTest {
protected:
    void Rate(CPlvNeuron* topic, int32_t rate)
    {
        CKwzParameterSet set(KwzCreateParameterSet(0), false);
        CKwzParameterSet task;
        ASSERT_TRUE(set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSOMARESOURCE_TASK_SET, task));
        task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, rate);
        auto* item = new CPlvSomaResource;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
        ASSERT_TRUE(item->_InitCtrl(root->_GetRootNerveCtx(), set.GetInterface()));
    }
    static CKwzParameterSet Options(std::vector<uint32_t> kinds)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSORT_OPTIONS_SET), false);
        if (!kinds.empty()) {
            CKwzParameterArray array;
            EXPECT_TRUE(set.CreateItemArray(PLVSORT_ITEM_KEYS, static_cast<int64_t>(kinds.size()), array));
            for (size_t k = 0; k < kinds.size(); ++k)
                array.SetUInt(static_cast<int64_t>(k), KWZ_PARAM_UINT32, kinds[k]);
        }
        set.SetUInt(PLVSORT_ITEM_RANGE, KWZ_PARAM_UINT32, 1);
        return set;
    }
};

TEST_F(SortManagerTest, SortsBelowTheSelectionAndKeepsIt)
{
    Rate(a1, 2);
    Rate(a2, 1);
    root->_UpdateLink();
    Caret(marker, a);
    CPlvRange* range = marker->_GetRange();
    ASSERT_TRUE(range->_SetNeuronSelect(true, a, false));
    const uint32_t mode = range->_GetSelectionMode();
    const int32_t selected = range->_GetSelCount();

    IPlvSortManager* manager = marker->_GetSortManager();
    EXPECT_TRUE(manager->SortTopics(Options({18}).GetInterface()));
    EXPECT_EQ(Children(a), (std::vector<CPlvNeuron*>{a2, a1}));
    EXPECT_EQ(range->_GetSelectionMode(), mode);
    EXPECT_EQ(range->_GetSelCount(), selected);
    EXPECT_EQ(range->_GetSelectedNeuron(0), a);
    EXPECT_EQ(range->_GetNeuron(), a);
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kSwto}));
}

TEST_F(SortManagerTest, WithoutKeysNothingMoves)
{
    Caret(marker, head);
    const auto before = replay::Shape(root);
    EXPECT_TRUE(marker->_GetSortManager()->SortTopics(Options({}).GetInterface()));
    EXPECT_EQ(replay::Shape(root), before);
    EXPECT_TRUE(Codes().empty());
    EXPECT_FALSE(marker->_GetSortManager()->SortTopics(nullptr));
}

TEST_F(SortManagerTest, OwnedByTheController)
{
    IPlvSortManager* manager = marker->_GetSortManager();
    EXPECT_EQ(manager->AddRef(), 1u);
    EXPECT_EQ(manager->Release(), 1u);
    void* object = &manager;
    EXPECT_EQ(manager->QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

}  // namespace
