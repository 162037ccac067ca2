// A sheet of 5,000 topics, each carrying an icon marker, a text marker of three signs and
// a resource item with two resources and a task: loading its records (every marker
// binding its sign, every text built from the catalogue), against reading the same
// records with the catalogue's work left out (no current sheet); and one sign rename
// over the sheet, against a rename of a sign no item shows (the walk alone).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/model/BranchBenchDocs.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/sign/CPlvTextMarker.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/StubPlvBinDataManager.h"

namespace {

constexpr int kTopics = 5000;
constexpr uint32_t kIcons = 20;
constexpr uint32_t kGroups = 10;
constexpr uint32_t kSignsPerGroup = 10;
constexpr uint32_t kResources = 50;
using Position = CPlvNeuronTreeT::iterator;

_GUID Guid(uint32_t first)
{
    return _GUID{first, 0, 0, {}};
}

CKwzParameterSet GuidArraySet(uint32_t item, const std::vector<_GUID>& guids)
{
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    CKwzParameterArray array;
    set.CreateItemArray(item, static_cast<int64_t>(guids.size()), array);
    for (size_t i = 0; i < guids.size(); ++i)
        array.SetGUID(static_cast<int64_t>(i), guids[i]);
    return set;
}

// The engine with a binary-data manager, the catalogue of icons, text signs and
// resources, and the sheet that shows it.
struct SignedSheet {
    SignedSheet()
    {
        engine.binData = &data;
        g_pPlvEngine = &engine;
        CKwzParameterSet icons = GroupSet(L"Icons", PLVSIGN_TYPE_ICON);
        CPlvSignGroup* iconGroup = signs._NewSignGroup(icons, Guid(1000));
        for (uint32_t i = 0; i < kIcons; ++i)
            iconGroup->_InsertSignItem(Guid(1001 + i), L"icon")->_SetBinID(1 + i);
        for (uint32_t g = 0; g < kGroups; ++g) {
            CKwzParameterSet text = GroupSet((L"Group " + std::to_wstring(g)).c_str(), PLVSIGN_TYPE_TEXT);
            CPlvSignGroup* group = signs._NewSignGroup(text, Guid(2000 + 100 * g));
            for (uint32_t s = 0; s < kSignsPerGroup; ++s)
                group->_InsertSignItem(TextSign(g, s), (L"keyword " + std::to_wstring(s)).c_str());
        }
        CPlvSignGroup* resources = signs._GetResourceGroup();
        for (uint32_t r = 0; r < kResources; ++r)
            resources->_InsertSignItem(Guid(5000 + r), (L"Person " + std::to_wstring(r)).c_str());
    }
    ~SignedSheet() { g_pPlvEngine = nullptr; }

    static CKwzParameterSet GroupSet(const wchar_t* name, uint32_t type)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_GROUP), false);
        set.SetString(PLVSIGN_ITEM_TEXT, name);
        set.SetUInt(PLVSIGN_ITEM_TYPE, 9, type);
        return set;
    }
    static _GUID TextSign(uint32_t group, uint32_t sign) { return Guid(2001 + 100 * group + sign); }

    TestEngine engine;
    StubPlvBinDataManager data;
    BaseComObject<CPlvSheet> sheet;
    CPlvSignManager& signs = *sheet.GetSignManager();
};

SignedSheet& Signs()
{
    static SignedSheet signs;
    return signs;
}

