// Snapping a million points to the grid, by the nearest point and by capture range,
// through a view whose page bands are the identity; moving the points without
// snapping is the reference. Aligning a dragged topic under a parent of 500 children,
// against gathering the children's records alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/styles/grid/CPlvGridInfo.h"
#include "tests/engine/styles/support/GridDoubles.h"

namespace {

constexpr int kPoints = 1000000;

std::vector<CKwzPoint> Points()
{
    std::vector<CKwzPoint> points;
    points.reserve(kPoints);
    uint64_t seed = 88172645463325252ull;
    for (int i = 0; i < kPoints; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        points.emplace_back(static_cast<int64_t>(seed % 2000000) - 1000000, static_cast<int64_t>(seed >> 40) % 1000000);
    }
    return points;
}

void BM_SnapPoints(benchmark::State& state)
{
    TestGridView view;
    CPlvGridInfo grid(&view);
    grid._SetMethod(static_cast<uint32_t>(state.range(0)));
    const std::vector<CKwzPoint> points = Points();
    for (auto _ : state) {
        int64_t sum = 0;
        for (CKwzPoint point : points) {
            grid._SnapToGrid(&view, point);
            sum += point.x + point.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_SnapPoints)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"method"})->Unit(benchmark::kMillisecond);

constexpr int kChildren = 500;

// A parent on the right with its children stacked 500 units apart; the dragged topic
// is the last child.
struct Branch {
    TestAlignSite site;
    TestGridView view;
    CPlvNeuron* dragged = nullptr;

    Branch()
    {
        PLVALIGNNEURON record;
        record.side = 2;
        record.bound = CKwzRect(0, 0, 3000, 1000);
        record.outer = record.bound;
        record.lineWidth = 100;
        record.spacingSiblings = 500;
        CPlvNeuron* parent = site.Add(nullptr, record);
        for (int i = 0; i < kChildren; ++i) {
            record.offset = CKwzPoint(10000, int64_t{i} * 1500);
            dragged = site.Add(parent, record);
        }
        view.alignSite = &site;
    }
};

void BM_AlignNeuron(benchmark::State& state)
{
    Branch branch;
    for (auto _ : state) {
        CKwzPoint point(10300, 1250);
        uint32_t kind = 0;
        benchmark::DoNotOptimize(
            CPlvGridInfo::_AlignNeuron(&branch.view, branch.dragged, point, false, nullptr, &kind));
        benchmark::DoNotOptimize(point);
    }
}
BENCHMARK(BM_AlignNeuron)->Unit(benchmark::kMicrosecond);

void BM_GatherSiblings(benchmark::State& state)
{
    Branch branch;
    std::vector<PLVALIGNNEURON> list;
    for (auto _ : state) {
        benchmark::DoNotOptimize(branch.site._GetAlignSiblings(branch.dragged, false, list));
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_GatherSiblings)->Unit(benchmark::kMicrosecond);

}  // namespace
