// A drop of 1,000 dragged topics after a target through the topic dragger's release (the
// kept-topics check, the selection and placement records, the offsets and one recorded
// move per topic, as one undo step) against the same 1,000 moves through the editing
// controller alone in one undo step. The map is given back by undo between runs.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/edit/IPlvMarker.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "tests/engine/view/support/TopicDropWorld.h"

namespace {

constexpr int kDragged = 1000;

// The central topic with the 1,000 dragged topics in a column and the target below them.
class DropMap : public TopicDropWorld {
public:
    DropMap()
    {
        for (int i = 0; i < kDragged; ++i)
            dragged.push_back(Add(head, 12000, -kDragged * 1000 + i * 2000));
        target = Add(head, 12000, kDragged * 1000);
    }

    std::vector<CPlvNeuron*> dragged;
    CPlvNeuron* target = nullptr;
};

void BM_DropOf1000Topics(benchmark::State& state)
{
    DropMap map;
    for (auto _ : state) {
        state.PauseTiming();
        map.Dragging(map.dragged, map.target, PLVDRAGSIDE_AFTER);
        const tagPOINT release = map.Pixel(13500, 700);
        state.ResumeTiming();
        map.dragger.OnAfterPressUp(release);
        state.PauseTiming();
        map.Undo().UndoSteps(map.marker, 1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDragged);
}

// The reference: the controller's recorded moves of the same topics, one undo step.
void BM_ControllerMovesOf1000Topics(benchmark::State& state)
{
    DropMap map;
    for (auto _ : state) {
        {
            PlvUndoGroup group(map.marker->_GetUndoManager());
            CPlvNeuron* after = map.target;
            for (CPlvNeuron* topic : map.dragged) {
                map.marker->_MoveTopic(0, after, topic, PLV_MOVETOPIC_AFTER);
                after = topic;
            }
        }
        state.PauseTiming();
        map.Undo().UndoSteps(map.marker, 1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDragged);
}

}  // namespace

BENCHMARK(BM_DropOf1000Topics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControllerMovesOf1000Topics)->Unit(benchmark::kMillisecond);
