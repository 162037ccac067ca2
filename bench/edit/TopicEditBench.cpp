// Topic edits through the editing controller at scale, each beside a reference measured in
// the same run: inserting 10,000 topics one command at a time (test call, then the call)
// against the tree's own insertion; deleting 1,000 selected topics of a 50,000-topic map
// with 5,000 relationships with the command's one link index against the same deletions
// one topic at a time, each walking the map; pasting 1,000 topics with 500 relationships
// into a 50,000-topic map against the end look-ups the paste's index replaces. The undo
// items are the tests' replaying ones.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/edit/support/UndoReplayKit.h"

namespace {

IPlvUndoManager* NewStepUndo(CPlvSheet*)
{
    return new StepUndoManager();
}

// A sheet with a controller that records through the replaying undo items.
struct EditWorld {
    PlvUndoManagerFactory::Scoped undoFactory{NewStepUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTopicUndoMaker::Scoped topicMaker{replay::kMaker};
    PlvSomaUndoMaker::Scoped somaMaker{replay::kSomaMaker};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvMarker* marker = nullptr;

    EditWorld()
    {
        sheet._Init(nullptr);
        root = sheet._GetRootNerve();
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
    }
    ~EditWorld()
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
    EditWorld(const EditWorld&) = delete;
    EditWorld& operator=(const EditWorld&) = delete;

    // Topics under random parents, then relationships between random topics.
    std::vector<CPlvNeuron*> Fill(int topics, int relationships, uint32_t seed)
    {
        std::mt19937 random(seed);
        std::vector<CPlvNeuron*> made{root->_GetHeadNeuron()};
        for (int i = 0; i < topics; ++i)
            made.push_back(root->_InsertNewNeuron(made[random() % made.size()], 2, nullptr));
        root->_UpdateLink();
        for (int i = 0; i < relationships; ++i) {
            CPlvNeuron* from = made[1 + random() % topics];
            auto* relationship = new CPlvSomaRelationship;
            root->_InsertSubSoma(root->_GetRootNerveCtx(), from, nullptr, relationship);
            relationship->_SetEndNeuronUUID(made[1 + random() % topics]->_GetInstUUID());
        }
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

constexpr int kInserted = 10000;

void BM_InsertTopicsOneCommandEach(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<EditWorld>();
        state.ResumeTiming();
        CPlvNeuron* head = world->root->_GetHeadNeuron();
        for (int i = 0; i < kInserted; ++i) {
            // A child of the central topic, then a sibling after it: the map stays as flat as
            // the reference's.
            const int kind = i % 2 == 0 ? PLV_INSERTTOPIC_LAST_CHILD : PLV_INSERTTOPIC_NEXT_SIBLING;
            if (i % 2 == 0)
                world->Caret(head);
            if (world->marker->_InsertTopic(1, kind, nullptr))
                world->marker->_InsertTopic(0, kind, nullptr);
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInserted);
}
BENCHMARK(BM_InsertTopicsOneCommandEach)->Unit(benchmark::kMillisecond);

void BM_InsertTopicsOneCommandEachReference(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<EditWorld>();
        state.ResumeTiming();
        CPlvNeuron* head = world->root->_GetHeadNeuron();
        for (int i = 0; i < kInserted; ++i)
            world->root->_InsertNewNeuron(head, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInserted);
}
BENCHMARK(BM_InsertTopicsOneCommandEachReference)->Unit(benchmark::kMillisecond);

constexpr int kMapTopics = 50000;
constexpr int kMapRelationships = 5000;
constexpr int kDeleted = 1000;

// The topics to delete: leaves, so that no one lies in another's branch.
std::vector<CPlvNeuron*> Leaves(EditWorld& world, const std::vector<CPlvNeuron*>& topics, int count)
{
    std::vector<CPlvNeuron*> leaves;
    for (size_t i = topics.size(); i-- > 1 && static_cast<int>(leaves.size()) < count;)
        if (world.root->_GetChildNeuronCount(topics[i], 0) == 0)
            leaves.push_back(topics[i]);
    return leaves;
}

void BM_DeleteSelectedTopicsWithIndex(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<EditWorld>();
        const std::vector<CPlvNeuron*> topics = world->Fill(kMapTopics, kMapRelationships, 7);
        for (CPlvNeuron* topic : Leaves(*world, topics, kDeleted))
            world->marker->_GetRange()->_AddNeuronSel(topic);
        state.ResumeTiming();
        benchmark::DoNotOptimize(world->marker->_DeleteSelTopics(0));
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDeleted);
}
BENCHMARK(BM_DeleteSelectedTopicsWithIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteSelectedTopicsWalkingPerTopic(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<EditWorld>();
        const std::vector<CPlvNeuron*> topics = world->Fill(kMapTopics, kMapRelationships, 7);
        const std::vector<CPlvNeuron*> chosen = Leaves(*world, topics, kDeleted);
        state.ResumeTiming();
        for (CPlvNeuron* topic : chosen) {
            CPlvTopicPos2 pos;
            pos._GetNervePos()._Set(world->root, topic, 0);
            benchmark::DoNotOptimize(world->marker->_DeleteTopic(&pos, 1));
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDeleted);
}
BENCHMARK(BM_DeleteSelectedTopicsWalkingPerTopic)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kPasted = 1000;
constexpr int kPastedRelationships = 500;

// A clipboard map of 1,000 topics under its central topic with 500 relationships, half of
// them ending outside what is pasted.
struct Clipboard {
    CPlvMarker* source = nullptr;
    CPlvNeuron* top = nullptr;
    Clipboard(EditWorld& world)
    {
        source = static_cast<CPlvMarker*>(world.engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr));
        CPlvRootNerve* from = source->_GetRootNerve();
        std::mt19937 random(11);
        top = from->_InsertNewNeuron(from->_GetHeadNeuron(), 2, nullptr);
        CPlvNeuron* outside = from->_InsertNewNeuron(from->_GetHeadNeuron(), 2, nullptr);
        std::vector<CPlvNeuron*> made{top};
        for (int i = 1; i < kPasted; ++i)
            made.push_back(from->_InsertNewNeuron(made[random() % made.size()], 2, nullptr));
        from->_UpdateLink();
        for (int i = 0; i < kPastedRelationships; ++i) {
            auto* relationship = new CPlvSomaRelationship;
            from->_InsertSubSoma(from->_GetRootNerveCtx(), made[random() % made.size()], nullptr, relationship);
            relationship->_SetEndNeuronUUID(i % 2 == 0 ? outside->_GetInstUUID()
                                                       : made[random() % made.size()]->_GetInstUUID());
        }
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(from, top, 0);
        source->_GetRange()->_SetTopicPos(&caret, 1);
    }
};

void BM_PasteTopicsIntoALargeMap(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<EditWorld>();
        world->Fill(kMapTopics, 0, 5);
        Clipboard clipboard(*world);
        world->Caret(world->root->_GetHeadNeuron());
        state.ResumeTiming();
        benchmark::DoNotOptimize(world->marker->_PasteTopicsFrom(0x2, clipboard.source, 0));
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPasted);
}
BENCHMARK(BM_PasteTopicsIntoALargeMap)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the paste's index replaces: one walk of the target map per pasted relationship.
void BM_PasteTopicsIntoALargeMapReference(benchmark::State& state)
{
    auto world = std::make_unique<EditWorld>();
    const std::vector<CPlvNeuron*> topics = world->Fill(kMapTopics, 0, 5);
    const _GUID missing{0xFFFFFFFF, 0, 0, {}};
    for (auto _ : state)
        for (int i = 0; i < kPastedRelationships; ++i)
            benchmark::DoNotOptimize(
                world->root->_GetNeuronWithInstID(i % 2 == 0 ? missing : topics.back()->_GetInstUUID()));
    state.SetItemsProcessed(state.iterations() * kPastedRelationships);
}
BENCHMARK(BM_PasteTopicsIntoALargeMapReference)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
