// The caret of a view at scale. Arrow keys on a map of 20,000 drawn topics (the central
// topic, 100 main topics in a column 400 apart and 199 subtopics in a row to the right of
// each), each move followed by the refresh and placement a paint makes: right and left
// by the tree (to the first subtopic and back), and down and up geometrically (the topic
// move scan over the page); and the range's topic commands through the same map, in tree
// order and by siblings; all against one pre-order walk over the map. And line-down moves
// through a note of 500 one-line paragraphs over 10 pages (one page band each), against
// a plain walk over one page's lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/select/ManyPageList.h"
#include "engine/format/PlvPaginateTo.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvCaretPos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/select/caret/CPlvCaret.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/select/range/CPlvRange.h"
#include "tests/engine/select/support/CaretView.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

constexpr int kMainTopics = 100;
constexpr int kSubtopics = 199;
constexpr int kArrowMoves = 10000;

bool LayOutNothing(CPlvRootNerve*, CPlvNeuron*, void*, bool)
{
    return true;
}

// Validation as the formatter answers for a laid-out map: the caret on page 0.
bool ValidOnPageZero(CPlvMapPos& pos, IPlvMarkerCore*)
{
    pos._GetCaretRecord().m_topPage = 0;
    return true;
}

struct CaretBenchMap {
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    TestMarker marker;
    std::unique_ptr<CPlvRange> range;
    CaretView view;
    std::unique_ptr<CPlvCaret> caret;
    std::vector<CPlvNeuron*> mains;

    CaretBenchMap()
    {
        nerve->_Init(nullptr, nullptr);
        CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
        CPlvNeuron* head = nerve->_GetHeadNeuron();
        head->_SetGrowthDir(0x102);
        Place(head, -1000, 0);
        for (int m = 0; m < kMainTopics; ++m) {
            CPlvNeuron* main = nerve->_CreateNeuron();
            nerve->_GetTree()._Insert(ctx, head, main, 2);
            Place(main, 0, m * 400);
            main->_SetChildNeuronInfo(1);
            mains.push_back(main);
            for (int s = 0; s < kSubtopics; ++s) {
                CPlvNeuron* sub = nerve->_CreateNeuron();
                nerve->_GetTree()._Insert(ctx, main, sub, 2);
                Place(sub, 1000 + s * 400, m * 400);
            }
        }
        nerve->_UpdateLink();
        marker.root = nerve.get();
        range = std::make_unique<CPlvRange>(&marker);
        range->_SetEditMode(PLV_EDITMODE_TOPIC);
        view.marker = &marker;
        view.range = range.get();
        view.Bands(1, 1000000);
        caret = std::make_unique<CPlvCaret>(&view);
        CaretOn(mains[0]);
    }
    static void Place(CPlvNeuron* topic, int32_t x, int32_t y)
    {
        PLVMAPPINGDATANEURON* data = topic->_GetMappingData(0);
        data->m_flags = PLVMAPPING_SKETCH;
        data->m_horzOffset = x;
        data->m_vertOffset = y;
        topic->_SetSize(300, 100);
        topic->_GetMainSoma()->_InitSize(300, 100);
        topic->_CalcBoundRects(0);
    }
    void CaretOn(CPlvNeuron* topic)
    {
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(nerve.get(), topic, 0);
        range->_SetTopicPos(&pos, 1);
    }
    // One arrow and the paint after it.
    bool Arrow(uint32_t id)
    {
        const bool moved = caret->_DoCaretCommand(0, id);
        view.pending = 1;
        caret->_UpdateCaret();
        return moved;
    }
};

