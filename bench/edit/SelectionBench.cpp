// Selections at scale, each against a plain vector of topic pointers doing the same inserts
// and look-ups: selecting topics one by one through the range (each new record at the
// front, as the base, after looking the topic up) and cancelling; reducing a selection of
// every topic of a deep and of a wide map to its top-most topics; and saving a selection
// as the selection undo item does and restoring it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvRange.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

constexpr int kSelected = 20000;
constexpr int kSelectedOneByOne = 50000;
constexpr int kSaved = 10000;

// A map of n topics below the central one: all its children (wide) or a chain (deep).
struct Map {
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    CPlvNeuron* head = nullptr;
    std::vector<CPlvNeuron*> topics;

    Map(int n, bool deep)
    {
        CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
        head = new CPlvNeuron;
        nerve->_InsertNeuron(ctx, nullptr, head, 0, nullptr);
        CPlvNeuron* base = head;
        for (int i = 0; i < n; ++i) {
            auto* topic = new CPlvNeuron;
            nerve->_InsertNeuron(ctx, base, topic, 2, nullptr);
            topics.push_back(topic);
            if (deep)
                base = topic;
        }
        nerve->_UpdateLink();
    }
};

// Each topic picked as a click picks it: looked up among the selected, then added as the
// new base.
void BM_SelectOneByOne(benchmark::State& state)
{
    Map map(kSelectedOneByOne, false);
    CPlvRange range(nullptr);
    for (auto _ : state) {
        for (CPlvNeuron* topic : map.topics)
            range._AddNeuronSel(topic);
        benchmark::DoNotOptimize(range._GetSelCount());
        range._CancelSelection(false);
    }
    state.SetItemsProcessed(state.iterations() * kSelectedOneByOne);
}
BENCHMARK(BM_SelectOneByOne)->Unit(benchmark::kMillisecond);

void BM_SelectOneByOneReference(benchmark::State& state)
{
    Map map(kSelectedOneByOne, false);
    for (auto _ : state) {
        std::vector<CPlvNeuron*> selected;
        for (CPlvNeuron* topic : map.topics)
            if (std::find(selected.begin(), selected.end(), topic) == selected.end())
                selected.insert(selected.begin(), topic);
        benchmark::DoNotOptimize(selected.data());
        selected.clear();
    }
    state.SetItemsProcessed(state.iterations() * kSelectedOneByOne);
}
BENCHMARK(BM_SelectOneByOneReference)->Unit(benchmark::kMillisecond);

// Every topic selected (in map order, so the deepest is the base), then reduced.
void BM_SelectDuplicateSpecimen(benchmark::State& state)
{
    Map map(kSelected, state.range(0) != 0);
    CPlvRange range(nullptr);
    std::vector<uint8_t> records;
    for (auto _ : state) {
        state.PauseTiming();
        CPlvNeuronSelMan<6> selection(&range, records);
        for (CPlvNeuron* topic : map.topics)
            selection._Select(false, topic, nullptr, 0, false);
        state.ResumeTiming();
        selection._SelectDuplicateSpecimen();
        benchmark::DoNotOptimize(selection._GetCount());
        selection._UnselectAll(false);
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_SelectDuplicateSpecimen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same reduction on a vector of pointers: a topic goes when a selected ancestor is
// found by looking it up in the vector.
void BM_SelectDuplicateSpecimenReference(benchmark::State& state)
{
    Map map(kSelected, state.range(0) != 0);
    for (auto _ : state) {
        std::vector<CPlvNeuron*> selected(map.topics.rbegin(), map.topics.rend());
        std::vector<CPlvNeuron*> sorted(selected);
        std::sort(sorted.begin(), sorted.end());
        std::erase_if(selected, [&](CPlvNeuron* topic) {
            for (CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron())
                if (std::binary_search(sorted.begin(), sorted.end(), up))
                    return true;
            return false;
        });
        benchmark::DoNotOptimize(selected.data());
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_SelectDuplicateSpecimenReference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Saved as the selection undo item saves it, then restored into the cancelled range.
void BM_SaveRestoreSelection(benchmark::State& state)
{
    Map map(kSaved, false);
    TestMarker marker;
    marker.kind = PLV_MARKER_SHEET;
    marker.root = map.nerve.get();
    CPlvRange range(&marker);
    for (CPlvNeuron* topic : map.topics)
        range._AddNeuronSel(topic);
    for (auto _ : state) {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        {
            CKwzArchive out(&file, 4096);
            range._SerializeSelection(out, true);
            out.Close();
        }
        uint32_t size = 0;
        void* saved = file.Detach(&size);
        range._CancelSelection(false);
        {
            CKwzMemFile in(saved, size);
            CKwzArchive archive(&in, 4096);
            range._SerializeSelection(archive, false);
            saved = in.Detach(&size);
        }
        std::free(saved);
        benchmark::DoNotOptimize(range._GetSelCount());
    }
    state.SetItemsProcessed(state.iterations() * kSaved);
}
BENCHMARK(BM_SaveRestoreSelection)->Unit(benchmark::kMillisecond);

// The same topics written as their ids and read back into a vector of pointers at the
// front, each id found in a table of the map's topics.
void BM_SaveRestoreSelectionReference(benchmark::State& state)
{
    Map map(kSaved, false);
    std::vector<CPlvNeuron*> byID;
    for (CPlvNeuron* topic : map.topics) {
        byID.resize(std::max<size_t>(byID.size(), topic->_GetNeuronID() + 1));
        byID[topic->_GetNeuronID()] = topic;
    }
    std::vector<CPlvNeuron*> selected(map.topics.rbegin(), map.topics.rend());
    for (auto _ : state) {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        {
            CKwzArchive out(&file, 4096);
            out << static_cast<int32_t>(selected.size());
            for (auto it = selected.rbegin(); it != selected.rend(); ++it)
                out << static_cast<int32_t>((*it)->_GetNeuronID());
            out.Close();
        }
        uint32_t size = 0;
        void* saved = file.Detach(&size);
        selected.clear();
        {
            CKwzMemFile in(saved, size);
            CKwzArchive archive(&in, 4096);
            int32_t count = 0;
            archive >> count;
            for (int32_t i = 0; i < count; ++i) {
                int32_t id = 0;
                archive >> id;
                selected.insert(selected.begin(), byID[static_cast<size_t>(id)]);
            }
            saved = in.Detach(&size);
        }
        std::free(saved);
        benchmark::DoNotOptimize(selected.data());
    }
    state.SetItemsProcessed(state.iterations() * kSaved);
}
BENCHMARK(BM_SaveRestoreSelectionReference)->Unit(benchmark::kMillisecond);

}  // namespace
