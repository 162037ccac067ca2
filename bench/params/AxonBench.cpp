// Menu refresh cost: the user interface asks every command for its enable, select and
// text parts, one UpdateState call per part.
#include <benchmark/benchmark.h>

#include <vector>

#include "params/axon/CKwzAxon.h"
#include "params/axon/CKwzAxonManager.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/CPlvAxonBase.h"

namespace {

constexpr uint32_t kCommandCount = 220;
constexpr uint32_t kFirstId = 32768;

class BenchAxon : public CKwzAxon {};

// Serves whichever part the state asks for, so a state built for one part does only that part's
// work. Ids start at 32768, which leaves 2 when divided by 3: command 1 (32769) is answered as
// disabled and command 2 (32770) as enabled.
bool AnswerState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(ctx->uID % 3 != 0);
    if (state->IsFlag(AXON_QUERY_SELECT))
        state->SetSelect(ctx->uID % 2);
    if (state->IsFlag(AXON_QUERY_TEXT))
        state->SetText(L"Command label");
    return true;
}

// 220 commands spread over the application's four categories, every third one without
// a state callback, every seventh one disabled by its state mask.
struct CommandTable {
    CommandTable()
    {
        const wchar_t* names[] = {L"Test", L"Viewer", L"Editor", L"Frame"};
        for (auto& list : lists)
            list.reserve(kCommandCount / 4 + 1);
        for (uint32_t i = 0; i < kCommandCount; ++i) {
            const uint32_t mask = i % 7 == 0 ? AXON_STATE_DISABLED : 0;
            // The remainder of i by 4 deals the commands out evenly: 0, 4, 8 and so on go to
            // "Test", 55 to each list. With the closing entry that makes 56, exactly the capacity
            // reserved above.
            lists[i % 4].push_back(
                AxonInfo{kFirstId + i, L"BenchAxon", 0, mask, &axons[i % 8], i % 3 == 0 ? nullptr : AnswerState});
        }
        for (uint32_t c = 0; c < 4; ++c) {
            lists[c].push_back(AxonInfo{});
            // Keeps the address of the list, not a copy, so a CommandTable must not be copied or
            // moved once built.
            categories.push_back(AxonCategoryInfo{c, names[c], &lists[c]});
        }
        categories.push_back(AxonCategoryInfo{0, nullptr, nullptr});
        CKwzAxonModule::SetCategories(&categories);
        manager.RegisterModule(PlvGetAxonBase());
    }
    // Runs before the members are destroyed, so the module's static pointer is cleared while the
    // categories it refers to still exist.
    ~CommandTable() { CKwzAxonModule::SetCategories(nullptr); }

    BenchAxon axons[8];
    std::vector<AxonInfo> lists[4];
    std::vector<AxonCategoryInfo> categories;
    // Declared last and so destroyed first, while the lists and axons above are still alive.
    CKwzAxonManager manager;
};

void BM_UpdateStateAllCommands(benchmark::State& bench)
{
    CommandTable table;
    for (auto _ : bench) {
        int enabled = 0;
        for (uint32_t i = 0; i < kCommandCount; ++i) {
            const tagAxonCtx ctx{kFirstId + i, nullptr};
            for (uint32_t part : {AXON_QUERY_ENABLE, AXON_QUERY_SELECT, AXON_QUERY_TEXT}) {
                // A new state for each part, so no answer carries over from the previous query.
                CKwzAxonState state(part);
                table.manager.UpdateState(&ctx, &state);
                enabled += state.GetEnable() > 0;
            }
        }
        benchmark::DoNotOptimize(enabled);
    }
    bench.SetItemsProcessed(bench.iterations() * kCommandCount * 3);
}
BENCHMARK(BM_UpdateStateAllCommands);

}  // namespace
