// Throughput of the serialisers over a memory stream: typed values through the
// archive, record bodies built value by value, many records filling a growing stream,
// and records read back through the record block.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "storage/archive/CKwzArchive.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/CKwzMemFile.h"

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

// Records of 256-byte bodies (64 values) written until the stream holds the given number of KiB:
// the cost per byte must not grow with the stream.
void BM_RecordsIntoGrowingStream(benchmark::State& state)
{
    const int64_t total = state.range(0) * 1024;
    for (auto _ : state) {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        CKwzDataBlock block;
        block.Attach(&file, CKwzDataBlock::kReadAheadSize);
        while (file.GetLength() < total) {
            block.BeginRecord(1);
            for (int i = 0; i < 64; ++i)
                block << i;
            block.EndRecord();
        }
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_RecordsIntoGrowingStream)->Arg(256)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);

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
