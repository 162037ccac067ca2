// What loading the theme chooser's descriptions costs: 200 descriptions in one folder,
// read through the engine and checked (template present, preview a picture), beside the
// engine's reads of the same files alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <string>

#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PortalManager.h"
#include "app/theme/RVThemeController.h"
#include "bench/app/BenchApplication.h"
#include "engine/shell/host/PlvFastCall.h"
#include "tests/app/support/AppWorld.h"

namespace {

// Both the number of files written and the number that a load must return before it is timed.
constexpr int kDescriptions = 200;

// A folder of descriptions that all name one template and one preview.
struct ThemeFolder {
    // The template and the preview are written beside the themes folder, not in it, so that folder
    // holds nothing but the 200 descriptions.
    ThemeFolder()
    {
        AppWorld::MakeBook(world.PathOf(QStringLiteral("Theme.qdm")), {QStringLiteral("Central")});
        QImage preview(410, 276, QImage::Format_RGB32);
        preview.fill(Qt::darkCyan);
        preview.save(world.PathOf(QStringLiteral("Theme.png")));
        QDir().mkpath(world.PathOf(QStringLiteral("themes")));
        for (int i = 0; i < kDescriptions; ++i) {
            // The first arg call fills both places of %1, and the second fills %2 and %3 together,
            // so a percent sign in the template's path is not expanded again. For i = 7 the id is
            // "7" and the keyword "Theme 7".
            const QString xml =
                QStringLiteral(
                    "<Theme id=\"%1\"><FilePath>%2</FilePath><PreviewPath>%3</PreviewPath>"
                    "<Keyword>Theme %1</Keyword></Theme>")
                    .arg(i)
                    .arg(world.PathOf(QStringLiteral("Theme.qdm")), world.PathOf(QStringLiteral("Theme.png")));
            // The text is written as raw UTF-16 in the machine's byte order with no byte order
            // mark, two bytes a unit: 100 units make 200 bytes. The pointer is into xml, so the
            // bytes must be copied while xml lives.
            const auto* units = reinterpret_cast<const uint8_t*>(xml.utf16());
            PlvWriteFile(world.folder / "themes" / ("theme" + std::to_string(i) + ".xml"),
                         std::vector<uint8_t>(units, units + xml.size() * 2));
        }
        folder = world.PathOf(QStringLiteral("themes"));
    }

    // Declared before the world, so it is created first and is there when the world starts.
    QApplication& application = BenchApplication();
    AppWorld world;
    QString folder;
};

void BM_ThemeChooserLoad(benchmark::State& state)
{
    ThemeFolder themes;
    // Loaded once before the timing. A description that was turned down would make the list
    // shorter and the timed work smaller, so anything but 200 stops the run. The first read of the
    // files also falls outside the figures.
    if (RVThemeController::loadThemeWithPath_(themes.folder).size() != kDescriptions) {
        state.SkipWithError("the descriptions did not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(RVThemeController::loadThemeWithPath_(themes.folder));
}
BENCHMARK(BM_ThemeChooserLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

// The reference: the engine's read and release of each description, nothing checked.
void BM_ThemeDescriptionReadsOnly(benchmark::State& state)
{
    ThemeFolder themes;
    // The folder is listed and the paths are converted before the loop, leaving just engine calls
    // in the timing. The strings must stay alive, as each record below points into one.
    std::vector<std::wstring> files;
    for (const QString& name : QDir(themes.folder).entryList({QStringLiteral("*.xml")}, QDir::Files))
        files.push_back(PlvEnginePath(themes.folder + QLatin1Char('/') + name));
    for (auto _ : state)
        for (const std::wstring& file : files) {
            // A fresh record for each file, with its result fields empty. The release takes the
            // same record that the read was given, so both must happen before it goes out of
            // scope.
            PLVTHEMEDESCRIPTION record{file.c_str(), 0, {nullptr, 0, 0}, {nullptr, 0, 0}, {nullptr, 0, 0}};
            benchmark::DoNotOptimize(PortalManager::onFastCall(PLVFAST_READ_THEME, 0, 0, &record));
            PortalManager::onFastCall(PLVFAST_RELEASE_THEME, 0, 0, &record);
        }
}
BENCHMARK(BM_ThemeDescriptionReadsOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
