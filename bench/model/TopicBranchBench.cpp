// Writing and reading the topic tree of a map of 20,000 topics in both stored forms,
// as one wide fan under the central topic and as one deep chain: the nested
// "m:topicBranch" elements and the branch records 73 and 74.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/model/BranchBenchDocs.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaDiagrams.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

constexpr int kTopics = 20000;
using Position = CPlvNeuronTreeT::iterator;

// Reading makes every topic with its main text box; until the real item kinds are part
// of this library, a plain item of that kind stands in for it.
class TextBox : public CPlvSoma {
public:
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_info; }
    CPlvDiagrams* _GetDiagrams() override { return &m_diagrams; }
    bool _CreateList(bool, int, bool, CPlvRootNerveCtx*) override { return true; }
    bool _Layout(CPlvSomaPlacement*, int32_t, int32_t, CKwzSize*, bool, void*) override { return true; }
    void _CreateMappingData() override {}
    PlvMappingDataArray* _GetMappingDataArray() override { return nullptr; }

    static const PLVCTRLINFO s_info;

private:
    CPlvSomaDiagrams m_diagrams;
};
const PLVCTRLINFO TextBox::s_info =
    PlvMakeCtrlInfo(PLVCTRLID_TEXTBOX, [](const PLVCTRLINFO*) -> CPlvCtrl* { return new TextBox; });
const bool s_textBoxRegistered = PLVCTRLINFO::_Register(&TextBox::s_info);

// kTopics topics below the central topic, all its children (wide) or a chain (deep).
std::unique_ptr<CPlvMarkerNerve> BuildMap(bool deep)
{
    auto nerve = NewBenchMap();
    CPlvNeuron* base = nerve->_GetHeadNeuron();
    for (int i = 0; i < kTopics; ++i) {
        CPlvNeuron* topic = nerve->_CreateNeuron();
        nerve->_GetTree()._Insert(nullptr, base, topic, 2);
        if (deep)
            base = topic;
    }
    return nerve;
}

void BM_WriteBranchXml(benchmark::State& state)
{
    auto nerve = BuildMap(state.range(0) != 0);
    for (auto _ : state) {
        BenchXmlDoc doc;
        benchmark::DoNotOptimize(nerve->_SaveTopicBranchPLVX(doc.block, Position(), 0));
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_WriteBranchXml)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

void BM_ReadBranchXml(benchmark::State& state)
{
    auto source = BuildMap(state.range(0) != 0);
    BenchXmlDoc doc;
    source->_SaveTopicBranchPLVX(doc.block, Position(), 0);
    TimeBranchReadsXml(state, doc.Text());
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_ReadBranchXml)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

void BM_WriteBranchRecords(benchmark::State& state)
{
    auto nerve = BuildMap(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteBenchRecords(*nerve));
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_WriteBranchRecords)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

void BM_ReadBranchRecords(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = WriteBenchRecords(*BuildMap(state.range(0) != 0));
    TimeBranchReadsRecords(state, bytes);
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_ReadBranchRecords)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

}  // namespace
