// The engine asking the host's clipboard for another program's 4,000 x 3,000 picture
// twice, as a paste does: the first call writes the picture's PNG file, the second
// answers the same file without writing. On the offscreen platform's clipboard.
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

#include "app/host/HostClipboard.h"

namespace {

QGuiApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_app";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    (void)offscreen;
    return application;
}

// Another program's copy of a picture.
void CopyElsewhere(const QImage& picture)
{
    auto* contents = new QMimeData;
    contents->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(contents);
}

void BM_PastePicture(benchmark::State& state)
{
    Application();
    QTemporaryDir folder;
    HostClipboard::start();
    HostClipboard::setTemporaryFolder(folder.path());
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (auto _ : state) {
        state.PauseTiming();
        picture.setPixel(0, 0, static_cast<uint>(state.iterations()));
        CopyElsewhere(picture);
        state.ResumeTiming();
        const wchar_t* text = nullptr;
        const wchar_t* first = nullptr;
        const wchar_t* second = nullptr;
        HostClipboard::getClipBoard(&text, &first);
        HostClipboard::getClipBoard(&text, &second);
        if (first == nullptr || second == nullptr)
            state.SkipWithError("no picture file");
    }
    HostClipboard::setTemporaryFolder(QString());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PastePicture)->Unit(benchmark::kMillisecond);

}  // namespace
