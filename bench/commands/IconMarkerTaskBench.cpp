// Task signs and details over 5,000 selected topics: a built-in priority toggled on and
// off again through the icon marker command and undone, against inserting the same
// markers through a child controller directly; a due date set through the task command
// and undone, against inserting the same task items through a child controller directly.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/commands/BenchMainTopics.h"
#include "commands/core/CPlvChildMarker.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"

namespace {

constexpr int kTopics = 5000;
constexpr uint64_t kDue = 1767830400;

CKwzParameterSet PrioritySet()
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    set.SetGUID(0x4000, PlvBuiltInSignGUID(PLVSIGN_PRIORITY_FIRST));
    return set;
}

CKwzParameterSet DueDateSet()
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RESOURCE), false);
    CKwzParameterSet task;
    set.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task);
    task.SetUInt64(PLVTASK_ITEM_DUE, KWZ_PARAM_UINT64, kDue);
    return set;
}

// A fresh map of selected topics with the priority signs for every run, built outside
// the timing.
template <class Run>
void OverSelectedTopics(benchmark::State& bench, Run run)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        CommandWorld world;
        world.AddPrioritySigns();
        const std::vector<CPlvNeuron*> topics = BenchMainTopics(world, kTopics);
        world.Select(topics);
        bench.ResumeTiming();
        benchmark::DoNotOptimize(run(world, topics));
    }
    bench.SetItemsProcessed(bench.iterations() * kTopics);
}

// The reference: an item of the kind with the set on every topic through one child
// controller.
bool InsertThroughChild(CommandWorld& world, const std::vector<CPlvNeuron*>& topics, uint32_t kind,
                        const CKwzParameterSet& set)
{
    CPlvChildMarker child(world.marker);
    bool all = true;
    for (CPlvNeuron* topic : topics) {
        child._GetRange()->_SetNeuronSelect(false, topic, false);
        all = child._GetMarker()->_InsertSoma(0, kind, set.GetInterface(), 1) && all;
    }
    return all;
}

void BM_IconMarkerToggle(benchmark::State& bench)
{
    OverSelectedTopics(bench, [](CommandWorld& world, const std::vector<CPlvNeuron*>&) {
        const CKwzParameterSet set = PrioritySet();
        return world.Apply(PLVAXON_INSERT_ICON_MARKER, set) && world.Apply(PLVAXON_INSERT_ICON_MARKER, set) &&
               world.UndoOne();
    });
}
BENCHMARK(BM_IconMarkerToggle)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_IconMarkerToggleReference(benchmark::State& bench)
{
    OverSelectedTopics(bench, [](CommandWorld& world, const std::vector<CPlvNeuron*>& topics) {
        return InsertThroughChild(world, topics, PLVCTRLID_ICONMARKER, PrioritySet());
    });
}
BENCHMARK(BM_IconMarkerToggleReference)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TaskInfo(benchmark::State& bench)
{
    OverSelectedTopics(bench, [](CommandWorld& world, const std::vector<CPlvNeuron*>&) {
        return world.Apply(PLVAXON_TASK_INFO, DueDateSet()) && world.UndoOne();
    });
}
BENCHMARK(BM_TaskInfo)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TaskInfoReference(benchmark::State& bench)
{
    OverSelectedTopics(bench, [](CommandWorld& world, const std::vector<CPlvNeuron*>& topics) {
        return InsertThroughChild(world, topics, PLVCTRLID_RESOURCE, DueDateSet());
    });
}
BENCHMARK(BM_TaskInfoReference)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
