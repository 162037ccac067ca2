// Throughput of the serialisers over a memory stream: typed values through the
// archive, and record bodies built value by value and read back through the record
// block.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "storage/CKwzArchive.h"
#include "storage/CKwzDataBlock.h"
#include "storage/CKwzMemFile.h"

namespace {

void BM_ArchiveWriteInts(benchmark::State& state)
{
    for (auto _ : state) {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        CKwzArchive archive(&file, CKwzArchive::kDefaultBufferSize);
        for (int i = 0; i < 10000; ++i)
            archive << i;
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetBytesProcessed(state.iterations() * 10000 * 4);
}
BENCHMARK(BM_ArchiveWriteInts);

// One record whose body grows value by value to the given size.
void BM_RecordBodyByValues(benchmark::State& state)
{
    const auto values = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        CKwzDataBlock block;
        block.Attach(&file, CKwzDataBlock::kReadAheadSize);
        block.BeginRecord(1);
        for (int i = 0; i < values; ++i)
            block << i;
        block.EndRecord();
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetBytesProcessed(state.iterations() * values * 4);
}
BENCHMARK(BM_RecordBodyByValues)->Arg(1000)->Arg(100000);

void BM_RecordsReadBack(benchmark::State& state)
{
    CKwzMemFile out;
    out.Create(KWZ_ACCESS_WRITE);
    {
        CKwzDataBlock block;
        block.Attach(&out, CKwzDataBlock::kReadAheadSize);
        for (int i = 0; i < 10000; ++i) {
            block.BeginRecord(1 + i % 100);
            block << i << static_cast<long long>(i) << L'x';
            block.WriteString(L"record", -1);
            block.EndRecord();
        }
    }
    const auto length = static_cast<uint32_t>(out.GetLength());
    for (auto _ : state) {
        void* copy = std::malloc(length);
        std::memcpy(copy, out.GetData(), length);
        CKwzMemFile in(copy, length);
        CKwzDataBlock block;
        block.Attach(&in, CKwzDataBlock::kReadAheadSize);
        int value = 0;
        while (block.ReadRecord(0) != 0) {
            block >> value;
            block.EndRecord();
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * length);
}
BENCHMARK(BM_RecordsReadBack);

}  // namespace
