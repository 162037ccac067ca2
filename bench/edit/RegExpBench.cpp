// The search's regular expressions against the standard library's ECMAScript engine
// and against a plain substring search, over the same text in the same run: 1,000,000
// characters in 50,000 paragraphs, each searched for every match as a search pass does.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
// GCC's flow analysis reads std::function members inside <regex> as possibly
// uninitialised at -O2; the library's code is not ours to change.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <string>
#include <vector>

#include "engine/edit/regexp/CKwzRegExp.h"

namespace {

constexpr size_t kParagraphs = 50000;
constexpr size_t kParagraphLength = 20;

// Words of lower-case letters, with a number, a <tag> or upper-case letters now and
// then, cut into paragraphs of kParagraphLength characters.
const std::vector<std::wstring>& Paragraphs()
{
    static const std::vector<std::wstring> paragraphs = [] {
        std::vector<std::wstring> out;
        uint32_t seed = 61;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) & 0x7FFF;
        };
        std::wstring text;
        while (text.size() < kParagraphs * kParagraphLength) {
            const uint32_t kind = next() % 10;
            if (kind == 0)
                text += std::to_wstring(next() % 1000);
            else if (kind == 1)
                text += L"<b>";
            else {
                const size_t length = 2 + next() % 7;
                for (size_t i = 0; i < length; ++i)
                    text += static_cast<wchar_t>((kind == 2 ? L'A' : L'a') + next() % 26);
            }
            text += L' ';
        }
        for (size_t i = 0; i < kParagraphs; ++i)
            out.push_back(text.substr(i * kParagraphLength, kParagraphLength));
        return out;
    }();
    return paragraphs;
}

struct Pattern {
    const wchar_t* ours;
    const wchar_t* ecmaScript;
    bool caseSensitive;
};

// A word that never occurs (the full walk), a class loop, an alternation of single
// elements, a lazy loop, and the absent word ignoring case.
const Pattern kPatterns[] = {
    {L"needle", L"needle", true}, {L"[0-9]+", L"[0-9]+", true},  {L"ab|cd", L"a(?:b|c)d", true},
    {L"<.*?>", L"<.*?>", true},   {L"NEEDLE", L"NEEDLE", false},
};

void SetLabel(benchmark::State& state, size_t matches)
{
    state.SetLabel(std::to_string(matches) + " matches");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kParagraphs * kParagraphLength));
}

void BM_RegExpAllMatches(benchmark::State& state)
{
    const Pattern& pattern = kPatterns[state.range(0)];
    CKwzRegExpW re;
    if (re.Parse(pattern.ours, pattern.caseSensitive) != KWZ_REPARSE_OK) {
        state.SkipWithError("pattern refused");
        return;
    }
    CKwzREMatchContextW& context = KwzREGetSharedContext();
    size_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const std::wstring& paragraph : Paragraphs()) {
            const wchar_t* from = paragraph.c_str();
            const wchar_t* const last = from + paragraph.size();
            while (from < last && re.Match(from, &context)) {
                ++matches;
                from = context.GetMatchEnd() > context.GetMatchStart() ? context.GetMatchEnd()
                                                                       : context.GetMatchStart() + 1;
            }
        }
        benchmark::DoNotOptimize(matches);
    }
    SetLabel(state, matches);
}
BENCHMARK(BM_RegExpAllMatches)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_StdWregexAllMatches(benchmark::State& state)
{
    const Pattern& pattern = kPatterns[state.range(0)];
    auto flags = std::regex_constants::ECMAScript;
    if (!pattern.caseSensitive)
        flags |= std::regex_constants::icase;
    const std::wregex re(pattern.ecmaScript, flags);
    size_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const std::wstring& paragraph : Paragraphs()) {
            for (std::wsregex_iterator it(paragraph.begin(), paragraph.end(), re), end; it != end; ++it)
                ++matches;
        }
        benchmark::DoNotOptimize(matches);
    }
    SetLabel(state, matches);
}
BENCHMARK(BM_StdWregexAllMatches)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The plain comparison the search makes when the find text is no regular expression.
void BM_LiteralAllMatches(benchmark::State& state)
{
    size_t matches = 0;
    for (auto _ : state) {
        matches = 0;
        for (const std::wstring& paragraph : Paragraphs()) {
            for (size_t at = paragraph.find(L"needle"); at != std::wstring::npos;
                 at = paragraph.find(L"needle", at + 1))
                ++matches;
        }
        benchmark::DoNotOptimize(matches);
    }
    SetLabel(state, matches);
}
BENCHMARK(BM_LiteralAllMatches)->Unit(benchmark::kMillisecond);

// Exponential backtracking on a run of a: one Match that ends at the step budget.
void BM_RegExpRunawayToBudget(benchmark::State& state)
{
    CKwzRegExpW re;
    re.Parse(L"(a+)+b", true);
    const std::wstring text(40, L'a');
    CKwzREMatchContextW& context = KwzREGetSharedContext();
    for (auto _ : state) {
        const bool found = re.Match(text.c_str(), &context);
        benchmark::DoNotOptimize(found);
        if (context.GetStop() != KWZ_RE_STOP_BUDGET)
            state.SkipWithError("the runaway did not reach the budget");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * context.GetStepCount()));
}
BENCHMARK(BM_RegExpRunawayToBudget)->Unit(benchmark::kMillisecond);

}  // namespace
