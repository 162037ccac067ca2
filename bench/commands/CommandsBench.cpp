// The commands against the engine calls under them, on the engine started headless: the
// user interface's state query of every registered command against a plain map of ids to
// rows; topic insertion with its format step against the bare insertion, on a growing map
// and under the leaves of a large one; bold over a large topic selection with its undo
// against the handler and the undo manager alone; and the title exchange of a long title
// with one character changed against clearing and typing the whole text.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "commands/core/PlvAxonRun.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/undo/IPlvUndoManager.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/CPlvAxonBase.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"

namespace {

// Main topics, each with leaves, made without recording or titles: count topics in all.
std::vector<CPlvNeuron*> GrowMap(CommandWorld& world, int count)
{
    std::vector<CPlvNeuron*> leaves;
    CPlvRootNerve* root = world.marker->_GetRootNerve();
    world.Unrecorded([&] {
        CPlvNeuron* main = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % 10 == 0)
                main = root->_InsertNewNeuron(world.Central(), PLV_INSERTTOPIC_LAST_CHILD, nullptr);
            else
                leaves.push_back(root->_InsertNewNeuron(main, PLV_INSERTTOPIC_LAST_CHILD, nullptr));
        }
        root->_UpdateLink();
        return true;
    });
    world.LayOut();
    return leaves;
}

std::vector<uint32_t> RegisteredIDs()
{
    std::vector<uint32_t> ids;
    CPlvAxonBase* module = PlvGetAxonBase();
    AXONPOS position = module->GetFirstAxonPosition();
    while (AxonInfo* row = module->GetNextAxon(position))
        if (row->pAxon != nullptr)
            ids.push_back(row->uID);
    return ids;
}

void BM_StateQueryAll(benchmark::State& bench)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    const std::vector<uint32_t> ids = RegisteredIDs();
    IKwzAxonManager* manager = world.engine->GetAxonManager();
    for (auto _ : bench) {
        for (uint32_t id : ids) {
            CKwzAxonState state(AXON_QUERY_ENABLE | AXON_QUERY_SELECT);
            const tagAxonCtx ctx{id, world.marker};
            benchmark::DoNotOptimize(manager->UpdateState(&ctx, &state));
        }
    }
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(ids.size()));
}
BENCHMARK(BM_StateQueryAll);

// The reference: a hash map from id to row and the row's callback, no state mask.
void BM_StateQueryAllReference(benchmark::State& bench)
{
    CommandWorld world;
    world.Caret(world.Topic(L"A"));
    const std::vector<uint32_t> ids = RegisteredIDs();
    std::unordered_map<uint32_t, AxonInfo*> rows;
    for (uint32_t id : ids)
        rows.try_emplace(id, PlvGetAxonBase()->FindAxon(id));
    IKwzAxonManager* manager = world.engine->GetAxonManager();
    for (auto _ : bench) {
        for (uint32_t id : ids) {
            CKwzAxonState state(AXON_QUERY_ENABLE | AXON_QUERY_SELECT);
            const tagAxonCtx ctx{id, world.marker};
            AxonInfo* row = rows.find(id)->second;
            benchmark::DoNotOptimize(row->pfnUpdateState != nullptr ? row->pfnUpdateState(manager, &ctx, &state)
                                                                    : true);
        }
    }
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(ids.size()));
}
BENCHMARK(BM_StateQueryAllReference);

// 10,000 insertions on a growing map: siblings and children by turns.
template <class Insert>
void InsertOnGrowingMap(benchmark::State& bench, Insert insert)
{
    for (auto _ : bench) {
        CommandWorld world(L"Central\n\tA");
        world.Caret(world.Topic(L"A"));
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(insert(world, i % 2 == 0));
    }
}

void BM_InsertTopicCommands(benchmark::State& bench)
{
    InsertOnGrowingMap(bench, [](CommandWorld& world, bool sibling) {
        return world.Run(sibling ? PLVAXON_INSERT_TOPIC : PLVAXON_INSERT_SUBTOPIC);
    });
}
BENCHMARK(BM_InsertTopicCommands)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_InsertTopicReference(benchmark::State& bench)
{
    InsertOnGrowingMap(bench, [](CommandWorld& world, bool sibling) {
        return world.marker->_InsertTopic(0, sibling ? PLV_INSERTTOPIC_NEXT_SIBLING : PLV_INSERTTOPIC_LAST_CHILD,
                                          nullptr);
    });
}
BENCHMARK(BM_InsertTopicReference)->Unit(benchmark::kMillisecond)->Iterations(1);

