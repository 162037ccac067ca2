/*
 * Times three kinds of text work: appending to a CKwzStringW, formatting through _IntWvsprintf and
 * Base64 in both directions. The formatting benchmarks share Format, which packs their arguments
 * into a va_list. The Base64 pair shares the input of TenMegabytes, built before timing starts,
 * and frees each result with std::free.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "foundation/CKwzStringW.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzFormat.h"

namespace {

// Each iteration grows an empty string to 1 << 20 = 1,048,576 characters. If every append copied
// the whole text, that would be about 5.5e11 character copies, so a loss of amortised growth shows
// up at once.
void BM_StringAppendOneCharacterAtATime(benchmark::State& state)
{
    const long count = state.range(0);
    for (auto _ : state) {
        CKwzStringW s;
        for (long i = 0; i < count; ++i)
            s += static_cast<wchar_t>(L'a' + i % 26);
        benchmark::DoNotOptimize(s.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StringAppendOneCharacterAtATime)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The limit of 256 is fixed, so every caller must pass a buffer of at least 256 wchar_t.
int Format(wchar_t* buffer, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = _IntWvsprintf(buffer, 256, format, args);
    va_end(args);
    return n;
}

void BM_WvsprintfInteger(benchmark::State& state)
{
    wchar_t buffer[256];
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Format(buffer, L"%d", 123456 + i++));
}
BENCHMARK(BM_WvsprintfInteger);

// Starting at 4000000000, above the int maximum of 2147483647, keeps the values in the range only
// %u prints correctly.
void BM_WvsprintfUnsigned(benchmark::State& state)
{
    wchar_t buffer[256];
    unsigned i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Format(buffer, L"%u", 4000000000u + i++));
}
BENCHMARK(BM_WvsprintfUnsigned);

void BM_WvsprintfLengthWithUnit(benchmark::State& state)
{
    wchar_t buffer[256];
    double v = 12.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Format(buffer, L"%.3f%s", v, L"mm"));
        // Changes the third decimal, from 12.500 to 12.501, so successive passes format different
        // numbers.
        v += 0.001;
    }
}
BENCHMARK(BM_WvsprintfLengthWithUnit);

void BM_WvsprintfMixed(benchmark::State& state)
{
    wchar_t buffer[256];
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Format(buffer, L"map/maps/map%d.xml %-8s %#06x %.2f", i++, L"name", 255, 0.5));
}
BENCHMARK(BM_WvsprintfMixed);

// Gives 10,485,760 bytes, the same on every run. The shifted term adds 1 per 512 bytes (index 0
// gives 0, index 512 gives 1), so the blocks differ. The size is one more than a multiple of
// three, so Base64 also meets an incomplete last group.
std::vector<uint8_t> TenMegabytes()
{
    std::vector<uint8_t> data(10u << 20);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
    return data;
}

void BM_Base64Encode10MB(benchmark::State& state)
{
    const std::vector<uint8_t> data = TenMegabytes();
    for (auto _ : state) {
        char* text = nullptr;
        benchmark::DoNotOptimize(_IntBase64Encode(data.data(), data.size(), &text));
        // Freed in every pass, or each iteration would leave a whole encoded text behind.
        std::free(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Base64Encode10MB)->Unit(benchmark::kMillisecond);

void BM_Base64Decode10MB(benchmark::State& state)
{
    const std::vector<uint8_t> data = TenMegabytes();
    char* text = nullptr;
    _IntBase64Encode(data.data(), data.size(), &text);
    for (auto _ : state) {
        uint8_t* bytes = nullptr;
        benchmark::DoNotOptimize(_IntBase64Decode(text, &bytes));
        std::free(bytes);
    }
    std::free(text);
    // Counts the decoded bytes, not the longer text, so the rate compares directly with encoding.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Base64Decode10MB)->Unit(benchmark::kMillisecond);

}  // namespace
