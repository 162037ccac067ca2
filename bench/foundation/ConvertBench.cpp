// Code-page conversion of a short text, the size of a name or a property value, in
// both directions; UTF-8, converted without iconv, is the reference. And the number
// parser on a hostile number, a plain one the reference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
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

// A number whose digits overflow to infinity followed by an exponent of about -2^31 * 10,
// against a plain number: the scaling stops at infinity, so the hostile number costs its
// 400 digits and no more (a parse that stepped through the exponent would take seconds).
void BM_ParseDouble(benchmark::State& state)
{
    const std::wstring text = state.range(0) != 0 ? std::wstring(400, L'9') + L"e-99999999999" : L"12345.678e-3";
    for (auto _ : state)
        benchmark::DoNotOptimize(_IntParseDouble(text.c_str()));
}
BENCHMARK(BM_ParseDouble)->Arg(0)->Arg(1)->ArgNames({"overflowing"});

}  // namespace
