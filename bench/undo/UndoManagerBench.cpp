// Recording and running undo steps. Items are recorded one command of 20,000 items into
// an empty history and into one already holding the 512 steps of the limit (the time per
// item must not grow with the history), 10,000 five-item commands are recorded at the
// limit (each end of a command trims the oldest step), and 512 steps are undone and
// redone. The reference is a plain vector of the same item pointers, appended to.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/undo/CPlvUndoManager.h"
#include "foundation/BaseComObject.h"

namespace {

// An item that changes nothing: recording and running cost only the manager's own work.
class BenchItem : public BaseComObjectRoot, public IPlvUndoItem {
public:
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return static_cast<uint64_t>(InternalAddRef()); }
    uint64_t Release() override
    {
        const int64_t count = InternalRelease();
        if (count == 0)
            delete this;
        return static_cast<uint64_t>(count);
    }
    uint32_t GetTypeCode() override { return 0x62656E63; }
    bool IsReservedFirst() override { return false; }
    bool Undo(IPlvMarker*) override { return true; }
    bool Redo(IPlvMarker*, uint8_t) override { return true; }
    bool IsReservedSecond() override { return true; }
    bool Merge(IPlvSheet*, IPlvUndoItem*) override { return false; }
    bool IsMergeable() override { return false; }
    bool IsTransformWorkingitem() override { return m_transform; }
    void SetTransformWorkingitem(bool on) override { m_transform = on; }
    bool IsSkipAxonRun() override { return false; }
    void SetSkipAxonRun(bool) override {}
    bool IsSkipSublistSync() override { return false; }
    void SetSkipSublistSync(bool) override {}
    bool IsReservedThird() override { return false; }
    bool IsReservedFourth() override { return true; }
    uint64_t NewUndoID() override { return 0; }
    uint64_t NewUndoIDInGroup(uint32_t) override { return 0; }
    uint64_t GetUndoID() override { return 0; }
    bool IsBranchItem() override { return false; }
    void SetBranchItem(bool) override {}
    CKwzComPtr<IPlvWorkingItem> GetWorkingItem() override { return {}; }
    bool IsAxonRunItem() override { return false; }
    bool IsSublistSyncItem() override { return false; }
    bool GetDisplayName(wchar_t*, int32_t) override { return false; }
    void SetUndoGroup(uint32_t) override {}

private:
    bool m_transform = true;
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
