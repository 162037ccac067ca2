// Going to a linked topic on a map of 10,000 topics (100 branches of 100), the topic
// the last of the walk: the link is read, the sheet found and activated, the topic
// looked up by its GUID and selected; against a plain walk of the same topic tree
// comparing each topic's GUID.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/shell/BranchMap.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/host/PlvHostTexts.h"
#include "engine/shell/services/PlvSelectionServices.h"
#include "tests/engine/shell/support/WindowSheets.h"

namespace {

constexpr int kBranches = 100;

// The one sheet of the engine, known by its GUID, edited by the test's controller.
class LinkedSheet : public ViewSheet {
public:
    _GUID GetSheetUUID() override { return _GUID{0x52, 0, 0, {}}; }
    IPlvMarker* GetActiveMarker() override { return marker; }
    IPlvMarker* marker = nullptr;
};

class SelectingRange : public TestRange {
public:
    bool _SelectNeuron(bool, CPlvNeuron* topic) override { return (selected = topic) != nullptr; }
    CPlvNeuron* selected = nullptr;
};

struct LinkedMap {
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    CPlvNeuron* last = nullptr;
    SelectingRange range;
    TestMarker marker;
    LinkedSheet sheet;
    SheetList sheets;
    TestEngine engine;

    LinkedMap()
    {
        last = GrowBranchMap(*nerve, kBranches, kBranches - 1);
        marker.root = nerve.get();
        marker.range = &range;
        sheet.marker = &marker;
        sheets.sheets.push_back(&sheet);
        engine.sheetContainer = &sheets;
        g_pPlvEngine = &engine;
    }
    ~LinkedMap() { g_pPlvEngine = nullptr; }
    LinkedMap(const LinkedMap&) = delete;
    LinkedMap& operator=(const LinkedMap&) = delete;
};

void BM_GoToTopic(benchmark::State& state)
{
    LinkedMap map;
    const std::wstring link =
        PlvHostTextFromGUID(map.sheet.GetSheetUUID()) + L"|" + PlvHostTextFromGUID(map.last->_GetInstUUID());
    for (auto _ : state)
        benchmark::DoNotOptimize(PlvGoToTopic(link.c_str()));
    if (map.range.selected != map.last)
        state.SkipWithError("the topic was not selected");
}
BENCHMARK(BM_GoToTopic)->Unit(benchmark::kMicrosecond);

// The reference: the topic tree walked in order, each topic's GUID compared.
void BM_WalkTopicsForGUID(benchmark::State& state)
{
    LinkedMap map;
    const _GUID wanted = map.last->_GetInstUUID();
    auto& tree = map.nerve->_GetTree();
    for (auto _ : state) {
        CPlvNeuron* found = nullptr;
        const auto end = tree.pre_order_end();
        for (auto it = tree.pre_order_begin(); it != end; ++it)
            if (*it != nullptr && (*it)->_GetInstUUID() == wanted) {
                found = *it;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_WalkTopicsForGUID)->Unit(benchmark::kMicrosecond);

}  // namespace
