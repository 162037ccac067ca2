// The topic core at map scale: measuring 100,000 topics of three items each, making the
// diagrams of 5,000 topics twice (the second pass finds nothing to do), a million
// points through a component's cached render matrix, and the kind-mask queries over
// 100,000 topics. Each is set against a reference measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaDiagrams.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/drawing/support/QuietCanvas.h"

namespace {

constexpr int kTopics = 100000;
constexpr int kDrawnTopics = 5000;
constexpr int kPoints = 1000000;

// An item of any kind with a fixed size.
class Item : public CPlvSoma {
public:
    explicit Item(uint32_t id) : m_info(PlvMakeCtrlInfo(id, nullptr))
    {
        _SetDefault(nullptr, nullptr);
        _InitSize(300, 300);
    }
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &m_info; }
    CPlvDiagrams* _GetDiagrams() override { return &m_diagrams; }
    bool _CreateList(bool, int, bool, CPlvRootNerveCtx*) override { return true; }
    bool _Layout(CPlvSomaPlacement*, int32_t, int32_t, CKwzSize*, bool, void*) override { return true; }
    void _CreateMappingData() override {}
    PlvMappingDataArray* _GetMappingDataArray() override { return nullptr; }

private:
    PLVCTRLINFO m_info;
    CPlvSomaDiagrams m_diagrams;
};

// Figures leave 100 around their zone.
class Designer : public DesignerDouble {
public:
    bool DisposeDiagram(IPresentObject*) override { return true; }
    bool IsDiagramValid(IPresentObject* diagram) override { return diagram != nullptr; }
    int MeasureFigure(const PresentFigureRequest* request, PresentFigureSize* size) override
    {
        const DiagramData* given = request->m_zone != nullptr ? request->m_zone : request->m_figure;
        const int32_t grow = request->m_zone != nullptr ? 200 : -200;
        size->m_width = given->m_width + (grow > 0 ? grow : 0);
        size->m_height = given->m_height + (grow > 0 ? grow : 0);
        size->m_zoneX = size->m_zoneY = 100;
        size->m_zoneWidth = given->m_width + (grow > 0 ? 0 : grow);
        size->m_zoneHeight = given->m_height + (grow > 0 ? 0 : grow);
        return 1;
    }
};

// Counts the requests and hands out handles.
class Canvas : public plv_test::QuietCanvas {
public:
    bool UpdateDiagram(DiagramDesc* desc) override
    {
        ++calls;
        if (desc->m_diagram == nullptr)
            desc->m_diagram = reinterpret_cast<IPresentObject*>(&m_handle);
        return true;
    }
    bool SketchDiagram(SketchInfo*) override { return ++calls != 0; }
    int64_t calls = 0;

private:
    char m_handle = 0;
};

// A map of `count` topics under the central topic, each with a title 2000 × 1000 and
// the items of the ids given.
struct Map {
    explicit Map(int count, const std::vector<uint32_t>& items)
    {
        nerve._Init(nullptr, nullptr);
        CPlvNeuron* head = nerve._GetHeadNeuron();
        for (int i = 0; i < count; ++i) {
            auto* topic = new CPlvNeuron;
            topic->_SetParentNerve(&nerve);
            nerve._GetTree()._Insert(nullptr, head, topic, 2);
            auto* title = new Item(PLVCTRLID_TEXTBOX);
            title->_InitSize(2000, 1000);
            topic->_PutSoma(0, title);
            topic->_ReserveSomas(1, static_cast<int32_t>(items.size()), false);
            for (size_t k = 0; k < items.size(); ++k)
                topic->_PutSoma(static_cast<int32_t>(k) + 1, new Item(items[k]));
            topics.push_back(topic);
        }
    }
    CPlvMarkerNerve nerve;
    std::vector<CPlvNeuron*> topics;
};

const std::vector<uint32_t> kThreeItems = {PLVCTRLID_PICTURE, PLVCTRLID_ICONMARKER, PLVCTRLID_HYPERLINK};

void BM_CalcBoundRects(benchmark::State& state)
{
    Designer designer;
    ScopedPresentDesigner scope{&designer};
    Map map(kTopics, kThreeItems);
    for (auto _ : state) {
        for (CPlvNeuron* topic : map.topics)
            topic->_CalcBoundRects(0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_CalcBoundRects)->Unit(benchmark::kMillisecond);

// Reference: the same walk asking each topic only for its title's rectangle.
void BM_CalcBoundRectsReference(benchmark::State& state)
{
    Map map(kTopics, kThreeItems);
    for (auto _ : state) {
        for (CPlvNeuron* topic : map.topics)
            benchmark::DoNotOptimize(topic->_GetMainSoma()->_GetRect(0));
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_CalcBoundRectsReference)->Unit(benchmark::kMillisecond);

// Range 0: the first pass, which makes both diagrams of every topic; range 1: the
// second, which finds the shapes unchanged and the map laid out.
void BM_CreateDiagram(benchmark::State& state)
{
    Designer designer;
    ScopedPresentDesigner scope{&designer};
    const bool second = state.range(0) != 0;
    int64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<Map>(kDrawnTopics, std::vector<uint32_t>{});
        Canvas canvas;
        if (second) {
            for (CPlvNeuron* topic : map->topics) {
                topic->_CreateDiagram(&canvas, 0);
                topic->_SetInvalidFlags(0, false);
            }
            canvas.calls = 0;
        }
        state.ResumeTiming();
        for (CPlvNeuron* topic : map->topics)
            topic->_CreateDiagram(&canvas, 0);
        state.PauseTiming();
        calls += canvas.calls;
        map.reset();
        state.ResumeTiming();
    }
    state.counters["canvas_calls_per_pass"] = benchmark::Counter(static_cast<double>(calls) / state.iterations());
    state.SetItemsProcessed(state.iterations() * kDrawnTopics);
}
BENCHMARK(BM_CreateDiagram)->Arg(0)->Arg(1)->ArgNames({"second"})->Unit(benchmark::kMillisecond);

// Range 0: through the component's cached render matrix; range 1: the reference, the
// same matrix applied directly.
void BM_TransformPoints(benchmark::State& state)
{
    Item item(PLVCTRLID_PICTURE);
    item._ResizeBy(700, 200);
    item._Rotate(150, 150, 30);
    item._MoveTo(4000, -2000);
    const CPlvMatrix matrix = item._GetRenderMatrix();
    std::vector<tagPOINT> points(kPoints);
    for (int i = 0; i < kPoints; ++i)
        points[static_cast<size_t>(i)] = tagPOINT{i % 1000, i / 1000};
    const bool direct = state.range(0) != 0;
    for (auto _ : state) {
        if (direct)
            matrix._TransformPoints(points.data(), kPoints);
        else
            item._TransformByRender(points.data(), kPoints);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_TransformPoints)->Arg(0)->Arg(1)->ArgNames({"direct"})->Unit(benchmark::kMillisecond);

// Range 0: clean masks; range 1: the reference, every mask marked dirty first so that
// each query scans the items.
void BM_KindQueries(benchmark::State& state)
{
    Map map(kTopics, kThreeItems);
    const bool dirty = state.range(0) != 0;
    for (auto _ : state) {
        int64_t found = 0;
        for (CPlvNeuron* topic : map.topics) {
            if (dirty)
                topic->_SetSomaMaskDirty(true);
            found += topic->_SomaExist(10) ? 1 : 0;
            found += topic->_GetSomaNote(false) != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_KindQueries)->Arg(0)->Arg(1)->ArgNames({"dirty"})->Unit(benchmark::kMillisecond);

}  // namespace
