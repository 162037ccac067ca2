// The dotted grid of a sheet view over a 3,840 x 2,160 context at step 10 and spacing
// 50, against filling the same number of 1 x 1 squares in one path: the grid's own cost
// is the ratio of the two.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/host/HostGridLines.h"
#include "platform/graphics/CBitmapContext.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr int kStep = 10;
constexpr int kSpacing = 50;

// Rows of dots every kStep, and the columns' dots that do not lie on a row.
int64_t DotCount()
{
    const int64_t rows = (kHeight + kSpacing - 1) / kSpacing;
    const int64_t columns = (kWidth + kSpacing - 1) / kSpacing;
    const int64_t rowDots = rows * ((kWidth + kStep - 1) / kStep);
    const int64_t columnDots = columns * ((kHeight + kStep - 1) / kStep - rows);
    return rowDots + columnDots;
}

void BM_GridDots(benchmark::State& state)
{
    std::unique_ptr<CBitmapContext> context = CBitmapContext::Create(kWidth, kHeight);
    for (auto _ : state)
        HostGridLines::drawGridLines(context.get(), 0, 0, kWidth, kHeight, kStep, kStep, kSpacing);
    state.SetItemsProcessed(state.iterations() * DotCount());
}
BENCHMARK(BM_GridDots)->Unit(benchmark::kMillisecond);

void BM_SquaresInOnePath(benchmark::State& state)
{
    std::unique_ptr<CBitmapContext> context = CBitmapContext::Create(kWidth, kHeight);
    const int64_t dots = DotCount();
    for (auto _ : state) {
        context->SetRGBFillColor(1, 1, 1, 1);
        context->BeginPath();
        for (int64_t dot = 0; dot < dots; ++dot)
            context->AddRect(
                GRect{static_cast<double>(dot % kWidth), static_cast<double>(dot / kWidth % kHeight), 1, 1});
        context->FillPath();
    }
    state.SetItemsProcessed(state.iterations() * dots);
}
BENCHMARK(BM_SquaresInOnePath)->Unit(benchmark::kMillisecond);

}  // namespace
