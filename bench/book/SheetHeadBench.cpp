// The head of a large sheet: a catalogue of 200 groups of 100 signs and 1,000 saved
// queries, written and read as records 17 and 30 with the catalogue's and queries'
// records, and as "mapHead" with their elements; beside the catalogue's own round trip in
// each form, the reference the head adds its few fields and the queries to.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/book/support/BookBenchBlocks.h"
#include "engine/book/CPlvSheet.h"
#include "engine/styles/queries/CPlvPowerQueryManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Times write-and-read round trips over one sheet that is built on first use and shared by the
// benchmarks. Each pass makes an empty target and hands a helper two callbacks: one writes the
// shared source, the other reads the result into the target. The sheet and catalogue runs start
// from the same signs, so within one form the gap between their times is what the head costs
// beyond its catalogue.
constexpr uint32_t kGroups = 200;
constexpr uint32_t kSigns = 100;
constexpr uint32_t kQueries = 1000;

// A sheet outside a book with the catalogue and the queries.
struct LargeSheet {
    // _Init runs before the title, signs and queries are put in. The stride of kSigns keeps sign
    // GUIDs distinct across groups: sign 5 of group 1 starts with 0x10000 + 105, and the last sign
    // with 0x10000 + 19,999. Groups take 0x100 to 0x1C7, below that range.
    LargeSheet()
    {
        sheet._Init(nullptr);
        sheet._SetTitle(L"Large sheet", false);
        CPlvSignManager& signs = *sheet.GetSignManager();
        for (uint32_t g = 0; g < kGroups; ++g) {
            CPlvSignGroup group;
            group._Set(_GUID{0x100 + g, 0, 0, {}}, PLVSIGN_TYPE_ICON, (L"group " + std::to_wstring(g)).c_str());
            for (uint32_t s = 0; s < kSigns; ++s)
                group._InsertSignItem(_GUID{0x10000 + g * kSigns + s, 1, 2, {}},
                                      (L"keyword " + std::to_wstring(s)).c_str());
            signs._AddSignGroup(group);
        }
        for (uint32_t q = 0; q < kQueries; ++q) {
            CKwzParameterSet query(KwzCreateParameterSet(1), false);
            query.SetString(PLVPOWER_NAME, (L"query " + std::to_wstring(q)).c_str());
            sheet.GetPowerQueryManager()->AddItem(query.GetInterface());
        }
    }
    BaseComObject<CPlvSheet> sheet;
};

LargeSheet& Large()
{
    // Built at the first call and kept until the program ends. The benchmarks call this before
    // their loops, so filling the sheet stays out of the timing.
    static LargeSheet large;
    return large;
}

void BM_SheetHeadRecords(benchmark::State& state)
{
    CPlvSheet& sheet = Large().sheet;
    for (auto _ : state) {
        // A new target for each pass, so nothing read earlier is left in it. Creating it and
        // running _Init are part of the measured time.
        BaseComObject<CPlvSheet> read;
        read._Init(nullptr);
        BenchRecordRoundTrip([&](CPlvDataBlock& block) { sheet._Serialize(block, nullptr); },
                             [&](CPlvDataBlock& block) { benchmark::DoNotOptimize(read._Serialize(block, nullptr)); });
    }
    // 21,000 items a pass: 200 * 100 signs plus 1,000 queries.
    state.SetItemsProcessed(state.iterations() * (kGroups * kSigns + kQueries));
}
BENCHMARK(BM_SheetHeadRecords)->Unit(benchmark::kMillisecond);

void BM_CatalogueRecordsReference(benchmark::State& state)
{
    CPlvSignManager& signs = *Large().sheet.GetSignManager();
    for (auto _ : state) {
        CPlvSignManager read;
        BenchRecordRoundTrip([&](CPlvDataBlock& block) { signs._Serialize(block, nullptr); },
                             [&](CPlvDataBlock& block) { read._Serialize(block, nullptr); });
        benchmark::DoNotOptimize(read._GetCount());
    }
    // Counts the 20,000 signs without the queries, so compare times per pass with the sheet run,
    // not items per second.
    state.SetItemsProcessed(state.iterations() * kGroups * kSigns);
}
BENCHMARK(BM_CatalogueRecordsReference)->Unit(benchmark::kMillisecond);

void BM_SheetHeadElements(benchmark::State& state)
{
    CPlvSheet& sheet = Large().sheet;
    for (auto _ : state) {
        BaseComObject<CPlvSheet> read;
        read._Init(nullptr);
        BenchElementRoundTrip([&](CPlvXMLBlock& block) { sheet._SerializeMapHeadPLVX(block); },
                              [&](CPlvXMLBlock& block) { read._SerializeMapHeadPLVX(block); });
        benchmark::DoNotOptimize(read.GetPowerQueryManager()->GetCount());
    }
    state.SetItemsProcessed(state.iterations() * (kGroups * kSigns + kQueries));
}
BENCHMARK(BM_SheetHeadElements)->Unit(benchmark::kMillisecond);

void BM_CatalogueElementsReference(benchmark::State& state)
{
    CPlvSignManager& signs = *Large().sheet.GetSignManager();
    for (auto _ : state) {
        CPlvSignManager read;
        read._ResetDefault();
        BenchElementRoundTrip([&](CPlvXMLBlock& block) { signs._SerializePLVX(block); },
                              [&](CPlvXMLBlock& block) { read._SerializePLVX(block); });
        benchmark::DoNotOptimize(read._GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kSigns);
}
BENCHMARK(BM_CatalogueElementsReference)->Unit(benchmark::kMillisecond);

}  // namespace
