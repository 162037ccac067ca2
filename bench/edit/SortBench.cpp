// The topic sort over 10,000 children of the central topic by text (kind 0), number
// (kind 2) and date (kind 4), each run on a freshly shuffled map, against a stable sort
// of the same keys already read out, with the same comparison; and the sort of every
// level of a 50,000-topic map by text against the stable sorts of its levels' keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/sort/CCompareMethod.h"
#include "engine/edit/sort/CKeyObject.h"
#include "engine/edit/sort/CSortHandler.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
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

// Titled topics below a topic: a title per topic, and the titles of its children.
struct Branch {
    std::wstring title;
    std::vector<Branch> children;
};

// The central topic's branches for the whole-map sort: 10 children with 70 children of
// 70 children each (49,710 topics), every level shuffled by text.
std::vector<Branch> WideMap()
{
    size_t k = 0;
    std::mt19937 random(7);
    const auto level = [&](size_t count) {
        std::vector<Branch> made;
        for (size_t n = 0; n < count; ++n)
            made.push_back({Title(0, k++), {}});
        std::shuffle(made.begin(), made.end(), random);
        return made;
    };
    std::vector<Branch> top = level(10);
    for (Branch& child : top) {
        child.children = level(70);
        for (Branch& grandchild : child.children)
            grandchild.children = level(70);
    }
    return top;
}

std::vector<Branch> Leaves(const std::vector<std::wstring>& titles)
{
    std::vector<Branch> leaves;
    for (const std::wstring& title : titles)
        leaves.push_back({title, {}});
    return leaves;
}

// A sheet whose central topic has the titled branches, a controller with its caret on
// the central topic, and recording undo.
struct Desk {
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTopicUndoMaker::Scoped topicMaker{replay::kMaker};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvMarker* marker = nullptr;

    explicit Desk(const std::vector<Branch>& branches)
    {
        sheet._Init(nullptr);
        CPlvRootNerve* root = sheet._GetRootNerve();
        std::vector<std::pair<CPlvNeuron*, const Branch*>> pending;
        for (const Branch& branch : branches)
            pending.emplace_back(root->_GetHeadNeuron(), &branch);
        for (size_t at = 0; at < pending.size(); ++at) {
            const auto [parent, branch] = pending[at];
            CPlvNeuron* topic = root->_InsertNewNeuron(parent, 2, nullptr);
            CPlvList* list = topic->_GetMainTextList();
            if (list->_GetHeadPara() == nullptr)
                list->_Init(root->_GetRootNerveCtx(), topic->_GetMainSoma());
            list->_GetHeadPara()->_InsertText(0, static_cast<int64_t>(branch->title.size()), branch->title.c_str(),
                                              false);
            list->_UpdateParaInfo();
            for (const Branch& child : branch->children)
                pending.emplace_back(topic, &child);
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

CKwzParameterSet Options(uint32_t kind, uint32_t range)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SORT), false);
    CKwzParameterArray array;
    set.CreateItemArray(PLVSORT_ITEM_KEYS, 1, array);
    array.SetUInt(0, KWZ_PARAM_UINT32, kind);
    set.SetUInt(PLVSORT_ITEM_RANGE, KWZ_PARAM_UINT32, range);
    return set;
}

// The sort the controller's sort manager runs on a fresh map of the branches.
void SortFreshMaps(benchmark::State& state, const std::vector<Branch>& branches, const CKwzParameterSet& options)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<Desk>(branches);
        state.ResumeTiming();
        benchmark::DoNotOptimize(desk->marker->_GetSortManager()->SortTopics(options.GetInterface()));
        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
}

// The reference: each list of titles read into keys, each key normalised once as a sort
// does, and stable-sorted with the same method.
void StableSortKeys(const std::vector<std::wstring>& titles, const CCompareMethod& method)
{
    std::vector<CKeyObjectTopic> keys(titles.size());
    for (size_t k = 0; k < titles.size(); ++k) {
        keys[k]._SetString(titles[k].c_str(), static_cast<uint32_t>(titles[k].size()));
        method._Normalize(keys[k]);
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const CKeyObjectTopic& a, const CKeyObjectTopic& b) {
        return CompareKeys(&a, &b, &method) < 0;
    });
    benchmark::DoNotOptimize(keys.data());
}

void BM_SortChildren(benchmark::State& state)
{
    const auto kind = static_cast<uint32_t>(state.range(0));
    SortFreshMaps(state, Leaves(Shuffled(kind)), Options(kind, 1));
}
BENCHMARK(BM_SortChildren)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StableSortKeys(benchmark::State& state)
{
    const auto kind = static_cast<uint32_t>(state.range(0));
    const std::vector<std::wstring> titles = Shuffled(kind);
    const auto method = CCompareMethod::_New(kind, 0, 0);
    for (auto _ : state)
        StableSortKeys(titles, *method);
}
BENCHMARK(BM_StableSortKeys)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// Range 0: every level of the whole map, by text.
void BM_SortWholeMap(benchmark::State& state)
{
    SortFreshMaps(state, WideMap(), Options(0, 0));
}
BENCHMARK(BM_SortWholeMap)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the stable sorts of the titles of every topic's children.
void BM_StableSortLevels(benchmark::State& state)
{
    std::vector<std::vector<std::wstring>> levels;
    std::vector<const std::vector<Branch>*> pending;
    const std::vector<Branch> map = WideMap();
    pending.push_back(&map);
    for (size_t at = 0; at < pending.size(); ++at) {
        std::vector<std::wstring>& titles = levels.emplace_back();
        for (const Branch& branch : *pending[at]) {
            titles.push_back(branch.title);
            if (!branch.children.empty())
                pending.push_back(&branch.children);
        }
    }
    const auto method = CCompareMethod::_New(0, 0, 0);
    for (auto _ : state) {
        for (const std::vector<std::wstring>& titles : levels)
            StableSortKeys(titles, *method);
    }
}
BENCHMARK(BM_StableSortLevels)->Unit(benchmark::kMillisecond);

}  // namespace
