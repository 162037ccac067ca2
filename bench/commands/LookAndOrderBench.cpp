// The look, order and special paste commands against the engine calls under them: a topic
// style over a selected map of 20,000 topics with its undo against the range, the drawing
// shape handler and the undo manager alone; the topic dialog over the same map through
// its scope against the property change given to each topic in one step; alignment and
// spacing of 1,000 siblings against writing each sibling's two offsets; a sort of 20,000
// topics against the sort manager; a growth direction that clears the offsets of 10,000
// descendants, with its undo, against the controller's reset and property change; and
// 1,000 pasted paragraphs as subtopics of 10 topics, alone and with its undo and redo,
// against the ordinary paste of the same text onto the same topics.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/commands/BenchMainTopics.h"
#include "commands/format/dialogs/PlvApplyScope.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/edit/sort/IPlvSortManager.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/undo/IPlvUndoManager.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonEntry.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"
#include "tests/commands/support/FillSet.h"
#include "tests/engine/shell/support/Pasteboard.h"

namespace {

constexpr uint32_t kTreeRight = 0x202;

// Main topics, each with children, made without recording: count topics in all.
std::vector<CPlvNeuron*> TwoLevelMap(CommandWorld& world, int count, int perMain)
{
    std::vector<CPlvNeuron*> topics;
    CPlvRootNerve* root = world.marker->_GetRootNerve();
    for (CPlvNeuron* main : BenchMainTopics(world, count / (perMain + 1))) {
        topics.push_back(main);
        world.Unrecorded([&] {
            for (int i = 0; i < perMain; ++i)
                topics.push_back(root->_InsertNewNeuron(main, PLV_INSERTTOPIC_LAST_CHILD, nullptr));
            return true;
        });
    }
    world.Unrecorded([&] { return root->_UpdateLink(), true; });
    return topics;
}

// A drawing-shape set with a solid fill and a line width.
CKwzParameterSet TopicStyle()
{
    CKwzParameterSet drawing = FillSet(0xFF0000FF3366CC);
    CKwzParameterSet line;
    drawing.CreateItemSet(0x7000, PLVSET_LINE, line);
    line.SetInt(0x7001, KWZ_PARAM_INT32, 50);
    return drawing;
}

// Select all, apply a topic style and undo on a map of 20,000 topics.
template <class Steps>
void StyleSelectedMap(benchmark::State& bench, Steps steps)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        CommandWorld world(L"Central");
        TwoLevelMap(world, 20000, 9);
        world.Caret(world.Central());
        const CKwzParameterSet style = TopicStyle();
        bench.ResumeTiming();
        if (!steps(world, style))
            bench.SkipWithError("refused");
    }
    bench.SetItemsProcessed(bench.iterations() * 20000);
}

void BM_SelectAllApplyStyleUndo(benchmark::State& bench)
{
    StyleSelectedMap(bench, [](CommandWorld& world, const CKwzParameterSet& style) {
        return world.Run(PLVAXON_SELECT_ALL) == 1 &&
               PlvAxonOnApply(world.marker, PLVAXON_PRESENTATION_TOPIC_APPLY, style.GetInterface()) &&
               world.Run(PLVAXON_UNDO) == 1;
    });
}
BENCHMARK(BM_SelectAllApplyStyleUndo)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SelectAllApplyStyleUndoReference(benchmark::State& bench)
{
    StyleSelectedMap(bench, [](CommandWorld& world, const CKwzParameterSet& style) {
        return world.range->_SelectBranch(world.Central(), PLVRANGE_CHILDREN_RECURSIVE | PLVRANGE_CHILDREN_ADD) &&
               world.marker->_GetDrawShapeHandler()->_SetProperties(style.GetInterface()) &&
               world.Undo()->UndoSteps(world.marker, 1);
    });
}
BENCHMARK(BM_SelectAllApplyStyleUndoReference)->Unit(benchmark::kMillisecond)->Iterations(1);

// The topic dialog's set in apply mode 3 with the caret on the central topic: a shape
// catalogue for every topic of the map, reached through the scope controller.
CKwzParameterSet TopicShapeOverTheMap()
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    set.SetUInt(PLVAPPLY_MODE, KWZ_PARAM_UINT32, 3);
    set.SetUInt(PLVTOPIC_ITEM_CATALOG, KWZ_PARAM_UINT8, kHexagon);
    return set;
}

