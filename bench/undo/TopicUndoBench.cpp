// Map undo items at scale through the real controller and undo manager, each beside the
// operation it takes back, measured in the same run: a drop that moves 1,000 topics of a
// 20,000-topic map, recorded as one merged move item, against its undo and redo; the
// deletion of a 10,000-topic branch against its undo. Every record finds its topics
// through the run's GUID index; the map's own lookup of the same 4,000 topics (two per
// move and direction) is measured beside it as the cost the index saves.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvMappingUndoItems.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/undo/topic/PlvTopicUndoInstall.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

IPlvUndoManager* NewUndo(CPlvSheet* sheet)
{
    return new CPlvUndoManager(sheet);
}

// A sheet whose controller records through the undo layer's own items.
struct UndoWorld {
    PlvTopicUndoMaker::Scoped topicMaker{PLVTOPICUNDOMAKER{}};
    PlvSomaUndoMaker::Scoped somaMaker{PLVSOMAUNDOMAKER{}};
    PlvTextShapeUndoMaker::Scoped textShapeMaker{PLVTEXTSHAPEUNDOMAKER{}};
    PlvMappingUndoMaker::Scoped mappingMaker{PLVMAPPINGUNDOMAKER{}};
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvMarker* marker = nullptr;

    UndoWorld()
    {
        PlvTopicUndoInstall();
        sheet._Init(nullptr);
        root = sheet._GetRootNerve();
        Undo().SuspendRecord(false);
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
    }
    ~UndoWorld()
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
    UndoWorld(const UndoWorld&) = delete;
    UndoWorld& operator=(const UndoWorld&) = delete;

    IPlvUndoManager& Undo() { return *sheet.GetUndoManager(); }
    // Topics under random parents of the given ones.
    std::vector<CPlvNeuron*> Fill(CPlvNeuron* top, int topics, uint32_t seed)
    {
        std::mt19937 random(seed);
        std::vector<CPlvNeuron*> made{top};
        for (int i = 0; i < topics; ++i)
            made.push_back(root->_InsertNewNeuron(made[random() % made.size()], 2, nullptr));
        root->_UpdateLink();
        return made;
    }
    void Caret(CPlvNeuron* topic)
    {
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(root, topic, 0);
        caret._SetCaretBeginList();
        marker->_GetRange()->_SetTopicPos(&caret, 1);
    }
};

constexpr int kMapTopics = 20000;
constexpr int kMovedTopics = 1000;
constexpr int kBranchTopics = 10000;

// The drop: one step, its first item a null item as a command's selection item heads
// it, then one move per topic, merged into one item.
struct DropWorld : UndoWorld {
    CPlvNeuron* target = nullptr;
    std::vector<CPlvNeuron*> moved;

    DropWorld()
    {
        std::vector<CPlvNeuron*> topics = Fill(root->_GetHeadNeuron(), kMapTopics, 7);
        target = root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr);
        std::mt19937 random(11);
        std::shuffle(topics.begin() + 1, topics.end(), random);
        moved.assign(topics.begin() + 1, topics.begin() + 1 + kMovedTopics);
        root->_UpdateLink();
        Caret(target);
    }
    void Drop()
    {
        Undo().BeginRecord();
        Undo().AddNullItem();
        for (CPlvNeuron* topic : moved)
            marker->_DoMoveTopic(target, topic, PLV_MOVETOPIC_LAST_CHILD, -1);
        Undo().EndRecord();
    }
};

void BM_DropOf1000Topics(benchmark::State& state)
{
    DropWorld world;
    for (auto _ : state) {
        world.Drop();
        state.PauseTiming();
        world.Undo().UndoSteps(world.marker, 1);
        world.Undo().TrimSteps(-1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropOf1000Topics)->Unit(benchmark::kMillisecond);

void BM_UndoAndRedoOfTheDrop(benchmark::State& state)
{
    DropWorld world;
    world.Drop();
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.Undo().UndoSteps(world.marker, 1));
        benchmark::DoNotOptimize(world.Undo().RedoSteps(world.marker, 1));
    }
}
BENCHMARK(BM_UndoAndRedoOfTheDrop)->Unit(benchmark::kMillisecond);

void BM_MapLookupsOfTheDrop(benchmark::State& state)
{
    DropWorld world;
    std::vector<_GUID> guids;
    for (CPlvNeuron* topic : world.moved)
        guids.push_back(topic->_GetInstUUID());
    for (auto _ : state) {
        // The moved topic and its anchor, on undo and on redo.
        for (int pass = 0; pass < 4; ++pass)
            for (const _GUID& guid : guids)
                benchmark::DoNotOptimize(world.root->_GetNeuronWithInstID(guid));
    }
}
BENCHMARK(BM_MapLookupsOfTheDrop)->Unit(benchmark::kMillisecond);

// A branch of 10,000 topics beside 10,000 others, deleted with undo.
struct BranchWorld : UndoWorld {
    CPlvNeuron* branch = nullptr;

    BranchWorld()
    {
        Fill(root->_GetHeadNeuron(), kMapTopics - kBranchTopics, 5);
        branch = root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr);
        Fill(branch, kBranchTopics - 1, 3);
    }
    void Delete()
    {
        Caret(branch);
        CPlvTopicPos2 at = *marker->_GetRange()->_GetTopicPos();
        Undo().BeginRecord();
        marker->_DeleteTopic(&at, 1);
        Undo().EndRecord();
    }
};

void BM_DeleteOf10000TopicBranch(benchmark::State& state)
{
    BranchWorld world;
    for (auto _ : state) {
        world.Delete();
        state.PauseTiming();
        world.Undo().UndoSteps(world.marker, 1);
        world.Undo().TrimSteps(-1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteOf10000TopicBranch)->Unit(benchmark::kMillisecond);

void BM_UndoOfTheBranchDelete(benchmark::State& state)
{
    BranchWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.Delete();
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.Undo().UndoSteps(world.marker, 1));
        state.PauseTiming();
        world.Undo().TrimSteps(-1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoOfTheBranchDelete)->Unit(benchmark::kMillisecond);

}  // namespace
