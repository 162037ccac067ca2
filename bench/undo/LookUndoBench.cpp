// Undoing and redoing one step of topic-shape changes of 50 runs over 5,000 topics (50
// main topics of 99 subtopics each, one run per main topic's branch), recorded run by run
// into a sheet's undo manager, which merges them, and run by that manager (so the topics
// are found through the run's GUID index). Redo applies each run's context again through
// a topic-shape handler that gives every topic of the run the context's shape. The
// reference is the change itself: the 5,000 topics given the old ids and the new id back
// directly.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/undo/look/PlvLookUndoInstall.h"
#include "tests/engine/edit/support/PresentHandlerDouble.h"
#include "tests/engine/model/support/PresentDoubles.h"

namespace {

constexpr int kRuns = 50;
constexpr int kTopicsPerRun = 100;

// The topic-shape handler's apply to a run: one table look-up, then every topic.
class RunHandler : public PresentHandlerDouble<IPlvNeuronShapeHandler> {
public:
    explicit RunHandler(TestShapeTable& shapes) : m_shapes(shapes) {}
    bool _SetPresentShape(CPlvNerve* nerve, CPlvNeuron* first, CPlvNeuron* last, const IPresentShapeCtx* context,
                          unsigned short) override
    {
        const ShapeValue& value =
            static_cast<TestShape*>(const_cast<IPresentShapeCtx*>(context)->GetPresentShape())->value;
        const uint32_t id = m_shapes.Find(value);
        for (CPlvNeuron* topic = first;; topic = topic->_GetNextNeuron(0, true)) {
            nerve->_ChangeNeuronPresentShapeID(topic, 0, id);
            if (topic == last)
                break;
        }
        m_shapes.ReleaseShape(id);
        return true;
    }

private:
    TestShapeTable& m_shapes;
};

// A sheet whose undo manager is the real one.
class BenchSheet : public TestSheet {
public:
    CPlvUndoManager manager{nullptr};
    IPlvUndoManager* GetUndoManager() override { return &manager; }
};

class BenchMarker : public TestMarker {
public:
    BenchSheet* bench = nullptr;
    IPlvNeuronShapeHandler* draw = nullptr;
    IPlvSheet* _GetSheet() override { return bench; }
    IPlvNeuronShapeHandler* _GetDrawShapeHandler() override { return draw; }
};

struct ShapeMap {
    ScopedPresentEngine present;
    RunHandler handler{present.table};
    CPlvMarkerNerve nerve;
    BenchSheet sheet;
    BenchMarker marker;
    std::vector<CPlvNeuron*> topics;
    std::vector<uint32_t> former;
    TestShapeCtx context{ShapeValue{PRESENT_FILL_SOLID, 99}};

    ShapeMap()
    {
        PlvLookUndoInstall();
        nerve._Init(nullptr, nullptr);
        marker.root = &nerve;
        marker.bench = &sheet;
        marker.draw = &handler;
        CPlvNeuron* head = nerve._GetHeadNeuron();
        for (int run = 0; run < kRuns; ++run) {
            CPlvNeuron* main = Add(head, run);
            for (int k = 1; k < kTopicsPerRun; ++k)
                Add(main, run * kTopicsPerRun + k);
        }
        nerve._UpdateLink();
        sheet.manager.BeginRecord();
        for (int run = 0; run < kRuns; ++run) {
            CPlvNeuron* first = topics[static_cast<size_t>(run * kTopicsPerRun)];
            CPlvNeuron* last = topics[static_cast<size_t>(run * kTopicsPerRun + kTopicsPerRun - 1)];
            PlvRecordUndoItem(sheet.manager, PlvLookUndoMaker::Get().newPresentShape, static_cast<IPlvMarker*>(&marker),
                              static_cast<CPlvNerve*>(&nerve), first, last, 0,
                              static_cast<const IPresentShapeCtx*>(&context));
            handler._SetPresentShape(&nerve, first, last, &context, 5);
        }
        sheet.manager.EndRecord();
    }

    CPlvNeuron* Add(CPlvNeuron* parent, int index)
    {
        CPlvNeuron* topic = nerve._CreateNeuron();
        nerve._GetTree()._Insert(nullptr, parent, topic, 2);
        const uint32_t id = present.table.Find(ShapeValue{PRESENT_FILL_SOLID, index % 7});
        topic->_SetPresentShapeID(0, id, false);
        present.table.ReleaseShape(id);
        topics.push_back(topic);
        former.push_back(id);
        return topic;
    }
};

void BM_PresentShapeUndoRedo(benchmark::State& state)
{
    ShapeMap map;
    map.sheet.manager.UndoSteps(&map.marker, 1);
    if (map.topics.back()->_GetPresentShapeID(0) != map.former.back()) {
        state.SkipWithError("the step was not undone");
        return;
    }
    map.sheet.manager.RedoSteps(&map.marker, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.sheet.manager.UndoSteps(&map.marker, 1));
        benchmark::DoNotOptimize(map.sheet.manager.RedoSteps(&map.marker, 1));
    }
    state.SetItemsProcessed(state.iterations() * kRuns * kTopicsPerRun);
}
BENCHMARK(BM_PresentShapeUndoRedo)->Unit(benchmark::kMillisecond);

// The reference: the same topics given their old ids and the new one again directly.
void BM_PresentShapeChangeItself(benchmark::State& state)
{
    ShapeMap map;
    const uint32_t changed = map.topics.front()->_GetPresentShapeID(0);
    for (auto _ : state) {
        for (size_t i = 0; i < map.topics.size(); ++i)
            map.nerve._ChangeNeuronPresentShapeID(map.topics[i], 0, map.former[i]);
        for (CPlvNeuron* topic : map.topics)
            map.nerve._ChangeNeuronPresentShapeID(topic, 0, changed);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRuns * kTopicsPerRun);
}
BENCHMARK(BM_PresentShapeChangeItself)->Unit(benchmark::kMillisecond);

}  // namespace
