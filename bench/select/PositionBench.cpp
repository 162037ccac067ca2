// Positions at scale: adjusting 10,000 stored positions after one insertion (against a
// plain loop over 10,000 indices), forward and backward paragraph scans over a list of
// 10,000 paragraphs (against the paragraph walk of the books' scanner over the same
// list), and stepping a map position through 100,000 topics, wide and deep (against the
// books' scanner's topic walk).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/tree/CPlvNerveScan2.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/select/scan/CPlvNerveScan.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

constexpr int kPositions = 10000;
constexpr int kParagraphs = 10000;
constexpr int kTopics = 100000;

void BM_AdjustStoredPositions(benchmark::State& state)
{
    ParaShapeEnv env;
    auto list = MakeWordList(1);
    CKwzPara* para = list->_GetHeadPara();
    std::vector<CPlvListPos> stored;
    // Indices run from 0 to 10 over and over, so the stored positions lie before, at and after the
    // insertion point at 5.
    for (int k = 0; k < kPositions; ++k)
        stored.emplace_back(list.get(), para, static_cast<uint32_t>(k % 11));
    const CPlvListPos at(list.get(), para, 5);
    for (auto _ : state) {
        // Only the stored positions are adjusted; no text is inserted into the paragraph. The
        // vector is not reset between passes, so adjustments add up.
        for (CPlvListPos& pos : stored)
            pos._DoAdjusting(PLVTEXTADJUST_INSERTED, at, 1);
        benchmark::DoNotOptimize(stored.data());
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_AdjustStoredPositions);

// The reference: the same decision on plain indices.
void BM_AdjustIndicesReference(benchmark::State& state)
{
    std::vector<uint32_t> stored;
    for (int k = 0; k < kPositions; ++k)
        stored.push_back(static_cast<uint32_t>(k % 11));
    for (auto _ : state) {
        // Indices 0 to 5 stay and 6 to 10 move up by one, which is 4545 of the 10,000. A moved
        // index remains above 5, so each pass moves the same ones and the work per pass stays
        // constant.
        for (uint32_t& index : stored)
            if (index > 5)
                ++index;
        benchmark::DoNotOptimize(stored.data());
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_AdjustIndicesReference);

void BM_ParagraphScan(benchmark::State& state)
{
    ParaShapeEnv env;
    auto list = MakeWordList(kParagraphs);
    const bool backward = state.range(0) != 0;
    for (auto _ : state) {
        // A scan is used up by its walk, so each pass makes a new one, and the setup is part of
        // the time.
        CPlvNerveScan scan;
        scan._SetBackward(backward);
        // The start must match the direction: the last paragraph for a backward scan, the head for
        // a forward one. Starting at the wrong end would leave little or nothing to walk.
        scan._SetRangeFromList(list.get(), backward ? list->_GetLastPara() : list->_GetHeadPara(), 0, PLVSCANTO_LIST);
        scan._StartTextScan(0);
        int count = 0;
        while (scan._EnumPara() != nullptr)
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kParagraphs);
}
BENCHMARK(BM_ParagraphScan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ParagraphWalkReference(benchmark::State& state)
{
    ParaShapeEnv env;
    auto list = MakeWordList(kParagraphs);
    for (auto _ : state) {
        // Takes the list alone, with no direction or start, so this reference has no backward
        // variant and both scan figures are read against it.
        CPlvNerveScan2 scan(list.get());
        int count = 0;
        while (scan._EnumPara() != nullptr)
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kParagraphs);
}
BENCHMARK(BM_ParagraphWalkReference)->Unit(benchmark::kMicrosecond);

// A map of kTopics topics below the central one: all its children (wide) or a chain (deep).
struct Map {
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    // A plain pointer to a topic inserted into nerve, kept as the starting point for walks; use it
    // only while nerve lives.
    CPlvNeuron* head = nullptr;

    explicit Map(bool deep)
    {
        CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
        head = new CPlvNeuron;
        nerve->_InsertNeuron(ctx, nullptr, head, 0, nullptr);
        CPlvNeuron* base = head;
        for (int i = 0; i < kTopics; ++i) {
            auto* topic = new CPlvNeuron;
            nerve->_InsertNeuron(ctx, base, topic, 2, nullptr);
            // Moving base to the new topic makes the next one its child. Three topics a, b, c
            // become head > a > b > c when deep; when wide, base stays at the head and all three
            // are its children.
            if (deep)
                base = topic;
        }
    }
};

void BM_NextNeuron(benchmark::State& state)
{
    // Argument 0 builds the wide map and 1 the deep one, once and outside the timed loop. The
    // reference below uses the same arguments, so its results pair up with these.
    Map map(state.range(0) != 0);
    for (auto _ : state) {
        CPlvNervePos pos(map.nerve.get(), map.head, 0);
        int count = 0;
        // Moves pos itself and returns false when there is no further topic. The walk starts on
        // the central topic, so count holds the steps taken and leaves that topic out: 100,000
        // steps for 100,001 topics.
        while (PlvNervePosNextNeuron(pos, PLVNEURON_ORDER_PRE, PLVNERVEPOS_ORDER, true))
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_NextNeuron)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TopicWalkReference(benchmark::State& state)
{
    Map map(state.range(0) != 0);
    for (auto _ : state) {
        CPlvNerveScan2 scan(map.nerve.get());
        int count = 0;
        // This walk ends on a null topic instead of a false result, and a new scan is made for
        // each pass.
        while (scan._EnumNeuron() != nullptr)
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_TopicWalkReference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
