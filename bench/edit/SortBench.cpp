// The topic sort over 10,000 children of the central topic by text (kind 0), number
// (kind 2) and date (kind 4), each run on a freshly shuffled map, against a stable sort
// of the same keys already read out, with the same comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/sort/CCompareMethod.h"
#include "engine/edit/sort/CKeyObject.h"
#include "engine/edit/sort/CSortHandler.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/CPlvRange.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "params/CKwzParam.h"
#include "params/CKwzParameterArray.h"
#include "params/CKwzParameterSet.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/edit/support/UndoReplayKit.h"

namespace {

constexpr size_t kChildren = 10000;

IPlvUndoManager* NewUndo(CPlvSheet*)
{
    return new StepUndoManager();
}

// The title of child k for the key kind: a word, a number or a date.
std::wstring Title(uint32_t kind, size_t k)
{
    if (kind == 2)
        return std::to_wstring(k * 7 % 1000) + L"." + std::to_wstring(k % 10);
    if (kind == 4)
        return std::to_wstring(1990 + k % 30) + L"-" + std::to_wstring(1 + k % 12) + L"-" + std::to_wstring(1 + k % 28);
    std::wstring word;
    for (size_t n = k * 2654435761u % 1000003; word.size() < 8; n /= 7)
        word.push_back(static_cast<wchar_t>(L'a' + n % 26));
    return word;
}

std::vector<std::wstring> Shuffled(uint32_t kind)
{
    std::vector<std::wstring> titles;
    for (size_t k = 0; k < kChildren; ++k)
        titles.push_back(Title(kind, k));
    std::mt19937 random(7);
    std::shuffle(titles.begin(), titles.end(), random);
    return titles;
}

// A sheet whose central topic has the titled children, a controller with its caret on
// the central topic, and recording undo.
struct Desk {
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTopicUndoMaker::Scoped topicMaker{replay::kMaker};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvMarker* marker = nullptr;

    explicit Desk(const std::vector<std::wstring>& titles)
    {
        sheet._Init(nullptr);
        CPlvRootNerve* root = sheet._GetRootNerve();
        for (const std::wstring& title : titles) {
            CPlvNeuron* topic = root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr);
            CPlvList* list = topic->_GetMainTextList();
            if (list->_GetHeadPara() == nullptr)
                list->_Init(root->_GetRootNerveCtx(), topic->_GetMainSoma());
            list->_GetHeadPara()->_InsertText(0, static_cast<int64_t>(title.size()), title.c_str(), false);
            list->_UpdateParaInfo();
        }
        root->_UpdateLink();
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(root, root->_GetHeadNeuron(), 0);
        caret._SetCaretBeginList();
        marker->_GetRange()->_SetTopicPos(&caret, 1);
    }
    ~Desk()
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
};

CKwzParameterSet Options(uint32_t kind)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSORT_OPTIONS_SET), false);
    CKwzParameterArray array;
    set.CreateItemArray(PLVSORT_ITEM_KEYS, 1, array);
    array.SetUInt(0, KWZ_PARAM_UINT32, kind);
    set.SetUInt(PLVSORT_ITEM_RANGE, KWZ_PARAM_UINT32, 1);
    return set;
}

void BM_SortChildren(benchmark::State& state)
{
    const auto kind = static_cast<uint32_t>(state.range(0));
    const std::vector<std::wstring> titles = Shuffled(kind);
    const CKwzParameterSet options = Options(kind);
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<Desk>(titles);
        state.ResumeTiming();
        benchmark::DoNotOptimize(desk->marker->_GetSortManager()->SortTopics(options.GetInterface()));
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortChildren)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the keys read out beforehand, stable-sorted with the same method.
void BM_StableSortKeys(benchmark::State& state)
{
    const auto kind = static_cast<uint32_t>(state.range(0));
    const std::vector<std::wstring> titles = Shuffled(kind);
    const auto method = CCompareMethod::_New(kind, 0, 0);
    for (auto _ : state) {
        std::vector<CKeyObjectTopic> keys(titles.size());
        for (size_t k = 0; k < titles.size(); ++k)
            keys[k]._SetString(titles[k].c_str(), static_cast<uint32_t>(titles[k].size()));
        std::stable_sort(keys.begin(), keys.end(), [&](const CKeyObjectTopic& a, const CKeyObjectTopic& b) {
            return CompareKeys(&a, &b, method.get()) < 0;
        });
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_StableSortKeys)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
