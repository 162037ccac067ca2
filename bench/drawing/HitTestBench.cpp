// Pointer moves over a map of 5,000 geometries (figures, branch lines, relationship
// lines and boundaries laid out on a grid): every move tests one point against all
// 5,000, as a canvas does, each geometry rejecting the point by its box first. 100,000
// distinct points are cycled through. A second case puts every point on an outline, so
// that each test flattens its path.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/DiagramType.h"
#include "drawing/geometry/Geometer.h"
#include "drawing/geometry/Geometry.h"

using namespace Present::Drawing;

namespace {

constexpr int kGeometries = 5000;
constexpr int kPoints = 100000;
constexpr float kCell = 3000000;

struct Placed {
    std::unique_ptr<Geometry> geometry;
    Point offset;
    bool framed;
};

std::vector<Placed> Map()
{
    const Geometer geometer;
    std::vector<Placed> map;
    const std::vector<Point> four = {{0, 0}, {-300000, 50000}, {-400000, 600000}, {-900000, 650000}};
    for (int i = 0; i < kGeometries; ++i) {
        const int kind = i % 10;
        uint32_t catalog = 400 + static_cast<uint32_t>(i % 12);
        if (kind == 7)
            catalog = 100 + static_cast<uint32_t>(i % 8);
        else if (kind == 8)
            catalog = 200 + static_cast<uint32_t>(i % 4);
        else if (kind == 9)
            catalog = 300 + static_cast<uint32_t>(i % 9);
        Axiom axiom;
        axiom.SetSize(1500000, 800000);
        axiom._Allocate(4);
        std::copy(four.begin(), four.end(), axiom.GetPoints());
        const Point offset(static_cast<float>(i % 100) * kCell, static_cast<float>(i / 100) * kCell);
        map.push_back({geometer.CreateGeometry(catalog, axiom), offset, _IsFigureCatalog(catalog)});
    }
    return map;
}

void BM_PointerMoveOver5000(benchmark::State& state)
{
    const std::vector<Placed> map = Map();
    std::vector<Point> points;
    // Scattered over the grid, each in the gap beside a cell's shape.
    for (uint32_t i = 0; i < kPoints; ++i)
        points.push_back({static_cast<float>(i * 7919u % 100) * kCell + 2200000.0f,
                          static_cast<float>(i * 104729u % 50) * kCell + 2300000.0f});
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const Point& point = points[next++ % points.size()];
        for (const Placed& placed : map) {
            Testee testee;
            testee.m_framed = placed.framed;
            testee.m_tolerance = 28575;
            hits += placed.geometry->_HitTest(point - placed.offset, testee) != kHitNone;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["tests"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kGeometries, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PointerMoveOver5000)->Unit(benchmark::kMicrosecond);

void BM_PointOnOutline(benchmark::State& state)
{
    const std::vector<Placed> map = Map();
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const Placed& placed = map[next++ % map.size()];
        Testee testee;
        testee.m_framed = placed.framed;
        testee.m_tolerance = 28575;
        hits += placed.geometry->_HitTest(placed.geometry->GetSegmentList().Begin()->GetPosition(), testee);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PointOnOutline);

}  // namespace
