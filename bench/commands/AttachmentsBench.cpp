// Adding three files to the attachments of 1,000 selected topics that hold ten each,
// through the command, against applying merged sets prepared beforehand to the same
// attachments through the controller.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/commands/BenchMainTopics.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"

namespace {

constexpr int kTopics = 1000;

std::vector<std::wstring> Names(const std::wstring& stem, int count)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < count; ++i)
        names.push_back(stem + std::to_wstring(i) + L".txt");
    return names;
}

// kTopics main topics, each with an attachment of ten files.
std::vector<CPlvNeuron*> AttachedTopics(CommandWorld& world)
{
    std::vector<CPlvNeuron*> topics = BenchMainTopics(world, kTopics);
    const CKwzParameterSet held = world.AttachmentSet(Names(L"held", 10));
    for (CPlvNeuron* topic : topics)
        world.AddItem(topic, PLVCTRLID_ATTACHMENT, held.GetInterface());
    return topics;
}

CPlvCtrl* AttachmentOf(CPlvNeuron* topic)
{
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_ATTACHMENT);
    return cursor != 0 ? topic->_GetNextSoma(&cursor, PLVCTRLID_ATTACHMENT) : nullptr;
}

// A fresh map for every run, built outside the timing.
template <class Add>
void AddToAttachments(benchmark::State& bench, Add add)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        CommandWorld world;
        const std::vector<CPlvNeuron*> topics = AttachedTopics(world);
        world.Select(topics);
        const CKwzParameterSet added = world.AttachmentSet(Names(L"new", 3));
        std::vector<std::wstring> all = Names(L"held", 10);
        all.insert(all.end(), {L"new0.txt", L"new1.txt", L"new2.txt"});
        const CKwzParameterSet merged = world.AttachmentSet(all);
        bench.ResumeTiming();
        benchmark::DoNotOptimize(add(world, topics, added, merged));
    }
    bench.SetItemsProcessed(bench.iterations() * kTopics);
}

void BM_AddAttachments(benchmark::State& bench)
{
    AddToAttachments(bench, [](CommandWorld& world, const std::vector<CPlvNeuron*>&, const CKwzParameterSet& added,
                               const CKwzParameterSet&) { return world.Apply(PLVAXON_ADD_ATTACHMENT, added); });
}
BENCHMARK(BM_AddAttachments)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: each attachment takes the merged files prepared beforehand.
void BM_AddAttachmentsReference(benchmark::State& bench)
{
    AddToAttachments(bench, [](CommandWorld& world, const std::vector<CPlvNeuron*>& topics, const CKwzParameterSet&,
                               const CKwzParameterSet& merged) {
        bool all = true;
        for (CPlvNeuron* topic : topics)
            all = world.marker->_SetCtrlProperty(false, AttachmentOf(topic), merged.GetInterface()) && all;
        return all;
    });
}
BENCHMARK(BM_AddAttachmentsReference)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
