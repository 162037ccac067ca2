// A text list of numbered paragraphs: refreshing the paragraph numbers walks the whole
// list once, while typing into one paragraph leaves the numbers alone, so its cost does
// not grow with the list.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CKwzParaPos.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/CPlvTabDef.h"

namespace {

// Measures how keeping paragraph numbers current scales with list length. Tables sets up the
// shared shape tables and one numbered paragraph shape, MakeList fills a BenchList with paragraphs
// of that shape, and each benchmark then edits or invalidates the list and calls _UpdateParaInfo
// before reading a number. BenchList supplies the few answers the list asks of its surroundings:
// no column definitions and a fixed square page without margins. The tables must outlive the list,
// so each benchmark declares them first.
class BenchList : public CPlvList {
public:
    // Released here rather than left to the base destructor, because the overrides below can no
    // longer be reached once that one runs.
    ~BenchList() override { _ReleaseList(nullptr); }
    uint32_t _GetListAbleMask() const override { return 0x22; }
    uint32_t _GetColDesCount() const override { return 0; }
    void _SetColDesCount(uint32_t) override {}
    CPlvColDes* _GetColDes(uint32_t) const override { return nullptr; }
    bool _GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = *height = 7200;
        margins[0] = margins[1] = margins[2] = margins[3] = 0;
        return true;
    }
};

struct Tables {
    Tables()
    {
        // The paragraph shape table comes last and is filled only after its own _Init; the
        // destructor takes the tables down in the reverse order.
        GetPlvCharShapeTbl()->_Init();
        GetPlvTabDefTbl()->_Init();
        GetPlvNumberingShapeTbl()->_Init();
        GetPlvBulletShapeTbl()->_Init();
        GetPlvParaShapeTbl()->_Init();
        CPlvParaShape shape;
        shape._Init(0);
        shape._SetHeadingType(KWZ_HEADING_NUMBERING);
        // The id is kept for MakeList, which gives it to each paragraph it fills.
        numbered = static_cast<uint32_t>(GetPlvParaShapeTbl()->_New(shape));
    }
    ~Tables()
    {
        GetPlvParaShapeTbl()->_Exit();
        GetPlvBulletShapeTbl()->_Exit();
        GetPlvNumberingShapeTbl()->_Exit();
        GetPlvTabDefTbl()->_Exit();
        GetPlvCharShapeTbl()->_Exit();
    }
    uint32_t numbered = 0;
};

// n numbered paragraphs of a few words each.
std::unique_ptr<BenchList> MakeList(int64_t n, uint32_t shape)
{
    auto list = std::make_unique<BenchList>();
    list->_Init(nullptr, nullptr);
    CKwzPara* para = list->_GetHeadPara();
    for (int64_t k = 0; k < n; ++k) {
        // The first pass fills the head paragraph that _Init provides, so n paragraphs need n - 1
        // new ones.
        if (k > 0) {
            auto* next = static_cast<CPlvPara*>(list->_CreatePara());
            next->_Reset();
            list->_InsertPara(nullptr, para, next);
            para = next;
        }
        para->_InsertText(0, -1, L"numbered item", false);
        list->_SetParaShapeID(para, shape);
    }
    // Brings the numbers up to date before timing starts, so the first pass of a benchmark does
    // not pay for the building of the list.
    list->_UpdateParaInfo();
    return list;
}

void BM_RenumberList(benchmark::State& state)
{
    Tables tables;
    auto list = MakeList(state.range(0), tables.numbered);
    for (auto _ : state) {
        // Marks the paragraph information as out of date, so each pass has a full refresh to do;
        // reading the last paragraph's number then uses the far end of the result.
        list->_Invalidate(KWZ_LISTUPDATE_PARAINFO, 0, nullptr);
        list->_UpdateParaInfo();
        benchmark::DoNotOptimize(list->_GetLastPara()->_GetParaNum());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenumberList)->Arg(1000)->Arg(10000);

// Typing one character into the middle paragraph, then asking for current numbers.
void BM_TypeIntoOneParagraph(benchmark::State& state)
{
    Tables tables;
    auto list = MakeList(state.range(0), tables.numbered);
    // Looked up once, outside the loop: with 1,000 paragraphs this asks for number 500, and the
    // pointer is used by each pass.
    CKwzPara* para = list->_GetParaWithNum(static_cast<uint32_t>(state.range(0) / 2));
    const uint32_t cell = 'x';
    for (auto _ : state) {
        // Replaces no cells with one at index 1, and the next line deletes that cell again, so the
        // paragraph keeps its length however many passes run.
        list->_ReplaceText(CKwzParaPos(para, 1), 0, &cell, 1, nullptr);
        list->_DeleteTextBuf(para, 1, 1);
        list->_UpdateParaInfo();
        benchmark::DoNotOptimize(para->_GetParaNum());
    }
}
BENCHMARK(BM_TypeIntoOneParagraph)->Arg(1000)->Arg(10000);

// Splitting the middle paragraph and joining it again changes the paragraph count, so
// the next refresh renumbers every paragraph once.
void BM_SplitJoinAndRenumber(benchmark::State& state)
{
    Tables tables;
    auto list = MakeList(state.range(0), tables.numbered);
    CKwzPara* para = list->_GetParaWithNum(static_cast<uint32_t>(state.range(0) / 2));
    for (auto _ : state) {
        // Cuts "numbered item" after "numb"; _LinkNextPara then joins the following paragraph back
        // on, so para stays the surviving half and each pass starts from the same text and
        // paragraph count.
        list->_SplitPara(para, 4);
        list->_LinkNextPara(para, 0);
        list->_UpdateParaInfo();
        benchmark::DoNotOptimize(para->_GetParaNum());
    }
}
BENCHMARK(BM_SplitJoinAndRenumber)->Arg(1000)->Arg(10000);

}  // namespace
