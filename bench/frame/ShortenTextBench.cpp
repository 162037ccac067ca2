// Shortening a 10,000-character path into a 300-point link field: by bisection, against
// the loop that drops one character at a time, and against one measurement of the whole
// text (the least any answer costs).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/app/BenchApplication.h"
#include "frame/views/RVLinkText.h"
#include "frame/views/RVShortenText.h"

namespace {

constexpr double kFieldWidth = 300;
constexpr double kPointSize = 13;

QString LongPath()
{
    QString path;
    while (path.size() < 10000)
        path += QStringLiteral("/Folder of maps %1").arg(path.size());
    return path.left(10000);
}

double Width(const QString& text)
{
    return RVLinkText::width(text, kPointSize);
}

void BM_ShortenByBisection(benchmark::State& state)
{
    BenchApplication();
    const QString path = LongPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(RVShortenText(path, kFieldWidth, Width));
}
BENCHMARK(BM_ShortenByBisection);

void BM_ShortenOneCharacterAtATime(benchmark::State& state)
{
    BenchApplication();
    const QString path = LongPath();
    const QString ellipsis = QStringLiteral("...");
    for (auto _ : state) {
        // The field's loop first shows a text that fits whole.
        if (Width(path) <= kFieldWidth)
            continue;
        const double dots = Width(ellipsis);
        qsizetype length =
            std::clamp<qsizetype>(static_cast<qsizetype>((kFieldWidth - dots) / (dots / 3)), 0, path.size());
        QString shown;
        do {
            shown = path.left(length) + ellipsis;
            --length;
        } while (Width(shown) > kFieldWidth && length > 0);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_ShortenOneCharacterAtATime);

void BM_MeasureWholeText(benchmark::State& state)
{
    BenchApplication();
    const QString path = LongPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(Width(path));
}
BENCHMARK(BM_MeasureWholeText);

}  // namespace