// 2,000 first children under leaves of a 20,000-topic map: no neighbour to look for.
template <class Insert>
void InsertUnderLeaves(benchmark::State& bench, Insert insert)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        CommandWorld world(L"Central");
        const std::vector<CPlvNeuron*> leaves = GrowMap(world, 20000);
        bench.ResumeTiming();
        for (size_t i = 0; i < 2000; ++i) {
            world.Caret(leaves[i * 7]);
            benchmark::DoNotOptimize(insert(world));
        }
    }
}

void BM_InsertFirstChildren(benchmark::State& bench)
{
    InsertUnderLeaves(bench, [](CommandWorld& world) { return world.Run(PLVAXON_INSERT_SUBTOPIC); });
}
BENCHMARK(BM_InsertFirstChildren)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_InsertFirstChildrenReference(benchmark::State& bench)
{
    InsertUnderLeaves(
        bench, [](CommandWorld& world) { return world.marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr); });
}
BENCHMARK(BM_InsertFirstChildrenReference)->Unit(benchmark::kMillisecond)->Iterations(1);

// Bold over 20,000 selected topics, then one undo.
template <class Bold>
void BoldSelection(benchmark::State& bench, Bold bold)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        CommandWorld world(L"Central");
        world.Select(GrowMap(world, 22000));
        bench.ResumeTiming();
        benchmark::DoNotOptimize(bold(world));
        benchmark::DoNotOptimize(world.Undo()->UndoSteps(world.marker, 1));
    }
}

void BM_BoldSelectionUndo(benchmark::State& bench)
{
    BoldSelection(bench, [](CommandWorld& world) { return world.Run(PLVAXON_CHAR_BOLD); });
}
BENCHMARK(BM_BoldSelectionUndo)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BoldSelectionUndoReference(benchmark::State& bench)
{
    BoldSelection(bench, [](CommandWorld& world) {
        CKwzParameterSet bold(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
        bold.SetUInt(PLV_CSP_BOLD, KWZ_PARAM_UINT8, 1);
        return world.marker->_GetCharShapeHandler()->_SetProperties(bold.GetInterface());
    });
}
BENCHMARK(BM_BoldSelectionUndoReference)->Unit(benchmark::kMillisecond)->Iterations(1);

// A title of 100 paragraphs of 100 characters.
std::wstring LongTitle()
{
    std::wstring title;
    for (int p = 0; p < 100; ++p) {
        if (p > 0)
            title += L'|';
        for (int c = 0; c < 100; ++c)
            title += static_cast<wchar_t>(c % 10 == 9 ? L' ' : L'a' + (p + c) % 26);
    }
    return title;
}

void BM_TitleExchange(benchmark::State& bench)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    world.SetTitle(a, LongTitle());
    int round = 0;
    for (auto _ : bench) {
        world.Caret(a);
        CKwzParameterSet set = world.Initialize(PLVAXON_TOPIC_REPLACE_TEXT);
        std::wstring text = set.GetString(0x7001);
        text.pop_back();
        text[5000] = (++round % 2 == 0) ? L'x' : L'y';
        set.SetString(0x7001, text.c_str());
        benchmark::DoNotOptimize(world.Apply(PLVAXON_TOPIC_REPLACE_TEXT, set));
    }
}
BENCHMARK(BM_TitleExchange)->Unit(benchmark::kMillisecond);

// The reference: the whole title cleared and typed again.
void BM_TitleExchangeReference(benchmark::State& bench)
{
    CommandWorld world;
    CPlvNeuron* a = world.Topic(L"A");
    const std::wstring title = LongTitle();
    world.SetTitle(a, title);
    for (auto _ : bench) {
        world.EnterTitle(a);
        world.range->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END);
        world.marker->_DeleteInText(false, false);
        size_t start = 0;
        while (start <= title.size()) {
            const size_t end = std::min(title.find(L'|', start), title.size());
            if (start > 0)
                world.marker->_InsertBreak(false, 0, nullptr);
            world.marker->_InputText(false, title.c_str() + start, static_cast<int64_t>(end - start));
            start = end + 1;
        }
        world.range->_MoveTextCaret(0, 33696);
    }
}
BENCHMARK(BM_TitleExchangeReference)->Unit(benchmark::kMillisecond);

}  // namespace
