// Text through the calligraphy at the screen's 132 dots per inch: measuring 10,000 runs of
// 20 characters with one calligraphy (faces come from the typography's cache, nothing is
// made per run), against summing the same characters' advances straight from the face;
// and drawing the titles of a 500-topic map onto a bitmap, against filling the same
// glyph runs straight through the rendering backend.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "drawing/PresentFontRecord.h"
#include "drawing/PresentTextRun.h"
#include "drawing/facade/PresentCalligraphy.h"
#include "drawing/facade/PresentTypography.h"
#include "drawing/rendering/RenderGlyphs.h"
#include "platform/graphics/CBitmapContext.h"
#include "platform/text/CFontCatalog.h"

namespace {

// Times PresentCalligraphy measuring and drawing text, each beside a loop that works on a
// CFontFace without it. Runs, Titles and Font supply the same characters and font settings to both
// sides, and they are built before the timed loops. A benchmark skips itself with an error when
// its fonts or bitmap cannot be had. Items processed count runs or titles, so a pair can be
// compared by rate.
constexpr int kRuns = 10000;
constexpr int kRunLength = 20;
constexpr int kTopics = 500;

std::vector<std::wstring> Runs()
{
    const std::wstring words = L"Mind maps gather ideas around one central topic; branches carry notes. ";
    std::vector<std::wstring> runs;
    // The modulus keeps each 20-character slice inside the sentence: its 71 characters give starts
    // 0 to 50, and the last slice ends at 70. The slices therefore repeat every 51 runs.
    for (int i = 0; i < kRuns; ++i)
        runs.push_back(words.substr(static_cast<size_t>(i) % (words.size() - kRunLength), kRunLength));
    return runs;
}

PresentFontRecord Font()
{
    PresentFontRecord font;
    // All entries get the same face and height, so the result does not depend on which entry a
    // character is drawn from.
    for (PresentFontEntry& entry : font.entries) {
        std::wcscpy(entry.faceName, L"DejaVu Sans");
        // With 7200 units to the inch, as in the reference's origins, 1000 units at 132 dots per
        // inch are 1000 * 132 / 7200 = 18.3 pixels, close to the 18 that the reference benchmarks
        // ask of the catalog.
        entry.height = -1000;
    }
    return font;
}

void BM_MeasureTextRuns(benchmark::State& state)
{
    PresentTypography typography;
    if (!typography.GetCatalog())
        return state.SkipWithError("no fonts");
    const std::vector<std::wstring> runs = Runs();
    const PresentFontRecord font = Font();
    PresentTextRun run;
    // The run holds only a pointer, so font has to outlive every call that uses the run.
    run.font = &font;
    // Measuring is given no context to draw on, hence the null.
    PresentCalligraphy calligraphy(typography, nullptr, 132, true);
    // One slot for each character of a run; the length passed to MeasureText must not exceed it.
    int32_t positions[kRunLength];
    for (auto _ : state) {
        for (const std::wstring& text : runs)
            benchmark::DoNotOptimize(calligraphy.MeasureText(run, text.data(), kRunLength, positions, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_MeasureTextRuns)->Unit(benchmark::kMillisecond);

// Reference: the face's own advances of the same characters.
void BM_MeasureTextRunsReference(benchmark::State& state)
{
    std::unique_ptr<CFontCatalog> catalog = CFontCatalog::Create();
    std::optional<CFontFace> face = catalog ? catalog->FindFont("DejaVu Sans", 18) : std::nullopt;
    if (!face)
        return state.SkipWithError("no fonts");
    const std::vector<std::wstring> runs = Runs();
    for (auto _ : state) {
        for (const std::wstring& text : runs) {
            double x = 0;
            // A glyph without an advance adds 0, so the sum goes on over the rest of the run.
            for (const wchar_t c : text)
                x += face->Advance(face->GlyphForChar(static_cast<char32_t>(c))).value_or(0);
            benchmark::DoNotOptimize(x);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRuns);
}
BENCHMARK(BM_MeasureTextRunsReference)->Unit(benchmark::kMillisecond);

std::vector<std::wstring> Titles()
{
    std::vector<std::wstring> titles;
    for (int i = 0; i < kTopics; ++i)
        titles.push_back(L"Topic " + std::to_wstring(i) + L" idea");
    return titles;
}

void BM_DrawMapTexts(benchmark::State& state)
{
    PresentTypography typography;
    std::unique_ptr<CBitmapContext> bitmap = CBitmapContext::Create(2000, 1500);
    if (!typography.GetCatalog() || !bitmap)
        return state.SkipWithError("no fonts");
    const std::vector<std::wstring> titles = Titles();
    const PresentFontRecord font = Font();
    PresentTextRun run;
    run.font = &font;
    PresentCalligraphy calligraphy(typography, bitmap.get(), 132, false);
    // Fixed advances keep measuring out of the drawing time. 64 entries are ample, since the
    // longest title, "Topic 499 idea", has 14 characters.
    std::vector<int32_t> advances(64, 550);
    for (auto _ : state) {
        for (int i = 0; i < kTopics; ++i) {
            // Ten columns and fifty rows. A column step of 10800 units is 198 pixels, so the last
            // topic starts at x = 97200, or 1782 pixels, and y = 69600, or 1276 pixels, within the
            // 2000 by 1500 bitmap.
            run.x = (i % 10) * 10800;
            run.y = (i / 10) * 1400 + 1000;
            const std::wstring& title = titles[static_cast<size_t>(i)];
            calligraphy.DrawText(run, title.data(), static_cast<int32_t>(title.size()), advances.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_DrawMapTexts)->Unit(benchmark::kMillisecond);

// Reference: the same titles filled as glyph runs of the face, with no calligraphy.
void BM_DrawMapTextsReference(benchmark::State& state)
{
    std::unique_ptr<CFontCatalog> catalog = CFontCatalog::Create();
    std::optional<CFontFace> face = catalog ? catalog->FindFont("DejaVu Sans", 18) : std::nullopt;
    std::unique_ptr<CBitmapContext> bitmap = CBitmapContext::Create(2000, 1500);
    if (!face || !bitmap)
        return state.SkipWithError("no fonts");
    // The titles are converted to char32_t before the loop, one element for each wchar_t, so the
    // conversion is not timed.
    std::vector<std::u32string> titles;
    for (const std::wstring& title : Titles())
        titles.emplace_back(title.begin(), title.end());
    for (auto _ : state) {
        for (int i = 0; i < kTopics; ++i) {
            // These are the positions of BM_DrawMapTexts in pixels: 10800 * 132 / 7200 = 198
            // across, and the same scale down. The cast to float comes before the division, so row
            // 0 lands at 18.33 and not at 18.
            const Present::Type::Point origin{static_cast<float>((i % 10) * 198),
                                              static_cast<float>((i / 10) * 1400 + 1000) * 132 / 7200};
            Present::Rendering::_FillGlyphRun(bitmap.get(), *face, titles[static_cast<size_t>(i)], origin);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_DrawMapTextsReference)->Unit(benchmark::kMillisecond);

}  // namespace
