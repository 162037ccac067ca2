// What building the application's font list costs at start: every installed family,
// sorted as the file browser sorts and marked when it writes a CJK script; beside the
// platform's own listing of the same families with their writing systems, unsorted. The
// platform reads the installed fonts once per run, before either is timed.
#include <benchmark/benchmark.h>

#include <QFontDatabase>
#include <QStringList>

#include "app/core/Config.h"
#include "bench/app/BenchApplication.h"

namespace {

QList<QFontDatabase::WritingSystem> SystemsOf(const QString& family)
{
    return QFontDatabase::writingSystems(family);
}

void BM_FontList(benchmark::State& state)
{
    BenchApplication();
    const qsizetype families = QFontDatabase::families().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(Config::getFontLists(QFontDatabase::families(), SystemsOf));
    state.counters["families"] = static_cast<double>(families);
}
BENCHMARK(BM_FontList)->Unit(benchmark::kMicrosecond);

void BM_FontListPlatformOnly(benchmark::State& state)
{
    BenchApplication();
    const qsizetype families = QFontDatabase::families().size();
    for (auto _ : state) {
        int systems = 0;
        for (const QString& family : QFontDatabase::families())
            systems += static_cast<int>(SystemsOf(family).size());
        benchmark::DoNotOptimize(systems);
    }
    state.counters["families"] = static_cast<double>(families);
}
BENCHMARK(BM_FontListPlatformOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
