// Writing and reading 1,000 saved queries of 20 markers and 5 review types each, as
// records 70/71 and as "m:powerQueryManager"; the reading of the same bytes by the
// record block alone and of the same text by the DOM alone are the references.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/styles/queries/CPlvPowerQueryManager.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Each benchmark fills its own manager through Queries() before its timed loop, so building the
// queries is not in the figures. The two manager reading benchmarks write that manager once, then
// load the result into an empty manager on every pass. The two references walk the same input
// without making queries, so the gap between a reading and its reference is the cost of turning
// stored data into queries.
constexpr int kQueries = 1000;

CPlvPowerQueryManager Queries()
{
    CPlvPowerQueryManager manager;
    for (int i = 0; i < kQueries; ++i) {
        CKwzParameterSet set(KwzCreateParameterSet(1), false);
        set.SetString(PLVPOWER_NAME, (L"Query " + std::to_wstring(i)).c_str());
        set.SetUInt(PLVPOWER_GROUPS, KWZ_PARAM_UINT32, 15);
        CKwzParameterArray markers;
        set.CreateItemArray(PLVPOWER_MARKERS, 20, markers);
        // The query number goes into the first GUID field and the marker number into the second,
        // so no GUID occurs twice: marker 7 of query 3 starts with 3, 7.
        for (int k = 0; k < 20; ++k)
            markers.SetGUID(k, _GUID{static_cast<uint32_t>(i), static_cast<uint16_t>(k), 3, {1, 2, 3, 4, 5, 6, 7, 8}});
        CKwzParameterArray types;
        set.CreateItemArray(PLVPOWER_REVIEW_TYPES, 5, types);
        // Unlike the markers, these five strings are the same in every query, "Review type 0" to
        // "Review type 4".
        for (int k = 0; k < 5; ++k)
            types.SetString(k, (L"Review type " + std::to_wstring(k)).c_str());
        manager.AddItem(set.GetInterface());
    }
    return manager;
}

// The same _SerializePLVX call writes here and reads in BM_QueriesXmlRead; the block it is given
// decides the direction. The text is returned as a string of its own because the document ends
// with this call.
std::string WrittenXml(CPlvPowerQueryManager& manager)
{
    XmlTestDoc out;
    manager._SerializePLVX(out.block);
    return out.Out();
}

void BM_QueriesRecordsWrite(benchmark::State& state)
{
    CPlvPowerQueryManager manager = Queries();
    for (auto _ : state) {
        const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { manager._Serialize(block); });
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_QueriesRecordsWrite)->Unit(benchmark::kMillisecond);

void BM_QueriesRecordsRead(benchmark::State& state)
{
    CPlvPowerQueryManager manager = Queries();
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { manager._Serialize(block); });
    for (auto _ : state) {
        // A new manager for each pass keeps queries from piling up over the passes; its
        // destruction is timed too.
        CPlvPowerQueryManager read;
        BlockReader reader(bytes);
        benchmark::DoNotOptimize(read._Serialize(*reader));
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_QueriesRecordsRead)->Unit(benchmark::kMillisecond);

// The reference: the same records taken and skipped by the block, nothing read.
void BM_RecordsSkippedOnly(benchmark::State& state)
{
    CPlvPowerQueryManager manager = Queries();
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { manager._Serialize(block); });
    for (auto _ : state) {
        BlockReader reader(bytes);
        int records = 0;
        // The walk stops when ReadRecord gives 0 or EndRecord fails, so only records both opened
        // and closed are counted.
        while (reader->ReadRecord(0) != 0 && reader->EndRecord())
            ++records;
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_RecordsSkippedOnly)->Unit(benchmark::kMillisecond);

void BM_QueriesXmlWrite(benchmark::State& state)
{
    CPlvPowerQueryManager manager = Queries();
    for (auto _ : state)
        benchmark::DoNotOptimize(WrittenXml(manager));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_QueriesXmlWrite)->Unit(benchmark::kMillisecond);

void BM_QueriesXmlRead(benchmark::State& state)
{
    CPlvPowerQueryManager manager = Queries();
    const std::string text = WrittenXml(manager);
    for (auto _ : state) {
        // Parsing sits inside the timed loop, so this figure includes the DOM work that
        // BM_XmlParseOnly measures alone.
        XmlTestDoc in(text.c_str());
        CPlvPowerQueryManager read;
        read._SerializePLVX(in.block);
        benchmark::DoNotOptimize(read.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_QueriesXmlRead)->Unit(benchmark::kMillisecond);

// The reference: the same text parsed into a DOM, nothing read from it.
void BM_XmlParseOnly(benchmark::State& state)
{
    CPlvPowerQueryManager manager = Queries();
    const std::string text = WrittenXml(manager);
    for (auto _ : state) {
        XmlTestDoc in(text.c_str());
        benchmark::DoNotOptimize(static_cast<IKWZXMLElement*>(in.root));
    }
    // Only bytes are reported, as no query is made; compare with the byte rate of
    // BM_QueriesXmlRead.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_XmlParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace
