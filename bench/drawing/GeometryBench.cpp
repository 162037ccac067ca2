// Building and flattening preset geometries: 10,000 figures of every figure catalogue
// with and without callout tips, and 10,000 branch lines, relationship lines and
// boundaries. The counters give the cost per built vertex, which stays flat as the
// shapes grow when building is proportional to the vertices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/Geometer.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/type/PointBuffer.h"

using namespace Present::Drawing;

namespace {

constexpr int kShapes = 10000;

struct Shape {
    uint32_t catalog;
    std::unique_ptr<Axiom> axiom;
};

std::unique_ptr<Axiom> MakeAxiom(float w, float h, const std::vector<Point>& points)
{
    auto axiom = std::make_unique<Axiom>();
    axiom->SetSize(w, h);
    axiom->_Allocate(static_cast<uint32_t>(points.size()));
    std::copy(points.begin(), points.end(), axiom->GetPoints());
    return axiom;
}

std::vector<Shape> Figures()
{
    std::vector<Shape> shapes;
    for (int i = 0; i < kShapes; ++i) {
        const float w = 900000.0f + static_cast<float>(i % 17) * 50000;
        const float h = 400000.0f + static_cast<float>(i % 13) * 30000;
        const Point tip(static_cast<float>(i % 7) * 300000 - 600000, h + 400000);
        shapes.push_back({400 + static_cast<uint32_t>(i % 12), MakeAxiom(w, h, {tip})});
    }
    return shapes;
}

// A ring around a group of topics: size grows with ringPoints.
std::vector<Point> Ring(int ringPoints, float radius)
{
    std::vector<Point> points;
    for (int k = 0; k < ringPoints; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(ringPoints);
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    points.push_back(points.front());
    return points;
}

std::vector<Shape> Lines(int ringPoints)
{
    std::vector<Shape> shapes;
    const std::vector<Point> four = {{0, 0}, {-300000, 50000}, {-400000, 600000}, {-900000, 650000}};
    const std::vector<Point> ring = Ring(ringPoints, 3000000);
    for (int i = 0; i < kShapes; ++i) {
        const int kind = i % 25;
        if (kind < 8)
            shapes.push_back({100 + static_cast<uint32_t>(kind), MakeAxiom(0, 0, four)});
        else if (kind < 12)
            shapes.push_back({200 + static_cast<uint32_t>(kind - 8), MakeAxiom(0, 0, four)});
        else if (kind < 21)
            shapes.push_back({300 + static_cast<uint32_t>(kind - 12), MakeAxiom(0, 0, kind < 17 ? ring : four)});
        else
            shapes.push_back({402 + static_cast<uint32_t>(kind - 21), MakeAxiom(1000000, 500000, {})});
    }
    return shapes;
}

// Builds every shape and flattens it as the path painter does.
void BuildAndFlatten(benchmark::State& state, const std::vector<Shape>& shapes)
{
    const Geometer geometer;
    int64_t vertices = 0;
    for (auto _ : state) {
        for (const Shape& shape : shapes) {
            const std::unique_ptr<Geometry> geometry = geometer.CreateGeometry(shape.catalog, *shape.axiom);
            const Segments& path = geometry->GetSegmentList();
            Present::Util::PointBuffer polygon(path.GetPolygonCount());
            path._GetPolygon(polygon.Get());
            benchmark::DoNotOptimize(polygon.Get());
            vertices += path.GetPolygonCount();
        }
    }
    state.counters["shapes"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * shapes.size(), benchmark::Counter::kIsRate);
    state.counters["vertices"] = benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kIsRate);
    state.counters["time/vertex"] =
        benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Figures(benchmark::State& state)
{
    const std::vector<Shape> shapes = Figures();
    BuildAndFlatten(state, shapes);
}
BENCHMARK(BM_Figures)->Unit(benchmark::kMillisecond);

// Rings of 8 and of 64 points: the cost per vertex stays the same.
void BM_LinesAndBoundaries(benchmark::State& state)
{
    const std::vector<Shape> shapes = Lines(static_cast<int>(state.range(0)));
    BuildAndFlatten(state, shapes);
}
BENCHMARK(BM_LinesAndBoundaries)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
