// The map masters at work: re-styling a map of 5,000 topics, inserting 1,000 topics that
// take their master on the way in, moving a branch of 1,000 topics, and a map master of
// five types of six levels written and read in both stored forms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/files/CPlvIdentityShapeMapper.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/para/CPlvParaShape.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/CKWZXML.h"
#include "tests/storage/support/RecordBlockBytes.h"

namespace {

// The shared text tables a map's titles hold ids of, filled for the benchmark's run.
struct TextTables {
    TextTables()
    {
        GetPlvCharShapeTbl()->_Init();
        GetPlvParaShapeTbl()->_Init();
    }
    ~TextTables()
    {
        GetPlvParaShapeTbl()->_Exit();
        GetPlvCharShapeTbl()->_Exit();
    }
};

// A sheet's map with its manager: masters of six levels in every type.
struct StyledMap {
    BaseComObject<CPlvSheet> sheet;
    std::unique_ptr<CPlvSheetNerve> nerve = std::make_unique<CPlvSheetNerve>(&sheet);
    CPlvMapMasterManager manager;
    CPlvNeuron* head = nullptr;

    StyledMap()
    {
        nerve->_Init(nullptr, nullptr);
        manager._Init(nerve->_GetRootNerveCtx());
        sheet._SetMapMasterManager(&manager);
        for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type) {
            while (manager._GetMapMaster()._GetLevelCount(type) < PLVMASTER_MAX_LEVELS) {
                auto level = std::make_unique<CPlvTopicMaster>();
                level->_SetSubtext(L"Topic");
                manager._GetMapMaster()._AddTopicMaster(type, level);
            }
        }
        head = nerve->_GetHeadNeuron();
    }
    ~StyledMap()
    {
        nerve.reset();
        sheet._SetMapMasterManager(nullptr);
    }

    // count topics under base: ten children per topic, breadth first.
    std::vector<CPlvNeuron*> Grow(CPlvNeuron* base, int count)
    {
        std::vector<CPlvNeuron*> topics{base};
        for (std::size_t parent = 0; static_cast<int>(topics.size()) <= count; ++parent) {
            for (int i = 0; i < 10 && static_cast<int>(topics.size()) <= count; ++i)
                topics.push_back(nerve->_InsertNewNeuron(topics[parent], 2, nullptr));
        }
        return topics;
    }
};

void BM_ApplyToMap(benchmark::State& state)
{
    TextTables tables;
    StyledMap map;
    map.Grow(map.head, 5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.manager._ApplyToMap(nullptr));
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_ApplyToMap)->Unit(benchmark::kMillisecond);

void BM_InsertStyledTopics(benchmark::State& state)
{
    TextTables tables;
    for (auto _ : state) {
        StyledMap map;
        map.Grow(map.head, 1000);
        state.PauseTiming();
        map.nerve.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_InsertStyledTopics)->Unit(benchmark::kMillisecond);

// A branch of 1,000 topics moves back and forth between two main topics of a map of
// 5,000; each move re-styles the branch.
void BM_MoveStyledBranch(benchmark::State& state)
{
    TextTables tables;
    StyledMap map;
    CPlvNeuron* left = map.nerve->_InsertNewNeuron(map.head, 2, nullptr);
    CPlvNeuron* right = map.nerve->_InsertNewNeuron(map.head, 2, nullptr);
    map.Grow(left, 4000);
    CPlvNeuron* branch = map.nerve->_InsertNewNeuron(left, 2, nullptr);
    map.Grow(branch, 999);
    bool toRight = true;
    for (auto _ : state) {
        map.nerve->_MoveNeuron(map.nerve->_GetRootNerveCtx(), toRight ? right : left, branch, 1, false);
        toRight = !toRight;
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MoveStyledBranch)->Unit(benchmark::kMillisecond);

void BM_MapMasterRecords(benchmark::State& state)
{
    TextTables tables;
    StyledMap map;
    CPlvIdentityShapeMapper mapper;
    for (auto _ : state) {
        const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
            block.SetShapeMapperCtx(&mapper);
            map.manager._Serialize(block);
        });
        BlockReader reader(bytes);
        reader->SetShapeMapperCtx(&mapper);
        CPlvMapMaster read;
        benchmark::DoNotOptimize(read._Serialize(*reader));
    }
}
BENCHMARK(BM_MapMasterRecords)->Unit(benchmark::kMicrosecond);

void BM_MapMasterXml(benchmark::State& state)
{
    TextTables tables;
    StyledMap map;
    CPlvIdentityShapeMapper mapper;
    IKWZXMLDOMImplementation* dom = GetXMLFactory()->GetDOMImplementation();
    for (auto _ : state) {
        CKwzComPtr<IKWZXMLDocument> document(dom->createDocument(nullptr, nullptr, nullptr));
        CKwzComPtr<IKWZXMLElement> root(document->createElement(L"MapMaster"));
        document->appendChild(root);
        CKwzXMLBlock block;
        block._SetXMLDoc(document);
        block.SetShapeMapperCtx(&mapper);
        block.SetAccessMode(2);
        block._SetParentElement(root);
        map.manager._SerializePLVX(block);
        block.SetAccessMode(1);
        CPlvMapMaster read;
        read._SerializePLVX(block);
        benchmark::DoNotOptimize(read._GetLevelCount(PLVMASTER_TOPIC));
    }
}
BENCHMARK(BM_MapMasterXml)->Unit(benchmark::kMicrosecond);

}  // namespace