// Range: 0 right and left by the tree, 1 down and up geometrically.
void BM_ArrowMoves(benchmark::State& state)
{
    PlvMappingToProc::Scoped layout(&LayOutNothing);
    PlvMapPosValidator::Scoped validator(&ValidOnPageZero);
    CaretBenchMap map;
    const bool geometric = state.range(0) == 1;
    for (auto _ : state) {
        map.CaretOn(map.mains[0]);
        bool forward = true;
        int failures = 0;
        for (int moves = 0; moves < kArrowMoves;) {
            const uint32_t id = geometric ? (forward ? PLVCARET_CMD_DOWN : PLVCARET_CMD_UP)
                                          : (forward ? PLVCARET_CMD_RIGHT : PLVCARET_CMD_LEFT);
            // Tree moves go back and forth; geometric ones turn at the column's ends.
            if (map.Arrow(id)) {
                ++moves;
                failures = 0;
                forward = geometric ? forward : !forward;
            } else if (++failures > 1) {
                state.SkipWithError("the caret is stuck");
                return;
            } else {
                forward = !forward;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kArrowMoves);
}
BENCHMARK(BM_ArrowMoves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Range: 0 through the whole map in tree order (33619), each topic once; 1 per main topic
// the tree and sibling commands: first child (33610), last and first sibling (33617,
// 33616), back to the parent (33609) and on to the next main topic (33613).
void BM_TopicCommands(benchmark::State& state)
{
    PlvMappingToProc::Scoped layout(&LayOutNothing);
    PlvMapPosValidator::Scoped validator(&ValidOnPageZero);
    CaretBenchMap map;
    CPlvRange& range = *map.range;
    const bool siblings = state.range(0) == 1;
    int64_t moves = 0;
    for (auto _ : state) {
        if (!siblings) {
            map.CaretOn(map.nerve->_GetHeadNeuron());
            while (range._MoveTopicCaret(0, 33619))
                ++moves;
            continue;
        }
        map.CaretOn(map.mains[0]);
        for (int m = 0; m < kMainTopics; ++m) {
            for (uint32_t id : {33610u, 33617u, 33616u, 33609u, 33613u}) {
                if (range._MoveTopicCaret(0, id))
                    ++moves;
            }
        }
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_TopicCommands)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference: one pre-order walk over the map, reading each topic's layout record.
void BM_MapWalkReference(benchmark::State& state)
{
    CaretBenchMap map;
    for (auto _ : state) {
        int64_t sum = 0;
        auto& tree = map.nerve->_GetTree();
        for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
            if (CPlvNeuron* topic = *it)
                sum += topic->_GetMappingData(0)->m_horzOffset;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MapWalkReference)->Unit(benchmark::kMicrosecond);

constexpr uint32_t kPages = 10;
constexpr uint32_t kParasPerPage = ManyPageList::kParasPerPage;
constexpr int kLineMoves = 1000;

// A note of kPages pages.
class PagedNote : public ManyPageList {
public:
    PagedNote() : ManyPageList(kPages) {}

    static inline PagedNote* s_note = nullptr;
    // Validation as the formatter answers for the note.
    static bool Validate(CPlvMapPos& pos, IPlvMarkerCore*)
    {
        CPlvCaretPos& record = pos._GetCaretRecord();
        record.m_caretPos._Set(pos._GetCaretPos());
        CKwzPara* para = record.m_caretPos._GetPara();
        if (para == nullptr)
            return false;
        record.m_topList = s_note;
        record.m_topPage = static_cast<int32_t>(para->_GetParaNum() / kParasPerPage);
        record.m_lineNo = 0;
        record.m_posCtx._SetList(CKwzPoint(0, 0), s_note, record.m_topPage, nullptr, 0);
        record.m_posCtx._SetColumn(s_note, record.m_topPage, 0, 0);
        record.m_caretY = para->_GetLineSeg(0)->_GetVertPos();
        record.m_caretX = record.m_caretPos._GetCaretHorzPos();
        return true;
    }
};

void BM_LineDownMoves(benchmark::State& state)
{
    ParaShapeEnv env;
    PlvListPaginator::Scoped paginator(&PaginateNothing);
    PlvMapPosValidator::Scoped validator(&PagedNote::Validate);
    PagedNote note;
    PagedNote::s_note = &note;
    TestMarker marker;
    CPlvRange range(&marker);
    range._SetEditMode(PLV_EDITMODE_TEXT);
    CaretView view;
    view.marker = &marker;
    view.range = &range;
    view.Bands(kPages, 2000 * kParasPerPage);
    CPlvCaret caret(&view);
    for (auto _ : state) {
        int moves = 0;
        while (moves < kLineMoves) {
            CPlvListPos2 start;
            start._Set(&note, note._GetHeadPara(), 3);
            range._SetPosEx(start);
            view.pending = 254;
            caret._UpdateCaret();
            for (; moves < kLineMoves; ++moves) {
                if (!caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN))
                    break;
                view.pending = PLVCARET_KEEP_X | 1;
                caret._UpdateCaret();
            }
        }
    }
    PagedNote::s_note = nullptr;
    state.SetItemsProcessed(state.iterations() * kLineMoves);
}
BENCHMARK(BM_LineDownMoves)->Unit(benchmark::kMillisecond);

// The reference: a plain walk over the lines of one page.
void BM_PageLinesReference(benchmark::State& state)
{
    ParaShapeEnv env;
    PagedNote note;
    for (auto _ : state) {
        int64_t sum = 0;
        CKwzPara* para = note._GetHeadPara();
        for (uint32_t n = 0; n < kParasPerPage && para != nullptr; ++n, para = para->_GetNext())
            sum += para->_GetLineSeg(0)->_GetVertPos();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PageLinesReference)->Unit(benchmark::kNanosecond);

}  // namespace
