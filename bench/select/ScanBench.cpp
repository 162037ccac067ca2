// Hit scans at scale, on a map of 2,000 drawn topics (the central topic, 40 main topics
// and 49 subtopics under each): one drop-target scan per pointer move while 10 topics are
// dragged, with their descendants refused, and one pointer hit scan, each against a
// single pre-order walk over the same map. And a pointer hit on one page of a list of 100
// pages of 50 one-line paragraphs, against a plain walk over that page's lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/select/ManyPageList.h"
#include "engine/format/PlvPaginateTo.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/select/pointer/CPlvMouseScanCtx.h"
#include "engine/select/pointer/CPlvTopicDropTargetScan.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "tests/engine/select/support/ScanDoubles.h"

namespace {

constexpr int kMainTopics = 40;
constexpr int kSubtopics = 49;
constexpr int kDragged = 10;

bool LayOutNothing(CPlvRootNerve*, CPlvNeuron*, void*, bool)
{
    return true;
}

// Every topic drawn 300 by 100, the main topics in a column 400 apart, their subtopics in
// a row 400 apart to the right; the first 10 main topics are dragged.
struct ScanBenchMap {
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    ScanView view;
    PLVMOUSEINFO info;
    std::unique_ptr<CPlvRange> range;
    std::vector<CPlvNeuron*> topics;

    ScanBenchMap()
    {
        nerve->_Init(nullptr, nullptr);
        CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
        CPlvNeuron* head = nerve->_GetHeadNeuron();
        Place(head, -1000, 0);
        for (int m = 0; m < kMainTopics; ++m) {
            CPlvNeuron* main = nerve->_CreateNeuron();
            nerve->_GetTree()._Insert(ctx, head, main, 2);
            Place(main, 0, m * 400);
            for (int s = 0; s < kSubtopics; ++s) {
                CPlvNeuron* sub = nerve->_CreateNeuron();
                nerve->_GetTree()._Insert(ctx, main, sub, 2);
                Place(sub, 1000 + s * 400, m * 400);
            }
        }
        view.marker.map = nerve.get();
        range = std::make_unique<CPlvRange>(&view.marker);
        view.marker.range = range.get();
        for (int m = 0; m < kDragged; ++m)
            range->_AddNeuronSel(topics[static_cast<size_t>(1 + m * (kSubtopics + 1))]);
        info.m_view = &view;
    }
    void Place(CPlvNeuron* topic, int32_t x, int32_t y)
    {
        PLVMAPPINGDATANEURON* data = topic->_GetMappingData(0);
        data->m_flags = PLVMAPPING_SKETCH;
        data->m_horzOffset = x;
        data->m_vertOffset = y;
        data->SetMoveZonePt(CKwzPoint(-100000, 0));
        topic->_SetSize(300, 100);
        topic->_GetMainSoma()->_InitSize(300, 100);
        topic->_CalcBoundRects(0);
        topics.push_back(topic);
    }
    // A pointer position among the subtopics, different at each step.
    void Move(int64_t step)
    {
        info.m_x = 1000 + (step * 397) % (kSubtopics * 400);
        info.m_y = (step * 211) % (kMainTopics * 400);
    }
};

void BM_DropTargetPerMove(benchmark::State& state)
{
    PlvMappingToProc::Scoped layout(&LayOutNothing);
    ScanBenchMap map;
    int64_t step = 0;
    for (auto _ : state) {
        map.Move(step++);
        CPlvTopicDropTargetScan scan(&map.info);
        CPlvNeuron* topic = nullptr;
        benchmark::DoNotOptimize(scan._HitTestTopic(&topic, nullptr, PLVSCANF_VALIDATE_DRAG | PLVSCANF_DRAG_SIDE));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(map.topics.size()));
}
BENCHMARK(BM_DropTargetPerMove)->Unit(benchmark::kMicrosecond);

void BM_PointerHitPerMove(benchmark::State& state)
{
    PlvMappingToProc::Scoped layout(&LayOutNothing);
    ScanBenchMap map;
    int64_t step = 0;
    for (auto _ : state) {
        map.Move(step++);
        CPlvMouseScanCtx scan(&map.info);
        benchmark::DoNotOptimize(scan._HitTestTopicSide(nullptr, nullptr, 0));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(map.topics.size()));
}
BENCHMARK(BM_PointerHitPerMove)->Unit(benchmark::kMicrosecond);

// The reference: one pre-order walk over the map, reading each topic's layout record.
void BM_PreOrderWalkReference(benchmark::State& state)
{
    ScanBenchMap map;
    for (auto _ : state) {
        int64_t sum = 0;
        auto& tree = map.nerve->_GetTree();
        for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
            if (CPlvNeuron* topic = *it)
                sum += topic->_GetMappingData(0)->m_horzOffset;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(map.topics.size()));
}
BENCHMARK(BM_PreOrderWalkReference)->Unit(benchmark::kMicrosecond);

constexpr uint32_t kPages = 100;
constexpr uint32_t kParasPerPage = ManyPageList::kParasPerPage;

// A list of kPages pages.
class HundredPageList : public ManyPageList {
public:
    HundredPageList() : ManyPageList(kPages) {}
    bool _GetPaperInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins) override
    {
        *width = 7200;
        *height = static_cast<int32_t>(2000 * kParasPerPage);
        for (int i = 0; i < 4; ++i)
            margins[i] = 0;
        return true;
    }
};

void BM_TextHitOnAPage(benchmark::State& state)
{
    ParaShapeEnv env;
    PlvListPaginator::Scoped paginator(&PaginateNothing);
    HundredPageList list;
    ScanView view;
    CPlvRange range(&view.marker);
    view.marker.list = &list;
    view.marker.range = &range;
    range._SetEditMode(PLV_EDITMODE_TEXT);
    PLVMOUSEINFO info;
    info.m_view = &view;
    info.m_pageNo = kPages / 2;
    int64_t step = 0;
    for (auto _ : state) {
        info.m_x = ScanView::kPageStride * info.m_pageNo + 1000 + (step * 37) % 1400;
        info.m_y = (step * 1009) % (2000 * kParasPerPage);
        ++step;
        CPlvMouseScanCtx scan(&info);
        benchmark::DoNotOptimize(scan._HitTestText(nullptr, nullptr, 0));
    }
    state.SetItemsProcessed(state.iterations() * kParasPerPage);
}
BENCHMARK(BM_TextHitOnAPage)->Unit(benchmark::kMicrosecond);

// The reference: the page's lines walked from its column's start, reading each line's top.
void BM_PageLineWalkReference(benchmark::State& state)
{
    ParaShapeEnv env;
    HundredPageList list;
    const PLVCOLLO& column = list._GetColDes(kPages / 2)->_GetColLayout(0, 0);
    for (auto _ : state) {
        int64_t sum = 0;
        CKwzPara* para = column.m_start._GetPara();
        for (uint32_t n = 0; n < kParasPerPage; ++n, para = para->_GetNext())
            sum += static_cast<CPlvPara*>(para)->_GetLineSeg(0)->_GetVertPos();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kParasPerPage);
}
BENCHMARK(BM_PageLineWalkReference)->Unit(benchmark::kMicrosecond);

}  // namespace
