// Packed engine colours resolved to COLORREF values: a million of each kind. The plain
// RGB conversion, a byte swap, is the reference the other kinds are measured against.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "drawing/RawColorUtil.h"
#include "drawing/type/SchemePalette.h"

using Present::Type::Color;
using Present::Type::SchemePalette;
using Present::Util::RawColorUtil;

namespace {

constexpr int kValues = 1000000;

std::vector<uint64_t> Values(uint64_t kind)
{
    std::vector<uint64_t> values;
    values.reserve(kValues);
    for (uint32_t i = 0; i < kValues; ++i) {
        uint64_t payload = i * 2654435761u;
        if (kind == 1)
            payload &= 0x3F3F3F3F;
        else if (kind == 5)
            payload = (i % 12) | static_cast<uint64_t>(static_cast<uint16_t>(static_cast<int>(i % 181) - 90)) << 8;
        values.push_back(0x00FF000000000000ull | kind << 56 | payload);
    }
    return values;
}

void BM_ToCOLORREF(benchmark::State& state)
{
    const uint64_t kind = static_cast<uint64_t>(state.range(0));
    const std::vector<uint64_t> values = Values(kind);
    SchemePalette palette;
    for (int i = 0; i < SchemePalette::kColorCount; ++i)
        palette.SetColor(i, Color(0xFF000000u | static_cast<uint32_t>(i) * 0x150B07u));
    for (auto _ : state) {
        uint32_t sum = 0;
        for (uint64_t value : values)
            sum += RawColorUtil::ToCOLORREF(value, &palette);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["values"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kValues, benchmark::Counter::kIsRate);
}
// Kinds 0 RGB, 1 CMYK, 2 HSL, 4 system, 5 scheme.
BENCHMARK(BM_ToCOLORREF)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
