// Picture exports over the real engine, each beside the engine's share in the same run:
// a 20,000-topic map exported as PNG at the 4,096-pixel limit through the export action
// beside the engine writing its own picture file of the sheet alone; ten sheets written
// as one TIFF beside one sheet written alone, with the largest picture the export holds
// at once and the file's size as counters.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <string>

#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "bench/app/FrameWorld.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVTabviewItem.h"
#include "frame/window/RVExportActions.h"
#include "frame/window/RVSheetTabs.h"

namespace {

constexpr int kSheets = 10;

void BM_ExportPicture(benchmark::State& state)
{
    FrameWorld world;
    if (world.document == nullptr) {
        state.SkipWithError("no map window");
        return;
    }
    const QString target = world.world.PathOf(QStringLiteral("export.png"));
    for (auto _ : state) {
        world.world.dialogs.paths = {target};
        if (!RVExportActions::exportImage(*world.document, 1)) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(QFileInfo(target).size());
}
BENCHMARK(BM_ExportPicture)->Unit(benchmark::kMillisecond);

void BM_ExportPicture_EngineFileAlone(benchmark::State& state)
{
    FrameWorld world;
    if (world.view == nullptr) {
        state.SkipWithError("no map window");
        return;
    }
    const std::wstring target = world.world.PathOf(QStringLiteral("engine.png")).toStdWString();
    PLVEXPORTSIZE size{RVExportActions::kMaxPictureSide, RVExportActions::kMaxPictureSide};
    PLVPATH path{target.c_str(), static_cast<int64_t>(target.size())};
    for (auto _ : state)
        benchmark::DoNotOptimize(PortalManager::onFastCall(PLVFAST_EXPORT_PICTURE, world.view->windowID(),
                                                           reinterpret_cast<uint64_t>(&size), &path));
}
BENCHMARK(BM_ExportPicture_EngineFileAlone)->Unit(benchmark::kMillisecond);

// A new map of the given number of sheets in its window.
RVDocument* SheetsDocument(AppWorld& world, int sheets)
{
    RVDocument* document = world.controller->newDocument();
    for (int i = 1; document != nullptr && i < sheets; ++i)
        if (!document->frameController()->sheetTabs().onAddNewMap())
            return nullptr;
    FrameWorld::SettleEvents();
    return document;
}

void ExportTiff(benchmark::State& state, int sheets)
{
    QApplication& application = BenchApplication();
    benchmark::DoNotOptimize(&application);
    AppWorld world;
    RVDocument* document = SheetsDocument(world, sheets);
    if (document == nullptr) {
        state.SkipWithError("no map window");
        return;
    }
    const QString target = world.PathOf(QStringLiteral("sheets.tiff"));
    for (auto _ : state) {
        world.dialogs.paths = {target};
        if (!RVExportActions::exportImage(*document, 5)) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    int64_t largest = 0;
    for (const auto& item : document->frameController()->tabItems())
        if (const auto picture = RVExportActions::sheetPicture(*item->sheetView()))
            largest = std::max<int64_t>(largest, picture->sizeInBytes());
    state.counters["held_picture_bytes"] = static_cast<double>(largest);
    state.counters["file_bytes"] = static_cast<double>(QFileInfo(target).size());
}

void BM_ExportTiff(benchmark::State& state)
{
    ExportTiff(state, kSheets);
}
BENCHMARK(BM_ExportTiff)->Unit(benchmark::kMillisecond);

void BM_ExportTiff_OneSheet(benchmark::State& state)
{
    ExportTiff(state, 1);
}
BENCHMARK(BM_ExportTiff_OneSheet)->Unit(benchmark::kMillisecond);

}  // namespace
