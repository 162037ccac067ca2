// Recording and running undo steps. Items are recorded one command of 20,000 items into
// an empty history and into one already holding the 512 steps of the limit (the time per
// item must not grow with the history), 10,000 five-item commands are recorded at the
// limit (each end of a command trims the oldest step), and 512 steps are undone and
// redone. The reference is a plain vector of the same item pointers, appended to.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/undo/CPlvUndoManager.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

// An item that changes nothing: recording and running cost only the manager's own work.
class BenchItem final : public PlvTestUndoItem<IPlvUndoItem> {
public:
    uint32_t GetTypeCode() override { return 0x62656E63; }
};

IPlvUndoItem* NewItem()
{
    IPlvUndoItem* item = new BenchItem;
    item->AddRef();
    return item;
}

void Record(CPlvUndoManager& manager, int items)
{
    manager.BeginRecord();
    for (int k = 0; k < items; ++k)
        manager.AddItem(NewItem());
    manager.EndRecord();
}

constexpr int kLargeCommand = 20000;

void BM_LargeCommandIntoEmptyHistory(benchmark::State& state)
{
    for (auto _ : state) {
        CPlvUndoManager manager(nullptr);
        Record(manager, kLargeCommand);
        benchmark::DoNotOptimize(manager._GetItemCount());
        state.PauseTiming();
        manager.TrimSteps(-1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLargeCommand);
}
BENCHMARK(BM_LargeCommandIntoEmptyHistory)->Unit(benchmark::kMillisecond);

void BM_LargeCommandIntoFullHistory(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CPlvUndoManager manager(nullptr);
        for (int k = 0; k < 512; ++k)
            Record(manager, 5);
        state.ResumeTiming();
        Record(manager, kLargeCommand);
        benchmark::DoNotOptimize(manager._GetItemCount());
        state.PauseTiming();
        manager.TrimSteps(-1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLargeCommand);
}
BENCHMARK(BM_LargeCommandIntoFullHistory)->Unit(benchmark::kMillisecond);

// The reference: the same items made and appended to a vector.
void BM_LargeCommandIntoVector(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<IPlvUndoItem*> items;
        for (int k = 0; k < kLargeCommand; ++k)
            items.push_back(NewItem());
        benchmark::DoNotOptimize(items.data());
        state.PauseTiming();
        for (IPlvUndoItem* item : items)
            item->Release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLargeCommand);
}
BENCHMARK(BM_LargeCommandIntoVector)->Unit(benchmark::kMillisecond);

void BM_CommandsAtTheLimit(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CPlvUndoManager manager(nullptr);
        for (int k = 0; k < 512; ++k)
            Record(manager, 5);
        state.ResumeTiming();
        for (int k = 0; k < 10000; ++k)
            Record(manager, 5);
        benchmark::DoNotOptimize(manager._GetItemCount());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CommandsAtTheLimit)->Unit(benchmark::kMillisecond);

void BM_UndoRedo512Steps(benchmark::State& state)
{
    CPlvUndoManager manager(nullptr);
    for (int k = 0; k < 512; ++k)
        Record(manager, 5);
    for (auto _ : state) {
        manager.UndoSteps(nullptr, 512);
        manager.RedoSteps(nullptr, 512);
    }
    state.SetItemsProcessed(state.iterations() * 2 * 512);
}
BENCHMARK(BM_UndoRedo512Steps)->Unit(benchmark::kMillisecond);

}  // namespace
