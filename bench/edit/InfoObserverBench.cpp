// The information observers' reads at their 513-topic cap, through a sheet's controller
// in topic editing with the real contexts: the task observer over 513 topics that each
// have a resource item with a task and three resources, and the topic observer over the
// same topics; against the bare walk over the selected topics that both reads run.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/info/CPlvTopicInfoCtx.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"

namespace {

constexpr int kTopics = 513;

struct TaskMap {
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    IPlvMarker* made = nullptr;
    CPlvMarker* marker = nullptr;
    PlvTopicInfoCtxMaker::Scoped contexts{PLVTOPICINFOCTXMAKER{PlvNewTopicInfoCtx, PlvNewTopicInfoCtxFrom}};

    TaskMap()
    {
        sheet._Init(nullptr);
        root = sheet._GetRootNerve();
        std::vector<CPlvNeuron*> topics;
        for (int i = 0; i < kTopics; ++i) {
            CPlvNeuron* topic = root->_CreateNeuron();
            root->_GetTree()._Insert(root->_GetRootNerveCtx(), root->_GetHeadNeuron(), topic, 2);
            CKwzParameterSet set(KwzCreateParameterSet(0), false);
            CKwzParameterSet task;
            set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task);
            task.SetUInt64(PLVTASK_ITEM_START, KWZ_PARAM_UINT64, 45000);
            task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, 10 * (i % 2));
            CKwzParameterArray resources;
            set.CreateItemArray(PLVSOMARESOURCE_ITEM_RESOURCES, 0, resources);
            for (uint32_t r = 0; r < 3; ++r)
                resources.SetGUID(r, _GUID{900 + r, 0, 0, {}});
            auto* item = new CPlvSomaResource;
            root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
            item->_InitCtrl(root->_GetRootNerveCtx(), set.GetInterface());
            topics.push_back(topic);
        }
        root->_UpdateLink();
        made = PlvNewMarker(&sheet, nullptr, nullptr, PLV_MARKER_SHEET, nullptr);
        marker = static_cast<CPlvMarker*>(made);
        CPlvRange& range = *marker->_GetRange();
        range._SetEditMode(PLV_EDITMODE_TOPIC);
        for (CPlvNeuron* topic : topics)
            range._AddNeuronSel(topic);
        // Nothing waits for layout, so that the topic observer keeps what it read.
        root->_SetInvalidMap(0);
        root->_ClearUpdateFlags(0xFFFF);
        root->_SetUpdateSketch(false);
    }
    ~TaskMap() { made->Release(); }
    void MakeStale()
    {
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), 2, 0);
        marker->_OnUpdate(&update);
    }
};

// The walk both reads run: every selected topic in selection order.
void BM_SelectedTopicWalk(benchmark::State& state)
{
    TaskMap map;
    CPlvRange& range = *map.marker->_GetRange();
    for (auto _ : state) {
        map.MakeStale();
        int32_t index = -1;
        void* cursor = range._GetFirstSel(&index, PLV_SELKIND_TOPIC, true);
        PLVTOPICSEL piece;
        int visited = 0;
        while (cursor != nullptr && range._GetNextSel(&index, &cursor, &piece, PLV_SELKIND_TOPIC))
            visited += piece.begin._GetNervePos()._GetNeuron() != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(visited);
    }
}
BENCHMARK(BM_SelectedTopicWalk);

void BM_TaskInfoRead(benchmark::State& state)
{
    TaskMap map;
    IPlvTaskInfoObserver* observer = map.marker->_GetTaskInfoObserver();
    for (auto _ : state) {
        map.MakeStale();
        benchmark::DoNotOptimize(observer->_GetProperties());
    }
}
BENCHMARK(BM_TaskInfoRead);

void BM_TopicInfoRead(benchmark::State& state)
{
    TaskMap map;
    IPlvTopicInfoObserver* observer = map.marker->_GetTopicInfoObserver();
    for (auto _ : state) {
        map.MakeStale();
        benchmark::DoNotOptimize(observer->_GetProperties());
    }
}
BENCHMARK(BM_TopicInfoRead);

}  // namespace
