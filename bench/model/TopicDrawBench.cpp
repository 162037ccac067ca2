// Drawing a 100,000-topic map with three notes per topic onto a recording canvas, for a
// view that shows the whole map and for one that shows a tenth of it (time and canvas
// calls: culling keeps what the view does not show off the canvas); and the repair of
// 1,000 saved positions when a main topic is deleted.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/model/BranchBenchDocs.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

constexpr int kDrawTopics = 100000;
constexpr int kTopicsPerMain = 1000;
constexpr int kNotesPerTopic = 3;
// Topics sit on a grid: one column per main topic, one row per subtopic.
constexpr int32_t kColumn = 20000;
constexpr int32_t kRow = 1500;

CPlvNeuron* AddTopic(CPlvMarkerNerve& nerve, CPlvNeuron* parent, int32_t x, int32_t y)
{
    CPlvNeuron* topic = nerve._CreateNeuron();
    nerve._GetTree()._Insert(nullptr, parent, topic, 2);
    topic->_InitSize(3000, 1000, false);
    topic->_GetMainSoma()->_InitSize(3000, 1000);
    topic->_CalcBoundRects(0);
    PLVMAPPINGDATANEURON* data = topic->_GetMappingData(0);
    data->m_horzOffset = x;
    data->m_vertOffset = y;
    for (int i = 0; i < 4; ++i)
        data->m_fiberPt[i] = CKwzPoint(x - 2000 + 500 * i, y + 500);
    return topic;
}

void AddNotes(CPlvMarkerNerve& nerve, CPlvNeuron* topic)
{
    for (int i = 0; i < kNotesPerTopic; ++i) {
        auto* note = new CPlvSomaNote;
        note->_InitCtrl(nerve._GetRootNerveCtx(), nullptr);
        WriteText(note->_GetNoteList(), note->_GetNoteList()._GetHeadPara(), L"note");
        nerve._InsertSubSoma(nerve._GetRootNerveCtx(), topic, nullptr, note);
        note->_GetMappingData(0);
    }
}

struct DrawMap {
    std::unique_ptr<CPlvMarkerNerve> nerve = NewBenchMap();
    std::vector<CPlvNeuron*> topics;

    DrawMap()
    {
        CPlvNeuron* central = nerve->_GetHeadNeuron();
        central->_GetMappingData(0);
        CPlvNeuron* main = nullptr;
        for (int i = 0; i < kDrawTopics; ++i) {
            const int32_t column = i / kTopicsPerMain;
            const int32_t row = i % kTopicsPerMain;
            CPlvNeuron* topic = AddTopic(*nerve, row == 0 ? central : main, column * kColumn, row * kRow);
            if (row == 0)
                main = topic;
            AddNotes(*nerve, topic);
            topics.push_back(topic);
        }
    }
};

DrawMap& Map()
{
    static DrawMap map;
    return map;
}

// Arg 0: the whole map in view; arg 1: a tenth of it (ten of the hundred columns).
void BM_UpdateDiagram(benchmark::State& state)
{
    DrawMap& map = Map();
    TestView view;
    view.visible = state.range(0) == 0 ? CKwzRect(-kColumn, -kRow, 100 * kColumn, kTopicsPerMain * kRow)
                                       : CKwzRect(-kColumn, -kRow, 10 * kColumn - 1, kTopicsPerMain * kRow);
    RecordingCanvas canvas;
    canvas.view = &view;
    int64_t calls = 0;
    for (auto _ : state) {
        canvas.sketches.clear();
        for (CPlvNeuron* topic : map.topics) {
            topic->_UpdateDiagram(&canvas, 0);
            int index = topic->_GetChildStartIndex();
            while (CPlvSomaComponent* item = topic->_GetNextChildAt(index))
                item->_UpdateDiagram(&canvas, 0);
        }
        calls = static_cast<int64_t>(canvas.sketches.size());
    }
    state.counters["canvas_calls"] = static_cast<double>(calls);
    state.SetItemsProcessed(state.iterations() * kDrawTopics);
}
BENCHMARK(BM_UpdateDiagram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 1,000 saved positions spread over ten main topics of 100 subtopics; the first main
// topic is deleted. The reference: copying the positions alone.
void BM_DoAdjustingTopic(benchmark::State& state)
{
    auto nerve = NewBenchMap();
    CPlvNeuron* central = nerve->_GetHeadNeuron();
    std::vector<CPlvNervePos> saved;
    CPlvNeuron* first = nullptr;
    for (int m = 0; m < 10; ++m) {
        CPlvNeuron* main = AddTopic(*nerve, central, m * kColumn, 0);
        first = first != nullptr ? first : main;
        for (int s = 0; s < 100; ++s)
            saved.emplace_back(nerve.get(), AddTopic(*nerve, main, m * kColumn, (s + 1) * kRow), 0);
    }
    const CPlvNervePos deleted(nerve.get(), first, 0);
    const bool repair = state.range(0) != 0;
    for (auto _ : state) {
        std::vector<CPlvNervePos> positions = saved;
        if (repair) {
            for (CPlvNervePos& pos : positions)
                PlvNervePosDoAdjustingTopic(pos, PLVADJUST_TOPIC_DELETED, deleted);
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(saved.size()));
}
BENCHMARK(BM_DoAdjustingTopic)->ArgName("repair")->Arg(0)->Arg(1);

}  // namespace
