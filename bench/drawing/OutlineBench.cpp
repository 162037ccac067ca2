// Where a line from a figure's centre towards a point leaves its outline, on closed
// outlines of 400 vertices, against copying the outline's polygon alone in the same run:
// the walk over the edges should cost a small multiple of reading them once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "drawing/facade/PresentDiagramQueries.h"
#include "drawing/geometry/Geometry.h"
#include "tests/drawing/support/DiagramTestSupport.h"

namespace {

using Present::Drawing::Diagram;
using Present::Type::Point;

constexpr int kVertices = 400;
constexpr int kTargets = 64;

// A figure of one inch whose outline is a circle through kVertices vertices.
std::unique_ptr<Diagram> MakeRoundFigure()
{
    std::unique_ptr<Diagram> figure = plv_test::MakeDiagram(402, 96, 96);
    auto geometry = std::make_unique<Present::Drawing::Geometry>();
    constexpr float kRadius = 914400 / 2.0f;
    Present::Drawing::Segments& path = geometry->GetSegmentList();
    for (int i = 0; i <= kVertices; ++i) {
        const double angle = 2 * M_PI * i / kVertices;
        const Point point(kRadius + kRadius * static_cast<float>(std::cos(angle)),
                          kRadius + kRadius * static_cast<float>(std::sin(angle)));
        if (i == 0)
            path.AddMoveTo(point);
        else
            path.AddLineTo(point);
    }
    figure->SetGeometry(std::move(geometry));
    return figure;
}

void BM_SnapToOutline(benchmark::State& state)
{
    const std::unique_ptr<Diagram> figure = MakeRoundFigure();
    for (auto _ : state) {
        for (int i = 0; i < kTargets; ++i) {
            const double angle = 2 * M_PI * i / kTargets;
            const auto x = static_cast<int64_t>(3600 + 20000 * std::cos(angle));
            const auto y = static_cast<int64_t>(3600 + 20000 * std::sin(angle));
            benchmark::DoNotOptimize(PresentSnapToOutline(figure.get(), x, y));
        }
    }
    state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_SnapToOutline);

// The reference: the outline's polygon copied out, as every snap does first.
void BM_OutlinePolygonCopy(benchmark::State& state)
{
    const std::unique_ptr<Diagram> figure = MakeRoundFigure();
    const Present::Drawing::Segments& path = figure->GetGeometry()->GetSegmentList();
    std::vector<Point> points(path.GetPolygonCount());
    for (auto _ : state) {
        for (int i = 0; i < kTargets; ++i) {
            benchmark::DoNotOptimize(path._GetPolygon(points.data()));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_OutlinePolygonCopy);

}  // namespace
