// Writing and reading the topic tree of a map of 20,000 topics in both stored forms,
// as one wide fan under the central topic and as one deep chain: the nested
// "m:topicBranch" elements and the branch records 73 and 74.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/model/CPlvNeuron.h"
#include "engine/model/CPlvRootNerve.h"
#include "engine/model/CPlvSoma.h"
#include "engine/model/CPlvSomaDiagrams.h"
#include "engine/text/PlvCtrlKinds.h"
#include "foundation/CKwzComPtr.h"
#include "storage/CKWZXML.h"
#include "storage/CKwzDataBlock.h"
#include "storage/CKwzMemFile.h"
#include "storage/CKwzXMLBlock.h"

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

std::unique_ptr<CPlvMarkerNerve> NewMap()
{
    auto nerve = std::make_unique<CPlvMarkerNerve>();
    nerve->_Init(nullptr, nullptr);
    return nerve;
}

// kTopics topics below the central topic, all its children (wide) or a chain (deep).
std::unique_ptr<CPlvMarkerNerve> BuildMap(bool deep)
{
    auto nerve = NewMap();
    CPlvNeuron* base = nerve->_GetHeadNeuron();
    for (int i = 0; i < kTopics; ++i) {
        CPlvNeuron* topic = nerve->_CreateNeuron();
        nerve->_GetTree()._Insert(nullptr, base, topic, 2);
        if (deep)
            base = topic;
    }
    return nerve;
}

// A document with a "m:root" element that the block writes under or reads from.
struct Document {
    CKwzComPtr<IKWZXMLDocument> document;
    CKwzComPtr<IKWZXMLElement> root;
    CKwzXMLBlock block;

    Document()
    {
        document = GetXMLFactory()->GetDOMImplementation()->createDocument(nullptr, nullptr, nullptr);
        root = document->createElement(L"m:root");
        document->appendChild(root);
        block._SetXMLDoc(document);
        block.SetAccessMode(2);
        block._SetParentElement(root);
    }
};

std::vector<uint8_t> WriteRecords(CPlvNerve& nerve)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    nerve._SaveTopicBranch(block, Position(), 0);
    block.Close();
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetLength());
}

void BM_WriteBranchXml(benchmark::State& state)
{
    auto nerve = BuildMap(state.range(0) != 0);
    for (auto _ : state) {
        Document doc;
        benchmark::DoNotOptimize(nerve->_SaveTopicBranchPLVX(doc.block, Position(), 0));
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_WriteBranchXml)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

void BM_ReadBranchXml(benchmark::State& state)
{
    auto source = BuildMap(state.range(0) != 0);
    Document doc;
    source->_SaveTopicBranchPLVX(doc.block, Position(), 0);
    doc.block.SetAccessMode(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto nerve = NewMap();
        state.ResumeTiming();
        uint32_t counter = 0;
        Position position(&nerve->_GetTree(), 0);
        benchmark::DoNotOptimize(nerve->_LoadTopicBranchPLVX(doc.block, nullptr, counter, position));
        state.PauseTiming();
        nerve.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_ReadBranchXml)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

void BM_WriteBranchRecords(benchmark::State& state)
{
    auto nerve = BuildMap(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRecords(*nerve));
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_WriteBranchRecords)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

void BM_ReadBranchRecords(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = WriteRecords(*BuildMap(state.range(0) != 0));
    for (auto _ : state) {
        state.PauseTiming();
        auto nerve = NewMap();
        void* copy = std::malloc(bytes.size());
        std::memcpy(copy, bytes.data(), bytes.size());
        CKwzMemFile file(copy, static_cast<uint32_t>(bytes.size()));
        CKwzDataBlock block;
        block.Attach(&file, CKwzDataBlock::kReadAheadSize);
        state.ResumeTiming();
        bool end = false;
        Position position(&nerve->_GetTree(), 0);
        benchmark::DoNotOptimize(nerve->_LoadTopicBranch(block, nullptr, end, position));
        state.PauseTiming();
        nerve.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_ReadBranchRecords)->Arg(0)->Arg(1)->ArgNames({"deep"})->Unit(benchmark::kMillisecond);

}  // namespace
