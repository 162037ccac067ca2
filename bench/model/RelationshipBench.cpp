// Relationships after a load: a map of 1,000 topics, each with a relationship to the
// topic 500 places on, is read from its XML form into a fresh map. The first paint looks
// every end topic up by its GUID (each iteration drops the cached ends again, as a load
// leaves them); the 100 paints after it reuse the cached ends, so they cost only the
// drawing. Both are timed per paint of all 1,000 relationships.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/model/BranchBenchDocs.h"
#include "drawing/DiagramRecords.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/drawing/support/QuietCanvas.h"
#include "tests/engine/text/support/OffsetIdMapper.h"

namespace {

constexpr int kTopics = 1000;
constexpr int kPaints = 100;

// Counts the sketches it is asked to draw.
class SketchCounter : public plv_test::QuietCanvas {
public:
    bool SketchDiagram(SketchInfo*) override { return ++sketches != 0; }
    int64_t sketches = 0;
};

OffsetIdMapper& Identity()
{
    static OffsetIdMapper mapper([](uint32_t) { return 0u; });
    return mapper;
}

std::string SavedMap()
{
    auto nerve = NewBenchMap();
    std::vector<CPlvNeuron*> topics;
    for (int i = 0; i < kTopics; ++i) {
        CPlvNeuron* topic = nerve->_CreateNeuron();
        nerve->_GetTree()._Insert(nullptr, nerve->_GetHeadNeuron(), topic, 2);
        topics.push_back(topic);
    }
    for (int i = 0; i < kTopics; ++i) {
        auto* relationship = new CPlvSomaRelationship;
        relationship->_SetEndNeuronUUID(topics[(i + kTopics / 2) % kTopics]->_GetInstUUID());
        nerve->_InsertSubSoma(nullptr, topics[i], nullptr, relationship);
    }
    BenchXmlDoc doc;
    doc.block.SetShapeMapperCtx(&Identity());
    nerve->_SaveTopicBranchPLVX(doc.block, CPlvNeuronTreeT::iterator(), 0);
    return doc.Text();
}

std::unique_ptr<CPlvMarkerNerve> LoadedMap(const std::string& text)
{
    auto nerve = NewBenchMap();
    BenchXmlDoc doc(text);
    doc.block.SetShapeMapperCtx(&Identity());
    uint32_t counter = 0;
    CPlvNeuronTreeT::iterator position = nerve->_GetTree().begin();
    nerve->_LoadTopicBranchPLVX(doc.block, nullptr, counter, position);
    return nerve;
}

std::vector<CPlvSomaRelationship*> Relationships(CPlvNerve& nerve)
{
    std::vector<CPlvSomaRelationship*> found;
    CPlvNeuronTreeT& tree = nerve._GetTree();
    for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
        if (auto* item = dynamic_cast<CPlvSomaRelationship*>((*it)->_GetSoma(PLVCTRLID_RELATIONSHIP)))
            found.push_back(item);
    }
    return found;
}

// One paint of every relationship: its end as the layout finds it, then its curve.
void Paint(const std::vector<CPlvSomaRelationship*>& relationships, SketchCounter& canvas)
{
    for (CPlvSomaRelationship* relationship : relationships) {
        benchmark::DoNotOptimize(relationship->_GetEndNeuron());
        relationship->_UpdateDiagram(&canvas, 0);
    }
}

void BM_FirstPaintAfterLoad(benchmark::State& state)
{
    auto nerve = LoadedMap(SavedMap());
    const std::vector<CPlvSomaRelationship*> relationships = Relationships(*nerve);
    SketchCounter canvas;
    for (auto _ : state) {
        // As read: the GUIDs are known, no end is cached yet.
        for (CPlvSomaRelationship* relationship : relationships)
            relationship->_SetEndNeuronUUID(relationship->_GetEndNeuronUUID());
        Paint(relationships, canvas);
    }
    state.counters["sketches/paint"] = static_cast<double>(canvas.sketches) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstPaintAfterLoad)->Unit(benchmark::kMicrosecond);

void BM_LaterPaints(benchmark::State& state)
{
    auto nerve = LoadedMap(SavedMap());
    const std::vector<CPlvSomaRelationship*> relationships = Relationships(*nerve);
    SketchCounter canvas;
    Paint(relationships, canvas);
    canvas.sketches = 0;
    for (auto _ : state) {
        for (int paint = 0; paint < kPaints; ++paint)
            Paint(relationships, canvas);
    }
    state.counters["sketches/paint"] =
        static_cast<double>(canvas.sketches) / static_cast<double>(state.iterations() * kPaints);
    state.SetItemsProcessed(state.iterations() * kPaints);
}
BENCHMARK(BM_LaterPaints)->Unit(benchmark::kMicrosecond);

}  // namespace
