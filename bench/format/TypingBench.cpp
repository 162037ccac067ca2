// Typing into a long paragraph: 100 characters typed one at a time in the middle of a
// 20,000-character paragraph of a paginated list shown in a view, each through the text
// update that re-breaks the changed lines in place; with the argument 1 a picture treated
// as a character stands every 500 characters, one of them just after the typed text. The
// reference, breaking the same paragraph (without pictures) once, is BM_BreakParagraphOnce
// (LineBreakBench.cpp, same column).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "bench/format/BenchWords.h"
#include "engine/book/CPlvSheet.h"
#include "engine/format/CPlvTextUpdate.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/coldef/CPlvColDes2.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvScMpList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/view/IPlvViewContainer.h"
#include "foundation/BaseComObject.h"
#include "tests/engine/support/QuietMapView.h"
#include "tests/engine/support/ViewContainerSlot.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

constexpr int32_t kColumn = 40000;

// One page tall enough for the whole paragraph.
class OnePageList : public CPlvScMpList<CPlvColDes2<PLVCOLLO>> {
public:
    ~OnePageList() override { _ReleaseList(nullptr); }
    uint32_t _GetListAbleMask() const override { return 0x12; }
    bool _GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = kColumn;
        *height = 10000000;
        std::fill_n(margins, 4, 0);
        return true;
    }
};

class OneView : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return 1; }
    IPlvMapView* _GetViewAt(int32_t index) override { return index == 0 ? &m_view : nullptr; }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}

private:
    // Repaints nothing, so the figures are the update's own work.
    QuietMapView m_view;
};

// The paragraph in a sheet's map that has one view, laid out once.
struct TypedPage {
    ParaShapeEnv env;
    ScriptedDesigner designer;
    PresentServices services{&designer};
    ViewContainerSlot slot;
    OneView views;
    BaseComObject<CPlvSheet> sheet;
    CPlvSheetNerve nerve{&sheet};
    TestOwner owner;
    OnePageList list;
    CPlvFormatter formatter;

    explicit TypedPage(bool pictures)
    {
        nerve._Init(nullptr, nullptr);
        slot.target = &views;
        owner.m_nerve = &nerve;
        list._Init(nullptr, &owner);
        const std::wstring text = Words(20000);
        Para()->_InsertText(0, static_cast<int64_t>(text.size()), text.c_str(), false);
        // From the end, so that every picture goes in at its offset in the text.
        for (uint32_t k = pictures ? 40 : 0; k > 0; --k) {
            const uint32_t at = 500 * k - 250;
            auto* picture = new CPlvGenShapeObject;
            picture->_InitCtrl(nullptr, nullptr);
            picture->_SetWidth(400);
            picture->_SetHeight(100);
            picture->_SetTreatAsChar(true);
            list._InsertCtrlEx(Para(), at, picture);
        }
        list._UpdateParaInfo();
        formatter._SetList(&list);
        formatter.m_requestFlags = PLVREQ_MULTI_PAGE;
        formatter.m_target = PLVTARGET_NONE;
        LayOut();
    }
    ~TypedPage() { slot.target = nullptr; }
    CPlvPara* Para() { return static_cast<CPlvPara*>(list._GetHeadPara()); }
    void LayOut()
    {
        list._InvalidateParas(true);
        formatter._StartFormatting(0);
        formatter._Paginate(true);
    }
    // Answers whether the change fell back to a layout run, which then lays the list
    // out from the change, as the next paint asks it to.
    bool Type(uint32_t at)
    {
        const CPlvListPos pos(&list, Para(), at);
        CPlvTextUpdate update(pos, 0, 1);
        update._Prepare(nullptr);
        const uint32_t cell = 'x';
        update._Update(list._ReplaceText(pos, 0, &cell, 1, nullptr));
        if (!update._IsFullFormatting())
            return false;
        if (formatter._PrepareFormatting() == 0)
            formatter._Paginate(true);
        return true;
    }
};

void BM_TypeIntoParagraph(benchmark::State& state)
{
    TypedPage page(state.range(0) != 0);
    // At the text's 10,000th character: after the 20 pictures before it, before the one
    // at 10,250.
    const uint32_t at = 10000 + (state.range(0) != 0 ? 20 * KWZ_CTRL_CHAR_UNITS : 0);
    int64_t fallbacks = 0;
    for (auto _ : state) {
        for (uint32_t i = 0; i < 100; ++i)
            fallbacks += page.Type(at + i) ? 1 : 0;
        state.PauseTiming();
        page.Para()->_DeleteBuf(at, 100, false);
        page.LayOut();
        state.ResumeTiming();
    }
    state.counters["full_layouts"] = static_cast<double>(fallbacks);
}
BENCHMARK(BM_TypeIntoParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
