// The selection, collapse, clipboard and delete commands on large maps, each beside the
// engine calls it stands on where the issue names one: select all against selecting the
// central topic's branch; copy and paste of a thousand topics against the paste between
// two controllers; the outline paste of ten thousand lines against inserting the same
// topics and titles through the controller.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/shell/IPlvClipboard.h"
#include "engine/shell/IPlvEngine.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/commands/support/CommandWorld.h"

namespace {

// Times editor commands on generated maps, each run by its id through CommandWorld::Run. WideMap,
// ChainMap and GrowBranch build the topics inside Unrecorded, then a benchmark sets a caret or
// picks topics and runs the command. The Reference variants build the same kind of map but call
// the range or the marker directly, so the difference between a pair is what the command layer
// adds. Where a pass changes the map, it either undoes the change or starts from a new
// CommandWorld. Iteration counts are fixed and small because one pass already covers thousands of
// topics.
constexpr uint32_t kPasteFlags = 0x202;

// Main topics of ten topics each below the central topic, made without recording.
std::vector<CPlvNeuron*> WideMap(CommandWorld& world, int count)
{
    std::vector<CPlvNeuron*> topics;
    CPlvRootNerve* root = world.marker->_GetRootNerve();
    world.Unrecorded([&] {
        CPlvNeuron* main = nullptr;
        for (int i = 0; i < count; ++i) {
            // Every tenth topic hangs from the central topic and the next nine hang from it: topic
            // 0 is a main topic, 1 to 9 are its children, and 10 starts the next group. A count of
            // 20,000 gives 2,000 main topics and 18,000 children.
            CPlvNeuron* parent = i % 10 == 0 ? world.Central() : main;
            CPlvNeuron* topic = root->_InsertNewNeuron(parent, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
            if (i % 10 == 0)
                main = topic;
            // Creation order is kept because callers index into it: back() is a child of the last
            // main topic whenever the count is a multiple of ten.
            topics.push_back(topic);
        }
        root->_UpdateLink();
        return true;
    });
    return topics;
}

// One chain of topics, each the only child of the one before.
CPlvNeuron* ChainMap(CommandWorld& world, int count)
{
    CPlvRootNerve* root = world.marker->_GetRootNerve();
    CPlvNeuron* last = world.Central();
    world.Unrecorded([&] {
        // The topic just made is the parent of the next, so count is also the depth of the chain.
        // The deepest topic is returned, or the central topic when count is 0.
        for (int i = 0; i < count; ++i)
            last = root->_InsertNewNeuron(last, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
        root->_UpdateLink();
        return true;
    });
    return last;
}

void BM_SelectAll(benchmark::State& state)
{
    CommandWorld world(L"Central");
    WideMap(world, 20000);
    for (auto _ : state) {
        // The caret goes back to the central topic so that each pass starts from the same place,
        // not from what the previous run left selected.
        world.Caret(world.Central());
        benchmark::DoNotOptimize(world.Run(PLVAXON_SELECT_ALL));
    }
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SelectAllReference(benchmark::State& state)
{
    CommandWorld world(L"Central");
    WideMap(world, 20000);
    for (auto _ : state) {
        world.Caret(world.Central());
        benchmark::DoNotOptimize(
            world.range->_SelectBranch(world.Central(), PLVRANGE_CHILDREN_RECURSIVE | PLVRANGE_CHILDREN_ADD));
    }
}
BENCHMARK(BM_SelectAllReference)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SelectInvert(benchmark::State& state)
{
    CommandWorld world(L"Central");
    const std::vector<CPlvNeuron*> topics = WideMap(world, 20000);
    for (auto _ : state) {
        state.PauseTiming();
        world.range->_CancelSelection();
        // Even indices take half of the topics, 10,000 of 20,000: every main topic and four of its
        // nine children. The picking is rebuilt with the clock paused, since the command itself
        // changes the selection.
        for (size_t i = 0; i < topics.size(); i += 2)
            world.range->_PickNeuron(topics[i]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.Run(PLVAXON_SELECT_INVERT));
    }
}
BENCHMARK(BM_SelectInvert)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SelectSameLevel(benchmark::State& state)
{
    CommandWorld world(L"Central");
    const bool chain = state.range(0) != 0;
    // The two arguments are opposite extremes. In the chain the caret sits on the deepest topic,
    // which is alone on its level; in the wide map it sits on topic 19,999, a child that shares
    // its level with 17,999 others.
    CPlvNeuron* caret = chain ? ChainMap(world, 20000) : WideMap(world, 20000).back();
    for (auto _ : state) {
        world.Caret(caret);
        benchmark::DoNotOptimize(world.Run(PLVAXON_SELECT_SAME_LEVEL));
    }
    state.SetLabel(chain ? "chain" : "wide");
}
BENCHMARK(BM_SelectSameLevel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CollapseExpandAll(benchmark::State& state)
{
    CommandWorld world(L"Central");
    WideMap(world, 20000);
    for (auto _ : state) {
        world.Caret(world.Central());
        benchmark::DoNotOptimize(world.Run(PLVAXON_COLLAPSE_MAP));
        benchmark::DoNotOptimize(world.Run(PLVAXON_EXPAND_ALL));
        // One undo for each of the two commands, the later one first, brings the map back for a
        // further pass. Both undos are inside the timed part.
        world.UndoOne();
        world.UndoOne();
    }
}
BENCHMARK(BM_CollapseExpandAll)->Unit(benchmark::kMillisecond)->Iterations(1);

// A branch of a thousand topics under A, ten on each of its children.
void GrowBranch(CommandWorld& world)
{
    CPlvRootNerve* root = world.marker->_GetRootNerve();
    world.Unrecorded([&] {
        CPlvNeuron* main = nullptr;
        // 999 new topics and A itself make the thousand. A gets 100 children (i = 0, 10, ... 990);
        // each of them gets nine topics, except the last, which gets eight (991 to 998).
        for (int i = 0; i < 999; ++i) {
            CPlvNeuron* parent = i % 10 == 0 ? world.Topic(L"A") : main;
            CPlvNeuron* topic = root->_InsertNewNeuron(parent, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
            if (i % 10 == 0)
                main = topic;
        }
        root->_UpdateLink();
        return true;
    });
}

// The copy and the paste through the commands; the reference times the controller's
// paste of the same copy alone.
void BM_CopyPasteTopics(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CommandWorld world(L"Central\n\tA\n\tB");
        GrowBranch(world);
        state.ResumeTiming();
        world.Caret(world.Topic(L"A"));
        benchmark::DoNotOptimize(world.Run(PLVAXON_EDIT_COPY));
        world.Caret(world.Topic(L"B"));
        benchmark::DoNotOptimize(world.Run(PLVAXON_EDIT_PASTE));
    }
}
BENCHMARK(BM_CopyPasteTopics)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CopyPasteTopicsReference(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CommandWorld world(L"Central\n\tA\n\tB");
        GrowBranch(world);
        world.Caret(world.Topic(L"A"));
        world.Run(PLVAXON_EDIT_COPY);
        world.Caret(world.Topic(L"B"));
        // The copy is fetched and prepared while the clock is paused, which leaves _PasteFrom as
        // the only call timed before Release.
        IPlvDataObject* data = world.engine->GetClipboard()->GetDataObject();
        data->Prepare(false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.marker->_PasteFrom(kPasteFlags, data->GetMarker()));
        // The data object supplies the marker that the paste reads, so it is released only after
        // the paste has returned.
        data->Release();
    }
}
BENCHMARK(BM_CopyPasteTopicsReference)->Unit(benchmark::kMillisecond)->Iterations(1);

std::wstring OutlineText(int lines)
{
    std::wstring text;
    for (int i = 0; i < lines; ++i)
        text += std::wstring(static_cast<size_t>(i % 4), L'\t') + L"line " + std::to_wstring(i) + L"\n";
    return text;
}

void BM_OutlinePaste(benchmark::State& state)
{
    const std::wstring text = OutlineText(10000);
    for (auto _ : state) {
        state.PauseTiming();
        CommandWorld world(L"Central\n\tB");
        VeroRareZorezezar& host = PlvHostTable::Get();
        // The hooks below capture nothing, so they reach the text and the flag through statics.
        // Both are set again on each pass: offered must point at this call's text, and fresh was
        // cleared if the previous paste reset the status.
        static const std::wstring* offered = nullptr;
        static bool fresh = true;
        offered = &text;
        fresh = true;
        // A null picture beside the text means that the host offers text alone.
        host.getClipBoard = [](const wchar_t** out, const wchar_t** picture) {
            *out = offered->c_str();
            *picture = nullptr;
            return true;
        };
        host.getClipBoardStatus = [] { return fresh ? 1 : 0; };
        host.resetClipBoardStatus = [] { fresh = false; };
        world.Caret(world.Topic(L"B"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.Run(PLVAXON_EDIT_PASTE));
    }
}
BENCHMARK(BM_OutlinePaste)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OutlinePasteReference(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CommandWorld world(L"Central\n\tB");
        state.ResumeTiming();
        // levels[0] is B and levels[k] is the latest topic k levels below it, so back() is the
        // parent for the next line once the vector is cut to that line's depth.
        std::vector<CPlvNeuron*> levels{world.Topic(L"B")};
        for (int i = 0; i < 10000; ++i) {
            const size_t level = static_cast<size_t>(i % 4) + 1;
            // Cutting to i % 4 + 1 entries gives the nesting of OutlineText. For i = 4 only B
            // remains, so the topic goes under B; for i = 5 B and topic 4 remain, so it goes under
            // topic 4. The min keeps resize from ever adding null entries.
            levels.resize(std::min(levels.size(), level));
            // _InsertTopic is given no parent, so the caret has to be on the parent first.
            world.Caret(levels.back());
            world.marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
            // The new topic is read back from the range, which relies on the insert having moved
            // the range to it. It must be stored before the next pass of the loop looks for its
            // parent.
            levels.push_back(world.range->_GetNeuron());
            world.marker->_MoveToList(false, levels.back(), 0);
            const std::wstring title = L"line " + std::to_wstring(i);
            world.marker->_InputText(false, title.c_str(), static_cast<int64_t>(title.size()));
        }
    }
}
BENCHMARK(BM_OutlinePasteReference)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DeleteSelection(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CommandWorld world(L"Central");
        const std::vector<CPlvNeuron*> topics = WideMap(world, 10000);
        world.range->_CancelSelection();
        // Main topics and their children are all picked, so the delete meets topics whose parent
        // is selected as well.
        for (CPlvNeuron* topic : topics)
            world.range->_PickNeuron(topic);
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.Run(PLVAXON_DELETE));
        // The undo of the delete is timed together with it.
        benchmark::DoNotOptimize(world.UndoOne());
    }
}
BENCHMARK(BM_DeleteSelection)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
