// Snapping a million points to the grid, by the nearest point and by capture range,
// through a view whose page bands are the identity; moving the points without
// snapping is the reference.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/styles/CPlvGridInfo.h"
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

}  // namespace
