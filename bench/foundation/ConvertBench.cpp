// Code-page conversion of a short text, the size of a name or a property value, in
// both directions; UTF-8, converted without iconv, is the reference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "foundation/KwzConvert.h"

namespace {

constexpr char kText[] = "Quarterly plan: caf\xE9, na\xEFve r\xE9sum\xE9 and more";

void BM_DecodeShortText(benchmark::State& state)
{
    const auto codePage = static_cast<uint32_t>(state.range(0));
    wchar_t wide[128];
    for (auto _ : state)
        benchmark::DoNotOptimize(
            _IntMultiByteToWideChar(0, codePage, kText, static_cast<int>(sizeof kText - 1), wide, 128));
}
BENCHMARK(BM_DecodeShortText)->Arg(KWZ_CP_UTF8)->Arg(1252)->Arg(932)->ArgNames({"cp"});

void BM_EncodeShortText(benchmark::State& state)
{
    const auto codePage = static_cast<uint32_t>(state.range(0));
    const wchar_t text[] = L"Quarterly plan: caf\u00e9, na\u00efve r\u00e9sum\u00e9 and more";
    char bytes[256];
    for (auto _ : state)
        benchmark::DoNotOptimize(_IntWideCharToMultiByte(0, codePage, text, -1, bytes, 256));
}
BENCHMARK(BM_EncodeShortText)->Arg(KWZ_CP_UTF8)->Arg(1252)->Arg(932)->ArgNames({"cp"});

// Several threads converting at once share the converters of one code page.
void BM_DecodeShortTextThreaded(benchmark::State& state)
{
    wchar_t wide[128];
    for (auto _ : state)
        benchmark::DoNotOptimize(
            _IntMultiByteToWideChar(0, 1252, kText, static_cast<int>(sizeof kText - 1), wide, 128));
}
BENCHMARK(BM_DecodeShortTextThreaded)->Threads(4);

}  // namespace