void BM_ScopeApplyTopicDialogUndo(benchmark::State& bench)
{
    StyleSelectedMap(bench, [](CommandWorld& world, const CKwzParameterSet&) {
        const CKwzParameterSet set = TopicShapeOverTheMap();
        return PlvAxonOnApply(world.marker, PLVAXON_NEURON_SHAPE_DLG, set.GetInterface()) &&
               world.Run(PLVAXON_UNDO) == 1;
    });
}
BENCHMARK(BM_ScopeApplyTopicDialogUndo)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same property change given to every topic of the map in one recorded step, and
// its undo.
void BM_ScopeApplyTopicDialogUndoReference(benchmark::State& bench)
{
    StyleSelectedMap(bench, [](CommandWorld& world, const CKwzParameterSet&) {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        set.SetUInt(PLVTOPIC_ITEM_CATALOG, KWZ_PARAM_UINT8, kHexagon);
        const auto& tree = world.marker->_GetRootNerve()->_GetTree();
        bool applied = true;
        world.Undo()->BeginRecord();
        for (auto it = tree.pre_order_begin(); applied && it != tree.pre_order_end(); ++it)
            applied = *it == nullptr || world.marker->_SetCtrlProperty(false, *it, set.GetInterface());
        world.Undo()->EndRecord();
        return applied && world.Undo()->UndoSteps(world.marker, 1);
    });
}
BENCHMARK(BM_ScopeApplyTopicDialogUndoReference)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000 selected siblings, laid out, aligned on the caret topic and then spaced.
template <class Steps>
void ArrangeSiblings(benchmark::State& bench, Steps steps)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        CommandWorld world(L"Central\n\tP");
        CPlvRootNerve* root = world.marker->_GetRootNerve();
        std::vector<CPlvNeuron*> siblings;
        world.Unrecorded([&] {
            for (int i = 0; i < 1000; ++i)
                siblings.push_back(root->_InsertNewNeuron(world.Topic(L"P"), PLV_INSERTTOPIC_LAST_CHILD, nullptr));
            return root->_UpdateLink(), true;
        });
        world.LayOut();
        world.Select(siblings);
        bench.ResumeTiming();
        if (!steps(world, siblings))
            bench.SkipWithError("refused");
    }
}

void BM_AlignDistribute(benchmark::State& bench)
{
    ArrangeSiblings(bench, [](CommandWorld& world, const std::vector<CPlvNeuron*>&) {
        return world.Run(PLVAXON_ALIGN_FIRST) == 1 && world.Run(PLVAXON_ALIGN_DISTRIBUTE) == 1;
    });
}
BENCHMARK(BM_AlignDistribute)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor of both commands: one recorded write of each offset per sibling.
void BM_AlignDistributeReference(benchmark::State& bench)
{
    ArrangeSiblings(bench, [](CommandWorld& world, const std::vector<CPlvNeuron*>& siblings) {
        bool written = true;
        for (const uint32_t item : {PLVTOPIC_ITEM_HORZ_OFFSET, PLVTOPIC_ITEM_VERT_OFFSET})
            for (CPlvNeuron* topic : siblings) {
                CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
                set.SetInt(item, KWZ_PARAM_INT32, 100);
                written = world.marker->_SetCtrlProperty(false, topic, set.GetInterface()) && written;
            }
        return written;
    });
}
BENCHMARK(BM_AlignDistributeReference)->Unit(benchmark::kMillisecond)->Iterations(1);

// A sort of the central topic's 20,000 descendants, titled in falling order.
template <class Sort>
void SortMap(benchmark::State& bench, Sort sort)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        CommandWorld world(L"Central");
        const std::vector<CPlvNeuron*> topics = TwoLevelMap(world, 20000, 9);
        for (size_t i = 0; i < topics.size(); i += 97)
            world.SetTitle(topics[i], std::to_wstring(topics.size() - i));
        world.Caret(world.Central());
        bench.ResumeTiming();
        if (!sort(world))
            bench.SkipWithError("refused");
    }
    bench.SetItemsProcessed(bench.iterations() * 20000);
}

void BM_SortCommand(benchmark::State& bench)
{
    SortMap(bench, [](CommandWorld& world) { return world.Run(PLVAXON_SORT) == 1; });
}
BENCHMARK(BM_SortCommand)->Unit(benchmark::kMillisecond)->Iterations(1);

// The sort manager with the options the command's first run fills in.
void BM_SortCommandReference(benchmark::State& bench)
{
    SortMap(bench, [](CommandWorld& world) {
        CKwzParameterSet options(KwzCreateParameterSet(PLVSET_SORT), false);
        CKwzParameterArray keys;
        options.CreateItemArray(0x4001, 1, keys);
        keys.SetUInt(0, KWZ_PARAM_UINT8, 0);
        options.SetUInt(0x4007, KWZ_PARAM_UINT8, 2);
        options.SetUInt(0x400F, KWZ_PARAM_UINT8, 1);
        options.SetUInt(0x4010, KWZ_PARAM_UINT8, 1);
        return world.marker->_GetSortManager()->SortTopics(options.GetInterface());
    });
}
BENCHMARK(BM_SortCommandReference)->Unit(benchmark::kMillisecond)->Iterations(1);

