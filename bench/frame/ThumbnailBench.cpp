// A camera folder in the media browser: 200 JPEGs of 4000 x 3000 and 200 PNGs of 2000 x
// 2000 pixels, made here once into a temporary folder. All their thumbnails through the
// browser's loader (a few decodes at a time off the user-interface thread, JPEG through
// its scaled decode, the others decoded and shrunk), against decoding the same files at
// full size one after another: the ratio of the two is the figure. The process's peak
// resident size is reported beside each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/app/BenchApplication.h"
#include "frame/views/BrowserThumbnailLoader.h"
#include "platform/image/CImageSource.h"

namespace {

constexpr int kPictures = 200;
constexpr int kThumbnailSide = 96;

// A smooth picture with some texture, as photographs have.
QImage Photograph(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int((uint32_t(x) * 2654435761u ^ uint32_t(y + seed) * 40503u) >> 28);
            row[x] = qRgb((x * 255 / width + noise) & 0xff, (y * 255 / height + seed) & 0xff,
                          ((x + y) * 127 / (width + height) + noise) & 0xff);
        }
    }
    return image;
}

// The folder's files, made once for the program; every picture is a copy of two
// encodings, each under its own name, so that no decode is answered from a cache.
const QStringList& Folder()
{
    static QTemporaryDir folder;
    static const QStringList paths = [] {
        QStringList made;
        const QString jpeg = folder.filePath(QStringLiteral("source.jpg"));
        const QString png = folder.filePath(QStringLiteral("source.png"));
        Photograph(4000, 3000, 1).save(jpeg, "JPEG", 85);
        Photograph(2000, 2000, 2).save(png, "PNG");
        for (int i = 0; i < kPictures; ++i)
            for (const QString& source : {jpeg, png}) {
                const QString copy = folder.filePath(QStringLiteral("%1-%2").arg(i).arg(source.section('/', -1)));
                QFile::copy(source, copy);
                made.append(copy);
            }
        return made;
    }();
    return paths;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_ThumbnailsThroughTheLoader(benchmark::State& state)
{
    BenchApplication();
    const QStringList& paths = Folder();
    for (auto _ : state) {
        BrowserThumbnailLoader loader(kThumbnailSide);
        int answered = 0;
        QEventLoop loop;
        const auto count = [&] {
            if (++answered == paths.size())
                loop.quit();
        };
        QObject::connect(&loader, &BrowserThumbnailLoader::thumbnailReady, &loop, count);
        QObject::connect(&loader, &BrowserThumbnailLoader::thumbnailFailed, &loop, count);
        for (const QString& path : paths)
            loader.request(path);
        loop.exec();
    }
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_ThumbnailsThroughTheLoader)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_FullSizeDecodesOneAfterAnother(benchmark::State& state)
{
    const QStringList& paths = Folder();
    for (auto _ : state)
        for (const QString& path : paths)
            benchmark::DoNotOptimize(CImageSource::CreateWithFile(path.toUtf8().constData()));
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_FullSizeDecodesOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
