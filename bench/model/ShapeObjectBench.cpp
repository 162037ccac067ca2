// Shape objects at scale: listing 10,000 placements in z-order, sorting 10,000 objects
// by z-order and by place on the page, scanning 32,767 placements of one z-order type,
// and renumbering the z-orders of 10,000 objects in a map of 100,000 topics. The sorts
// are set against sorting the same number of plain integers in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/model/shape/CPlvShapeObjectList.h"
#include "engine/text/para/PLVPOSCTX.h"

namespace {

constexpr int kObjects = 10000;
constexpr int kScanned = 32767;
constexpr int kTopics = 100000;

// Objects with shuffled z-orders and their placements made.
std::vector<std::unique_ptr<CPlvGenShapeObject>> MakeObjects(int count)
{
    // The z-orders are the numbers 0 to count - 1, each used once, so no two objects tie. The
    // fixed seed gives the same shuffle on every call with the same count, which keeps the
    // benchmarks comparable.
    std::vector<int32_t> orders(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        orders[static_cast<size_t>(i)] = i;
    std::shuffle(orders.begin(), orders.end(), std::mt19937(7));
    std::vector<std::unique_ptr<CPlvGenShapeObject>> objects;
    for (int i = 0; i < count; ++i) {
        auto object = std::make_unique<CPlvGenShapeObject>();
        object->_InitCtrl(nullptr, nullptr);
        object->_SetZOrder(orders[static_cast<size_t>(i)]);
        object->_PreparePlacement(0);
        objects.push_back(std::move(object));
    }
    return objects;
}

// Accepts every placement and only counts it: the increment comes before the comparison, so the
// result is true from the first placement on. seen is not cleared between scans and keeps growing
// over the iterations.
class CountingScan : public CPlvDrawScanCtx {
public:
    int _ScanTopic(PLVPOSCTX&, CPlvNeuron*) override { return 1; }
    bool _ScanPlacement(PLVPOSCTX&, CPlvShapePlacement*) override { return ++seen != 0; }
    int64_t seen = 0;
};

// The objects outlive each holder, and the same placements are listed anew in every iteration,
// after _Reset has ended the previous round. Making and resetting the holder are part of the timed
// work.
void BM_InsertByZOrder(benchmark::State& state)
{
    auto objects = MakeObjects(kObjects);
    // In z-order, as pagination mostly meets them, or shuffled.
    if (state.range(0) == 0)
        std::sort(objects.begin(), objects.end(),
                  [](const auto& a, const auto& b) { return a->_GetZOrder() < b->_GetZOrder(); });
    for (auto _ : state) {
        CPlvShapeHolder holder;
        for (auto& object : objects)
            holder._InsertByZOrder(object->_GetPlacementAt(0));
        benchmark::DoNotOptimize(holder._EnumObject());
        holder._Reset();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_InsertByZOrder)->Arg(0)->Arg(1)->ArgNames({"shuffled"})->Unit(benchmark::kMillisecond);

// The list is filled again in every iteration from objects, whose own order does not change, so
// each sort starts from the same shuffled order and not from the previous result. The filling is
// timed along with the sort.
void BM_SortObjects(benchmark::State& state)
{
    const bool byPosition = state.range(0) != 0;
    auto objects = MakeObjects(kObjects);
    for (auto _ : state) {
        CPlvShapeObjectList list;
        for (auto& object : objects)
            list._Add(object.get());
        if (byPosition)
            list._SortByPosition(true);
        else
            list._Sort(true);
        benchmark::DoNotOptimize(list._GetAt(0));
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SortObjects)->Arg(0)->Arg(1)->ArgNames({"position"})->Unit(benchmark::kMillisecond);

void BM_SortReference(benchmark::State& state)
{
    // Same count and seed as in MakeObjects, so these integers stand in the same order as the
    // z-orders there.
    std::vector<int32_t> orders(kObjects);
    for (int i = 0; i < kObjects; ++i)
        orders[static_cast<size_t>(i)] = i;
    std::shuffle(orders.begin(), orders.end(), std::mt19937(7));
    for (auto _ : state) {
        // Sorting a copy keeps orders shuffled for the next iteration; the copying is timed, as
        // the filling of the list is in BM_SortObjects.
        std::vector<int32_t> copy = orders;
        std::stable_sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SortReference)->Unit(benchmark::kMillisecond);

void BM_ScanZOrderType(benchmark::State& state)
{
    auto objects = MakeObjects(kScanned);
    CPlvShapeHolder holder;
    // Listed in z-order already, as pagination leaves them: each insertion goes last.
    std::sort(objects.begin(), objects.end(),
              [](const auto& a, const auto& b) { return a->_GetZOrder() < b->_GetZOrder(); });
    for (auto& object : objects)
        holder._InsertByZOrder(object->_GetPlacementAt(0));
    CountingScan scan;
    PLVPOSCTX position{};
    for (auto _ : state) {
        holder._ScanZOrderType(&scan, position, 0);
        benchmark::DoNotOptimize(scan.seen);
    }
    holder._Reset();
    state.SetItemsProcessed(state.iterations() * kScanned);
}
BENCHMARK(BM_ScanZOrderType)->Unit(benchmark::kMillisecond);

void BM_RenumberShapeZOrder(benchmark::State& state)
{
    auto nerve = std::make_unique<CPlvMarkerNerve>();
    CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
    auto* head = new CPlvNeuron;
    head->_SetParentNerve(nerve.get());
    nerve->_SetHeadNeuron(head);
    for (int i = 0; i < kTopics; ++i) {
        auto* topic = new CPlvNeuron;
        topic->_SetParentNerve(nerve.get());
        nerve->_GetTree()._Insert(ctx, head, topic, 2);
    }
    nerve->_UpdateLink();
    auto objects = MakeObjects(kObjects);
    // The objects stand on the control chain between the map's own controls.
    std::vector<CPlvCtrl*> chain;
    for (CPlvCtrl* ctrl = ctx->m_linkHead; ctrl != nullptr; ctrl = ctrl->_GetChainNext())
        chain.push_back(ctrl);
    // Spreads the objects evenly over the chain. With 100,001 controls step would be 10, and an
    // object would follow controls 0, 10, 20 and so on. With fewer controls than kObjects the
    // division gives 0, which max raises to 1 so that i % step stays defined.
    const size_t step = std::max<size_t>(1, chain.size() / kObjects);
    std::vector<CPlvCtrl*> mixed;
    size_t next = 0;
    for (size_t i = 0; i < chain.size() || next < objects.size(); ++i) {
        if (i < chain.size())
            mixed.push_back(chain[i]);
        // Once the controls have run out, the second condition appends one remaining object per
        // round, so none is left out.
        if (next < objects.size() && (i % step == 0 || i >= chain.size()))
            mixed.push_back(objects[next++].get());
    }
    // Rewrites both links of every control, so the inserted objects are reached from either side;
    // the first gets no previous link and the last no next one.
    for (size_t i = 0; i < mixed.size(); ++i) {
        mixed[i]->_SetPrevLink(i > 0 ? mixed[i - 1] : nullptr);
        mixed[i]->_SetNextLink(i + 1 < mixed.size() ? mixed[i + 1] : nullptr);
    }
    ctx->m_linkHead = mixed.front();
    ctx->m_linkTail = mixed.back();
    for (auto _ : state) {
        CPlvShapeObjectList list;
        nerve->_RenumberShapeZOrder(list);
        benchmark::DoNotOptimize(ctx->m_shapeCount);
    }
    // objects is declared after nerve and so is destroyed first; without this unlinking the map's
    // chain would still point to freed objects when the map itself is freed.
    for (CPlvCtrl* ctrl : mixed) {
        ctrl->_SetPrevLink(nullptr);
        ctrl->_SetNextLink(nullptr);
    }
    ctx->m_linkHead = nullptr;
    ctx->m_linkTail = nullptr;
    // Counts the map's own controls as well as the objects, so the rate is per control of the
    // mixed chain.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(mixed.size()));
}
BENCHMARK(BM_RenumberShapeZOrder)->Unit(benchmark::kMillisecond);

}  // namespace
