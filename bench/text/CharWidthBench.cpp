// Character widths of a 1 MB note (1,000 paragraphs of 1,000 characters of words) set in
// DejaVu Sans through the real drawing services: the advance cache filling every
// paragraph from its start as the formatter does, the same queries answered from the
// filled caches, and one call measuring the whole note as a single run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/styles/resources/CPlvFontList.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/measure/CPlvCharWidthCtx.h"
#include "engine/text/measure/PlvCharWidths.h"
#include "tests/engine/support/ScopedEngineFontList.h"
#include "tests/engine/text/support/KwzParaDoubles.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

// A Note holds the text, its fonts, one character shape and the paragraphs cut from the text, and
// the benchmarks ask it for widths. Widths() points one cache at each paragraph and sums the width
// of every cell; whether the caches are new or already filled is what separates the first two
// benchmarks. The third passes the whole text and the shape straight to PlvGetTextWidth, without
// paragraphs or caches. Each benchmark must check Ready() before it measures.
constexpr uint32_t kParas = 1000;
constexpr uint32_t kParaChars = 1000;

// The one shape of the note.
class OneShapeTbl : public IKwzShapeTbl<IKwzCharShape> {
public:
    explicit OneShapeTbl(const CPlvCharShape& shape) : m_shape(shape) {}
    // The id is ignored, so every run resolves to the same shape. The pointer leads into this
    // table and is valid only as long as the table lives.
    IKwzCharShape* _Get(int32_t) override { return &m_shape; }
    // The table is fixed: nothing can be added, counting does nothing, and enumeration ends at
    // once.
    int32_t _New(const IKwzCharShape&) override { return -1; }
    void _Dec(int32_t) override {}
    void _Inc(int32_t) override {}
    void _Pack() override {}
    bool _Init() override { return true; }
    int32_t _Exit() override { return 0; }
    KWZPOSITION _Enum() override { return 0; }
    IKwzCharShape* _Next(KWZPOSITION&) override { return nullptr; }

private:
    CPlvCharShape m_shape;
};

std::wstring NoteText()
{
    const wchar_t* words[] = {L"idea", L"branch", L"topic", L"map", L"note", L"of", L"thinking", L"a", L"plan"};
    std::wstring text;
    // 7 and 9 share no factor, so the index visits all nine words before repeating: 0, 7, 5, 3, 1,
    // 8, 6, 4, 2.
    for (uint32_t i = 0; text.size() < kParas * kParaChars; ++i) {
        text += words[(i * 7) % 9];
        text += i % 11 == 10 ? L". " : L" ";
    }
    // The last word may run past the end; the cut gives exactly 1,000,000 characters, which the
    // slicing into paragraphs relies on.
    text.resize(kParas * kParaChars);
    return text;
}

class Note {
public:
    Note()
    {
        CPlvCharShape shape;
        shape._Init(0);
        // The shape must name its face before the table is made, because the table keeps a copy.
        shape._SetFaceID(0, static_cast<uint32_t>(m_fonts._AddFace(0, L"DejaVu Sans", 1)));
        m_table = std::make_unique<OneShapeTbl>(shape);
        m_text = NoteText();
        for (uint32_t p = 0; p < kParas; ++p) {
            m_paras.push_back(std::make_unique<TestPara>(m_runIds));
            // Widens each character to a 32-bit cell; paragraph 2 takes characters 2000 to 2999.
            std::vector<uint32_t> cells(m_text.begin() + p * kParaChars, m_text.begin() + (p + 1) * kParaChars);
            m_paras.back()->_Build(cells);
        }
    }
    bool Ready() const { return m_services._IsReady(); }

    // Asks every cell's width of every paragraph, each cache aimed at its paragraph.
    int64_t Widths(std::vector<std::unique_ptr<CPlvCharWidthCtx>>& caches, IPresentContext* context)
    {
        int64_t total = 0;
        for (uint32_t p = 0; p < kParas; ++p) {
            CPlvCharWidthCtx& cache = *caches[p];
            // Both cache benchmarks make this call on every pass, so its cost is in both figures.
            // For a given cache the arguments stay the same from pass to pass.
            cache._Set(m_table.get(), &m_fonts, context, m_paras[p].get(), 0, 0);
            for (uint32_t i = 0; i < m_paras[p]->_GetCharCount(); ++i)
                total += cache._GetWidth(i);
        }
        return total;
    }

    // The caches start with no table, fonts or paragraph; Widths() supplies them and expects one
    // cache per paragraph, in the same order.
    std::vector<std::unique_ptr<CPlvCharWidthCtx>> Caches() const
    {
        std::vector<std::unique_ptr<CPlvCharWidthCtx>> caches;
        for (uint32_t p = 0; p < kParas; ++p)
            caches.push_back(std::make_unique<CPlvCharWidthCtx>(nullptr, nullptr, 0, 0));
        return caches;
    }

    const std::wstring& Text() const { return m_text; }
    const IKwzCharShape& Shape() { return *m_table->_Get(0); }

private:
    // Members are destroyed in reverse order, so the font list, the designer and the run id table
    // are declared before the members that are handed them.
    CPlvFontList m_fonts;
    CalligraphyDesigner m_designer;
    PresentServices m_services{&m_designer};
    ScopedEngineFontList m_installed{&m_fonts};
    std::unique_ptr<OneShapeTbl> m_table;
    CountingCharShapeTbl m_runIds;
    std::vector<std::unique_ptr<TestPara>> m_paras;
    std::wstring m_text;
};

void BM_NoteWidthsFilling(benchmark::State& state)
{
    Note note;
    if (!note.Ready())
        return state.SkipWithError("no fonts");
    IPresentContext* context = PlvCreatePresentContext();
    for (auto _ : state) {
        // New caches are needed on each pass, or later passes would find them filled; making and
        // freeing 1,000 of them is therefore timed as well.
        auto caches = note.Caches();
        benchmark::DoNotOptimize(note.Widths(caches, context));
    }
    PlvReleasePresentContext(context);
    state.SetItemsProcessed(state.iterations() * kParas * kParaChars);
}
BENCHMARK(BM_NoteWidthsFilling)->Unit(benchmark::kMillisecond);

void BM_NoteWidthsCached(benchmark::State& state)
{
    Note note;
    if (!note.Ready())
        return state.SkipWithError("no fonts");
    IPresentContext* context = PlvCreatePresentContext();
    auto caches = note.Caches();
    // This untimed pass fills the caches, so the loop below starts with every width already asked
    // for once.
    note.Widths(caches, context);
    for (auto _ : state)
        benchmark::DoNotOptimize(note.Widths(caches, context));
    PlvReleasePresentContext(context);
    state.SetItemsProcessed(state.iterations() * kParas * kParaChars);
}
BENCHMARK(BM_NoteWidthsCached)->Unit(benchmark::kMillisecond);

void BM_NoteTextWidthOneRun(benchmark::State& state)
{
    Note note;
    if (!note.Ready())
        return state.SkipWithError("no fonts");
    const std::wstring& text = note.Text();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PlvGetTextWidth(nullptr, 0, text.data(), static_cast<int32_t>(text.size()), note.Shape(), true));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_NoteTextWidthOneRun)->Unit(benchmark::kMillisecond);

}  // namespace