// A main topic over 10,000 descendants, each with a manual offset, turned to grow as a
// tree to the right and back by one undo.
template <class Turn>
void TurnBranch(benchmark::State& bench, Turn turn)
{
    for (auto _ : bench) {
        bench.PauseTiming();
        CommandWorld world(L"Central\n\tA");
        CPlvNeuron* main = world.Topic(L"A");
        CPlvRootNerve* root = world.marker->_GetRootNerve();
        std::vector<CPlvNeuron*> descendants;
        world.Unrecorded([&] {
            CPlvNeuron* parent = main;
            for (int i = 0; i < 10000; ++i) {
                CPlvNeuron* topic =
                    root->_InsertNewNeuron(i % 100 == 0 ? main : parent, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
                parent = i % 100 == 0 ? topic : parent;
                descendants.push_back(topic);
            }
            return root->_UpdateLink(), true;
        });
        for (CPlvNeuron* topic : descendants)
            world.SetTopicProperty(topic, PLVTOPIC_ITEM_HORZ_OFFSET, 70);
        world.Caret(main);
        bench.ResumeTiming();
        if (!turn(world, main) || !world.Undo()->UndoSteps(world.marker, 1))
            bench.SkipWithError("refused");
    }
}

void BM_GrowthDirectionBalance(benchmark::State& bench)
{
    TurnBranch(bench, [](CommandWorld& world, CPlvNeuron*) { return world.Run(PLVAXON_GROWTH_FIRST + 4) == 1; });
}
BENCHMARK(BM_GrowthDirectionBalance)->Unit(benchmark::kMillisecond)->Iterations(1);

// The controller's calls the command stands on: the branch's positions reset, one
// paginate-all record and the direction.
void BM_GrowthDirectionBalanceReference(benchmark::State& bench)
{
    TurnBranch(bench, [](CommandWorld& world, CPlvNeuron* main) {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        set.SetUInt(PLVTOPIC_ITEM_GROWTH_DIR, KWZ_PARAM_ULONG, kTreeRight);
        world.marker->_ResetTopicPositions(0);
        world.marker->_RecordPaginateAll();
        return world.marker->_SetCtrlProperty(false, main, set.GetInterface());
    });
}
BENCHMARK(BM_GrowthDirectionBalanceReference)->Unit(benchmark::kMillisecond)->Iterations(1);

// A text of 1,000 paragraphs on the host's pasteboard, pasted onto 10 selected topics.
template <class Paste>
void PasteParagraphs(benchmark::State& bench, Paste paste)
{
    std::wstring text;
    for (int i = 0; i < 1000; ++i)
        text += L"Paragraph " + std::to_wstring(i) + L"\n";
    Pasteboard board;
    for (auto _ : bench) {
        bench.PauseTiming();
        CommandWorld world(L"Central");
        board.PlayOnHost();
        board.Offer(text.c_str(), nullptr);
        world.Select(BenchMainTopics(world, 10));
        bench.ResumeTiming();
        if (!paste(world))
            bench.SkipWithError("refused");
    }
    Pasteboard::Current() = nullptr;
    bench.SetItemsProcessed(bench.iterations() * 10000);
}

void BM_MultilineSubtopics(benchmark::State& bench)
{
    PasteParagraphs(bench, [](CommandWorld& world) { return world.Run(PLVAXON_PASTE_MULTILINE_SUBTOPICS) == 1; });
}
BENCHMARK(BM_MultilineSubtopics)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same paste undone and redone: the redo puts back each of its 10,000 subtopics and
// their titles.
void BM_MultilineSubtopicsUndoRedo(benchmark::State& bench)
{
    PasteParagraphs(bench, [](CommandWorld& world) {
        return world.Run(PLVAXON_PASTE_MULTILINE_SUBTOPICS) == 1 && world.Undo()->UndoSteps(world.marker, 1) &&
               world.Undo()->RedoSteps(world.marker, 1);
    });
}
BENCHMARK(BM_MultilineSubtopicsUndoRedo)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MultilineSubtopicsReference(benchmark::State& bench)
{
    PasteParagraphs(bench, [](CommandWorld& world) { return world.Run(PLVAXON_EDIT_PASTE) == 1; });
}
BENCHMARK(BM_MultilineSubtopicsReference)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