// Every topic: icon i % 20, text signs of groups (i % 10), (i + 3) % 10 and again
// (i % 10), two resources and a task.
void AttachItems(CPlvRootNerve& nerve, CPlvNeuron* topic, uint32_t i)
{
    CPlvRootNerveCtx* ctx = nerve._GetRootNerveCtx();
    CKwzParameterSet icon(KwzCreateParameterSet(0), false);
    icon.SetGUID(PLVICONMARKER_ITEM_SIGN, Guid(1001 + i % kIcons));
    auto* marker = new CPlvIconMarker;
    nerve._InsertSubSoma(ctx, topic, nullptr, marker);
    marker->_InitCtrl(ctx, icon.GetInterface());

    const uint32_t g = i % kGroups;
    CKwzParameterSet text = GuidArraySet(PLVTEXTMARKER_ITEM_SIGNS,
                                         {SignedSheet::TextSign(g, i % kSignsPerGroup),
                                          SignedSheet::TextSign((g + 3) % kGroups, 1), SignedSheet::TextSign(g, 9)});
    auto* textMarker = new CPlvTextMarker;
    nerve._InsertSubSoma(ctx, topic, nullptr, textMarker);
    textMarker->_InitCtrl(ctx, text.GetInterface());

    CKwzParameterSet resources =
        GuidArraySet(PLVSOMARESOURCE_ITEM_RESOURCES, {Guid(5000 + i % kResources), Guid(5000 + (i + 7) % kResources)});
    CKwzParameterSet task;
    resources.CreateItemSet(PLVSOMARESOURCE_ITEM_TASK, PLVSET_TASK, task);
    task.SetInt(PLVTASK_ITEM_RATE, KWZ_PARAM_INT32, static_cast<int32_t>(i % 101));
    auto* resource = new CPlvSomaResource;
    nerve._InsertSubSoma(ctx, topic, nullptr, resource);
    resource->_InitCtrl(ctx, resources.GetInterface());
}

std::unique_ptr<CPlvSheetNerve> BuildSheet()
{
    auto nerve = std::make_unique<CPlvSheetNerve>(&Signs().sheet);
    nerve->_Init(nullptr, nullptr);
    CPlvNeuron* central = nerve->_GetHeadNeuron();
    for (uint32_t i = 0; i < kTopics; ++i) {
        CPlvNeuron* topic = nerve->_CreateNeuron();
        nerve->_GetTree()._Insert(nullptr, central, topic, 2);
        AttachItems(*nerve, topic, i);
    }
    nerve->_UpdateLink();
    return nerve;
}

CPlvSheetNerve& Sheet()
{
    static const std::unique_ptr<CPlvSheetNerve> sheet = BuildSheet();
    return *sheet;
}

const std::vector<uint8_t>& SheetRecords()
{
    static const std::vector<uint8_t> bytes = WriteBenchRecords(Sheet());
    return bytes;
}

// Reads the sheet's records into a fresh map of the sheet; with forSheet the block
// reads for it, so the text markers and resources count their signs and build their
// texts. Making and freeing the map are not timed.
void TimeLoads(benchmark::State& state, bool forSheet)
{
    const std::vector<uint8_t>& bytes = SheetRecords();
    for (auto _ : state) {
        state.PauseTiming();
        auto nerve = std::make_unique<CPlvSheetNerve>(&Signs().sheet);
        nerve->_Init(nullptr, nullptr);
        CKwzMemFile file(BenchRecordReader::Copy(bytes), static_cast<uint32_t>(bytes.size()));
        CPlvDataBlock block;
        block.Attach(&file, CKwzDataBlock::kReadAheadSize);
        if (forSheet)
            block._SetCurrentSheet(&Signs().sheet);
        state.ResumeTiming();
        bool end = false;
        Position position = nerve->_GetTree().begin();
        benchmark::DoNotOptimize(nerve->_LoadTopicBranch(block, nullptr, end, position));
        state.PauseTiming();
        nerve.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}

void BM_SignSheetLoad(benchmark::State& state)
{
    TimeLoads(state, true);
}
BENCHMARK(BM_SignSheetLoad)->Unit(benchmark::kMillisecond);

void BM_SignSheetLoadReference(benchmark::State& state)
{
    TimeLoads(state, false);
}
BENCHMARK(BM_SignSheetLoadReference)->Unit(benchmark::kMillisecond);

// One keyword renamed: the markers that show it rebuild their texts (one in ten).
void BM_SignRename(benchmark::State& state)
{
    CPlvSheetNerve& sheet = Sheet();
    const _GUID renamed = SignedSheet::TextSign(4, 1);
    CPlvSignItem* sign = Signs().signs._GetSignItem(renamed);
    int round = 0;
    for (auto _ : state) {
        sign->_SetKeyword((L"renamed " + std::to_wstring(++round)).c_str());
        sheet._ApplySignChange(&Signs().signs, renamed, 1, false);
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_SignRename)->Unit(benchmark::kMillisecond);

void BM_SignRenameReference(benchmark::State& state)
{
    CPlvSheetNerve& sheet = Sheet();
    for (auto _ : state)
        sheet._ApplySignChange(&Signs().signs, Guid(999999), 1, false);
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_SignRenameReference)->Unit(benchmark::kMillisecond);

}  // namespace
