// Opening a 100 MB text file without a mark for Unicode reading: the UTF-8 tests run
// over the file block by block, so the time grows with the size and the memory does not.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "bench/filters/FilterBenchWorld.h"
#include "filters/text/PlvTextFiles.h"

namespace {

constexpr size_t kBytes = size_t{100} << 20;

const std::wstring& BigFile()
{
    static const std::wstring path = [] {
        const std::wstring made = FilterBenchWorld::Get().Path("big-utf8.txt");
        std::string line = "plain words and caf\xC3\xA9 words, line after line of text\n";
        FILE* file = std::fopen(std::string(made.begin(), made.end()).c_str(), "wb");
        for (size_t written = 0; written < kBytes; written += line.size())
            std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
        return made;
    }();
    return path;
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_OpenUnmarkedFile(benchmark::State& state)
{
    const std::wstring& path = BigFile();
    const long before = PeakKilobytes();
    for (auto _ : state) {
        std::unique_ptr<CFileReadUni> reader = _OpenCFileUni(path.c_str(), 0);
        if (reader == nullptr || !reader->IsUnicode())
            state.SkipWithError("not opened as UTF-8");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
    // The peak the opens added, in kilobytes: the block buffer, not the file.
    state.counters["peak_growth_kb"] = static_cast<double>(PeakKilobytes() - before);
}

}  // namespace

BENCHMARK(BM_OpenUnmarkedFile)->Unit(benchmark::kMillisecond);
