// Text import and date fields. Tokenizing 100,000 import lines (10 million characters) is quoted
// against splitting the same lines at the delimiter with the standard library;
// formatting 100,000 custom date codes against the C library's wcsftime writing the same
// fields.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/text/field/CPlvTextParser.h"
#include "engine/text/field/PlvFieldCode.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"

namespace {

// Two pairs of benchmarks each run an engine routine and a standard library counterpart over
// identical input. Lines() and TimeOf() derive that input from an index alone, so every run sees
// the same data. The tokenizers add up a total from the tokens and their indentation, while the
// date formatters overwrite one buffer; handing these to DoNotOptimize keeps the work from being
// removed.
constexpr int kLines = 100000;
constexpr int kDates = 100000;

// kLines lines of about 100 characters (10 million in all): up to three tabs of
// indentation, then comma-separated words.
const std::vector<std::wstring>& Lines()
{
    // Built on the first call and then shared; the tokenizers call Lines() before their loops so
    // that the building is not timed.
    static const std::vector<std::wstring> lines = [] {
        std::vector<std::wstring> made;
        made.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            std::wstring line(static_cast<size_t>(i % 4), L'\t');
            while (line.size() < 100)
                line += L"topic" + std::to_wstring(i % 997) + L" words,";
            made.push_back(line);
        }
        return made;
    }();
    return lines;
}

int64_t TextCharacters()
{
    int64_t characters = 0;
    for (const std::wstring& line : Lines())
        characters += static_cast<int64_t>(line.size());
    return characters;
}

void BM_TokenizeLines(benchmark::State& state)
{
    const auto& lines = Lines();
    CKwzStringW token;
    for (auto _ : state) {
        int64_t tokens = 0;
        for (const std::wstring& line : lines) {
            // The position carries the progress from one _GetToken call to the next, so it has to
            // start afresh for every line.
            int32_t position = CPlvTextParser::_Initialize();
            int32_t indentation = 0;
            while (CPlvTextParser::_GetToken(position, token, indentation, line, L"\t", L","))
                tokens += indentation + 1;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetItemsProcessed(state.iterations() * TextCharacters());
}
BENCHMARK(BM_TokenizeLines)->Unit(benchmark::kMillisecond);

// The reference: the leading tabs counted, then the line split at every comma into
// strings.
void BM_TokenizeLinesStdSplit(benchmark::State& state)
{
    const auto& lines = Lines();
    std::wstring token;
    for (auto _ : state) {
        int64_t tokens = 0;
        for (const std::wstring& line : lines) {
            // A line with nothing but tabs gives npos; start then equals the line size, the loop
            // is skipped and the npos value is never added to the total.
            const size_t indentation = line.find_first_not_of(L'\t');
            size_t start = indentation == std::wstring::npos ? line.size() : indentation;
            while (start < line.size()) {
                const size_t comma = line.find(L',', start);
                const size_t end = comma == std::wstring::npos ? line.size() : comma;
                token.assign(line, start, end - start);
                tokens += static_cast<int64_t>(indentation) + 1;
                start = end + 1;
            }
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetItemsProcessed(state.iterations() * TextCharacters());
}
BENCHMARK(BM_TokenizeLinesStdSplit)->Unit(benchmark::kMillisecond);

// Days stay within 1 to 28, so the date exists in every month. For i = 100 this gives year 2010,
// month 5, day 17, 04:40:40. The weekday is i % 7, here 2, and is not worked out from the date.
KwzSystemTime TimeOf(int i)
{
    return KwzSystemTime{static_cast<uint16_t>(1990 + i % 40), static_cast<uint16_t>(1 + i % 12),
                         static_cast<uint16_t>(i % 7),         static_cast<uint16_t>(1 + i % 28),
                         static_cast<uint16_t>(i % 24),        static_cast<uint16_t>(i % 60),
                         static_cast<uint16_t>(i % 60),        0};
}

void BM_FormatCustomDates(benchmark::State& state)
{
    wchar_t out[128];
    for (auto _ : state) {
        for (int i = 0; i < kDates; ++i)
            PlvFormatFieldDate(out, 128, L":_, * 03, 1 04:05:\\0\\0 |", TimeOf(i));
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(BM_FormatCustomDates)->Unit(benchmark::kMillisecond);

// The reference: the same fields written by wcsftime from a calendar record.
void BM_FormatDatesWcsftime(benchmark::State& state)
{
    wchar_t out[128];
    for (auto _ : state) {
        for (int i = 0; i < kDates; ++i) {
            // Made inside the loop, as in BM_FormatCustomDates, so both sides carry the same cost
            // for it.
            const KwzSystemTime time = TimeOf(i);
            std::tm calendar{};
            // std::tm counts years from 1900 and months from 0: 2010 and May become 110 and 4.
            calendar.tm_year = time.wYear - 1900;
            calendar.tm_mon = time.wMonth - 1;
            calendar.tm_mday = time.wDay;
            calendar.tm_wday = time.wDayOfWeek;
            calendar.tm_hour = time.wHour;
            calendar.tm_min = time.wMinute;
            // The seconds are literal zeros in the format, so tm_sec can stay unset.
            std::wcsftime(out, 128, L"%A, %B %d, %Y %I:%M:00 %p", &calendar);
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(BM_FormatDatesWcsftime)->Unit(benchmark::kMillisecond);

}  // namespace
