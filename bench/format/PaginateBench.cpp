// Paginating a long list: 1,000 paragraphs of 1,000 characters (1 MB) broken into lines
// and laid out in pages of 7,200 units, as a multi-page run from page 0, against breaking
// the same paragraphs into lines alone; about 100 pages without and with 20 pictures
// floating by their paragraphs; and 120 paragraphs in one column against the same
// paragraphs as the cells of a grid of two columns that width each. Page counts are
// reported. Scripted calligraphy (fixed advances), so the figures are the formatter's
// own work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/format/BenchWords.h"
#include "engine/format/CPlvFormatter.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDefNode.h"
#include "engine/text/coldef/CPlvColDes2.h"
#include "engine/text/list/CPlvArray2.h"
#include "engine/text/list/CPlvScMpList.h"
#include "engine/text/para/CPlvPara.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

constexpr int32_t kWidth = 40000;
constexpr int32_t kHeight = 7200;

class PageList : public CPlvScMpList<CPlvColDes2<PLVCOLLO>> {
public:
    ~PageList() override { _ReleaseList(nullptr); }
    uint32_t _GetListAbleMask() const override { return 0x12; }
    CPlvArray2<CPlvColDefNode>* _GetColDefNodes() override { return &m_nodes; }
    bool _GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = m_width;
        *height = kHeight;
        for (int i = 0; i < 4; ++i)
            margins[i] = 0;
        return true;
    }

    int32_t m_width = kWidth;
    CPlvArray2<CPlvColDefNode> m_nodes;
};

struct LongList {
    ParaShapeEnv env;
    ScriptedDesigner designer;
    PresentServices services{&designer};
    TestOwner owner;
    PageList list;
    CPlvFormatter formatter;

    // paragraphs of 1,000 characters; with pictures, every 1/pictures of them anchors a
    // picture that floats by its paragraph with text on both sides.
    explicit LongList(int paragraphs = 1000, int pictures = 0)
    {
        list._Init(nullptr, &owner);
        const std::wstring text = Words(1000, false);
        CKwzPara* para = list._GetHeadPara();
        for (int i = 0; i < paragraphs; ++i) {
            if (i > 0) {
                CKwzPara* next = list._CreatePara();
                static_cast<CPlvPara*>(next)->_Reset();
                list._InsertPara(nullptr, para, next);
                para = next;
            }
            para->_InsertText(0, static_cast<int64_t>(text.size()), text.c_str(), false);
            if (pictures > 0 && i % (paragraphs / pictures) == 0) {
                auto* shape = new CPlvGenShapeObject;
                shape->_InitCtrl(nullptr, nullptr);
                shape->_SetWidth(8000);
                shape->_SetHeight(3000);
                shape->_SetVertRelTo(PLVSO_VREL_PARA);
                shape->_SetFlowWithText(true);
                shape->_SetTextWrap(PLVSO_WRAP_SQUARE);
                list._InsertCtrlEx(para, 0, shape);
            }
        }
        list._UpdateParaInfo();
        Bind();
    }
    // The paragraphs as the cells of a grid of two columns, each cell one paragraph, in
    // twice the width.
    void MakeGrid()
    {
        auto* def = new CPlvColDef;
        def->_InitCtrl(nullptr, nullptr);
        def->_SetCount(2);
        def->_SetType(PLVCOLDEF_TYPE_GRID);
        list._InsertCtrlEx(list._GetHeadPara(), 0, def);
        for (CKwzPara* para = list._GetHeadPara()->_GetNext(); !para->_IsHead(); para = para->_GetNext())
            para->_SetBreak(PLVPARABREAK_COLUMN);
        list._SetUpdateFlags(list._GetUpdateFlags() | KWZ_LISTUPDATE_SECTIONS);
        list._UpdateParaInfo();
        list.m_width = 2 * kWidth;
    }
    void Bind()
    {
        formatter._SetList(&list);
        formatter.m_requestFlags = PLVREQ_MULTI_PAGE;
        formatter.m_target = PLVTARGET_NONE;
    }
    int Paginate()
    {
        list._InvalidateParas(true);
        formatter._StartFormatting(0);
        return formatter._Paginate(true);
    }
    uint32_t BreakAll()
    {
        list._InvalidateParas(true);
        formatter._InitSession(nullptr, &list);
        formatter._InitSection(list._GetHeadPara());
        formatter._SetColumn(0, kWidth);
        uint32_t lines = 0;
        CKwzPara* para = list._GetHeadPara();
        do {
            auto* p = static_cast<CPlvPara*>(para);
            p->_SetInvalidPos(0);
            p->_SetLineCount(1);
            uint32_t line = 0;
            for (; !p->_IsLayoutComplete(); ++line)
                formatter._FormatLine(p, line, false);
            lines += line;
            para = para->_GetNext();
        } while (para != list._GetHeadPara());
        return lines;
    }
};

void BM_PaginateLongList(benchmark::State& state)
{
    LongList list;
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Paginate());
    state.counters["pages"] = list.list._GetColDesCount();
    state.SetBytesProcessed(state.iterations() * 1000 * 1000);
}
BENCHMARK(BM_PaginateLongList)->Unit(benchmark::kMillisecond);

// About 100 pages (120 paragraphs), without and with 20 floating pictures.
void BM_PaginatePictures(benchmark::State& state)
{
    LongList list(120, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Paginate());
    state.counters["pages"] = list.list._GetColDesCount();
}
BENCHMARK(BM_PaginatePictures)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

// 120 paragraphs in one column (0), against the same paragraphs as 60 rows of a grid of
// two such columns (1).
void BM_PaginateGrid(benchmark::State& state)
{
    LongList list(120);
    if (state.range(0) != 0)
        list.MakeGrid();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Paginate());
    state.counters["pages"] = list.list._GetColDesCount();
}
BENCHMARK(BM_PaginateGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BreakLongList(benchmark::State& state)
{
    LongList list;
    for (auto _ : state)
        benchmark::DoNotOptimize(list.BreakAll());
    state.SetBytesProcessed(state.iterations() * 1000 * 1000);
}
BENCHMARK(BM_BreakLongList)->Unit(benchmark::kMillisecond);

}  // namespace
