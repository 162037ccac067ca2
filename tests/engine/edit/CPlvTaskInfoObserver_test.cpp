// The task information observer of the editing controller: the tasks of the selected
// topics (or the caret topic) merged into a cached set, read again only after an update,
// nothing past 513 topics and nothing outside topic and text editing.
#include "engine/edit/CPlvTaskInfoObserver.h"

#include <gtest/gtest.h>

#include "engine/edit/info/CPlvTaskInfoCtx.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

class TaskInfoTest : public TextHandlerTest {
protected:
    TaskInfoTest()
    {
        Task(a, 40);
        Task(b, 40);
        Task(c, 70);
    }
    // The topic's resource item with the completion rate; the item is kept to change it.
    CPlvSomaResource* Task(CPlvNeuron* topic, int32_t rate)
    {
        CKwzParameterSet set(KwzCreateParameterSet(0), false);
        CKwzParameterSet task;
        EXPECT_TRUE(set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task));
        EXPECT_TRUE(task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, rate));
        auto* item = new CPlvSomaResource;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
        EXPECT_TRUE(item->_InitCtrl(root->_GetRootNerveCtx(), set.GetInterface()));
        return item;
    }
    // The completion rate in the set; -2 when it is not there.
    static int32_t Rate(IKwzParameterSet* set)
    {
        CKwzParameterSet in(set, true);
        return in.ItemExist(PLVTASKINFO_RATE) ? in.GetInt(PLVTASKINFO_RATE) : -2;
    }
    void Update(int32_t kind)
    {
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), kind, 0);
        marker->_OnUpdate(&update);
    }

    IPlvTaskInfoObserver& observer = *marker->_GetTaskInfoObserver();
};

TEST_F(TaskInfoTest, TheControllerMakesOneObserver)
{
    EXPECT_EQ(marker->_GetTaskInfoObserver(), &observer);
    EXPECT_TRUE(marker->_HasTaskInfoObserver());
    void* other = &observer;
    EXPECT_EQ(observer.QueryInterface(_GUID{}, &other), KWZ_E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(observer.AddRef(), 1u);
    EXPECT_EQ(observer.Release(), 1u);
}

TEST_F(TaskInfoTest, AReadMergesTheSelectedTopicsOrTheCaretTopic)
{
    marker->_GetRange()->_SetEditMode(PLV_EDITMODE_NONE);
    EXPECT_EQ(observer._GetProperties(), nullptr) << "nothing edited";
    SelectTopics({a, b});
    IKwzParameterSet* read = observer._GetProperties();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Rate(read), 40);
    EXPECT_EQ(CKwzParameterSet(read, true).GetSetID(), PLVSET_TASK_INFO);
    ASSERT_TRUE(marker->_GetRange()->_AddNeuronSel(c));
    Update(2);
    EXPECT_EQ(Rate(observer._GetProperties()), -2) << "40 and 70";
    // Without a topic selection, the caret topic.
    marker->_GetRange()->_CancelSelection(true);
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(root, b, 0);
    marker->_GetRange()->_SetTopicPos(&caret, 0);
    Update(2);
    EXPECT_EQ(Rate(observer._GetProperties()), 40);
    // The controller notifies the observer only outside text editing.
    Update(2);
    CaretAt(c, 0, 0);
    EXPECT_EQ(Rate(observer._GetProperties()), 70) << "text editing reads the caret topic";
}

// The set is kept until an update of kind 0, 2 or 3 marks it stale.
TEST_F(TaskInfoTest, TheSetIsReadAgainOnlyAfterAnUpdate)
{
    SelectTopics({c});
    CPlvSomaResource* task = static_cast<CPlvSomaResource*>(c->_GetSoma(PLVCTRLID_RESOURCE)->_GetSoma());
    ASSERT_EQ(Rate(observer._GetProperties()), 70);
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    CKwzParameterSet changed;
    ASSERT_TRUE(set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, changed));
    ASSERT_TRUE(changed.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, 90));
    ASSERT_TRUE(task->_SetProperty(set));
    for (int32_t kind : {1, 4})
        Update(kind);
    EXPECT_EQ(Rate(observer._GetProperties()), 70);
    Update(3);
    EXPECT_EQ(Rate(observer._GetProperties()), 90);
}

TEST_F(TaskInfoTest, PastTheLimitTheSetHoldsNothing)
{
    SelectTopics({a, b});
    for (int i = 0; i < 511; ++i)
        ASSERT_TRUE(marker->_GetRange()->_AddNeuronSel(Add()));
    IKwzParameterSet* read = observer._GetProperties();
    ASSERT_NE(read, nullptr);
    // 513 topics: two with a task, none with signs; the item flag and the rate differ.
    EXPECT_EQ(CKwzParameterSet(read, true).GetItemCount(), 6);
    ASSERT_TRUE(marker->_GetRange()->_AddNeuronSel(Add()));
    Update(2);
    read = observer._GetProperties();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(CKwzParameterSet(read, true).GetItemCount(), 0) << "514 topics";
}

}  // namespace
