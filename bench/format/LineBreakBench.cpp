// Breaking text into lines with the scripted calligraphy (fixed advances, so the figures
// are the formatter's own work): a 1 MB note of 1,000 paragraphs against filling the width
// cache of the same note; a 10,000-letter word with hyphenation against the same word
// broken without; a 20,000-character paragraph broken once, the reference of typing into
// it; a paragraph of 1,000 narrow lines against one of 10,000.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/format/BenchWords.h"
#include "engine/format/CPlvFormatter.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "tests/engine/format/support/FormatList.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

constexpr int32_t kColumn = 40000;

// A list of paragraphs of the given texts, and a formatter bound to it.
class Note {
public:
    Note(const std::vector<std::wstring>& paras, uint32_t breakLatin)
    {
        m_list._Init(nullptr, &m_owner);
        CKwzPara* para = m_list._GetHeadPara();
        for (size_t i = 0; i < paras.size(); ++i) {
            if (i > 0) {
                CKwzPara* next = m_list._CreatePara();
                static_cast<CPlvPara*>(next)->_Reset();
                m_list._InsertPara(nullptr, para, next);
                para = next;
            }
            para->_InsertText(0, static_cast<int64_t>(paras[i].size()), paras[i].c_str(), false);
            CPlvParaShape shape;
            shape._Init(0);
            shape._SetBreakLatinWord(breakLatin);
            static_cast<CPlvPara*>(para)->_SetParaShape(shape);
        }
        m_formatter._InitSession(nullptr, &m_list);
        m_formatter._SetColumn(0, kColumn);
    }

    // Breaks every paragraph from its first line; answers the lines made.
    uint32_t BreakAll(int32_t column = kColumn)
    {
        m_formatter._SetColumn(0, column);
        uint32_t lines = 0;
        CKwzPara* head = m_list._GetHeadPara();
        CKwzPara* para = head;
        do {
            lines += BreakFrom(static_cast<CPlvPara*>(para), 0);
            para = para->_GetNext();
        } while (para != head);
        return lines;
    }
    // Breaks the paragraph from the line on, as an edit does.
    uint32_t BreakFrom(CPlvPara* para, uint32_t line)
    {
        para->_SetInvalidPos(para->_GetLineStart(line));
        para->_SetLineCount(line + 1);
        for (; !para->_IsLayoutComplete(); ++line)
            m_formatter._FormatLine(para, line, false);
        return line;
    }
    // Fills the width cache over every paragraph, as a line break's measuring needs.
    int64_t MeasureAll()
    {
        int64_t sum = 0;
        CKwzPara* head = m_list._GetHeadPara();
        CKwzPara* para = head;
        do {
            m_formatter.m_widthCtx._Set(para->_GetCharShapeTbl(), nullptr, nullptr, para, 0, 0);
            for (uint32_t i = 0; i < para->_GetCharCount(); ++i)
                sum += m_formatter.m_widthCtx._GetWidth(i);
            para = para->_GetNext();
        } while (para != head);
        return sum;
    }

private:
    TestOwner m_owner;
    FormatList m_list;
    CPlvFormatter m_formatter;
};

// The drawing services and shape tables every benchmark measures with.
struct Services {
    ParaShapeEnv env;
    ScriptedDesigner designer;
    PresentServices services{&designer};
};

void BM_BreakNote(benchmark::State& state)
{
    Services services;
    Note note(std::vector<std::wstring>(1000, Words(1000)), 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(note.BreakAll());
    state.SetBytesProcessed(state.iterations() * 1000 * 1000);
}
BENCHMARK(BM_BreakNote)->Unit(benchmark::kMillisecond);

void BM_MeasureNote(benchmark::State& state)
{
    Services services;
    Note note(std::vector<std::wstring>(1000, Words(1000)), 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(note.MeasureAll());
    state.SetBytesProcessed(state.iterations() * 1000 * 1000);
}
BENCHMARK(BM_MeasureNote)->Unit(benchmark::kMillisecond);

// A 10,000-letter word in lines of 40 letters: hyphenation on (1) or off (0).
void BM_LongWord(benchmark::State& state)
{
    Services services;
    std::wstring word;
    while (word.size() < 10000)
        word += L"hyphenation";
    word.resize(10000);
    Note note({word}, static_cast<uint32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(note.BreakAll(4000));
}
BENCHMARK(BM_LongWord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference of typing into the paragraph (TypingBench.cpp): breaking it once.
void BM_BreakParagraphOnce(benchmark::State& state)
{
    Services services;
    Note note({Words(20000)}, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(note.BreakAll());
}
BENCHMARK(BM_BreakParagraphOnce)->Unit(benchmark::kMillisecond);

// One paragraph of many narrow lines (about 1,000 against 10,000): breaking it costs each
// line the same whatever the line's number. A narrow line holds about 6.7 characters of
// these words; the counter gives the lines really made.
void BM_ManyLineParagraph(benchmark::State& state)
{
    Services services;
    Note note({Words(static_cast<size_t>(state.range(0)) * 20 / 3)}, 0);
    uint32_t lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines = note.BreakAll(1200));
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ManyLineParagraph)->ArgName("lines")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
