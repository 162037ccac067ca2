// Printing a generated book on the real engine. A PDF export of 10 sheets of 2,000 topics,
// each sheet on one page, against the engine's own PDF output of the same sheets; 10 A4
// pages at 300 dpi rendered in bands onto a PDF writer, against one bitmap render of each
// whole page; and pagination of 20 sheets repeated 20 times on the map sizes kept for the
// run, against asking the engine for them each time.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "bench/app/BenchApplication.h"
#include "bench/app/FrameWorld.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvMapOutputCalls.h"
#include "frame/RVSheetView.h"
#include "frame/panels/print/RVPrintCanvas.h"
#include "frame/panels/print/RVPrintOperation.h"
#include "platform/graphics/CBitmapContext.h"
#include "tests/app/support/AppWorld.h"

namespace {

constexpr int kPrintedSheets = 10;
constexpr int kPaginatedSheets = 20;
constexpr int kTopicsPerSheet = 2000;
constexpr int kBranches = 40;
constexpr int kDpi = 300;
constexpr int kRepeats = 20;
// The pixel limits of the engine's own PDF output, as its tests use them.
constexpr int32_t kEngineLimit = 4096;
// A4 in points.
const QSizeF kA4(595.276, 841.89);

// Each benchmark makes its own world and closes it at its end, as the other benchmarks of
// this program do: a world kept for the whole run would hold its windows' ids while a
// later benchmark's world numbers its windows from the start again, and the engine would
// then find this world's views under the later world's ids.
struct PrintWorld {
    explicit PrintWorld(int sheets) : document(Book(QStringLiteral("book.qdm"), sheets)) {}

    RVDocument* Book(const QString& name, int sheets)
    {
        QStringList titles;
        for (int i = 1; i <= sheets; ++i)
            titles.append(QStringLiteral("Sheet %1").arg(i));
        const QString path = world.PathOf(name);
        QString error;
        RVDocument* opened =
            AppWorld::MakeBook(path, titles) ? world.controller->openDocumentURL(path, error) : nullptr;
        if (opened == nullptr)
            return nullptr;
        for (const std::shared_ptr<RVSheet>& sheet : opened->sheets())
            // 40 main topics of 49 subtopics each, with the central topic 2,000 topics.
            if (!FrameWorld::GrowTopics(sheet->sheetView()->windowID(), kBranches, kTopicsPerSheet / kBranches - 1))
                return nullptr;
        // The engine lays a grown map out when its size is first asked; done here, so
        // that no benchmark's first run pays for it and both sides of a pair time the
        // same work.
        RVPrintCanvas warm(opened, EverySheet(opened));
        return Paginated(warm, sheets) ? opened : nullptr;
    }

    // Every sheet paginated onto one page, each with a map of some size.
    static bool Paginated(RVPrintCanvas& canvas, int sheets)
    {
        if (canvas.knowsPageRange(kA4) != sheets)
            return false;
        const auto& infos = canvas.contentInfoList();
        return std::none_of(infos.begin(), infos.end(),
                            [](const RVPrintCanvasInfo& info) { return info.bounds.isEmpty(); });
    }

    static RVPrintCanvas::SettingsSource EverySheet(RVDocument* document)
    {
        return [document] { return RVPrintSettings::pdfExport(document->activeSheet()); };
    }

    QApplication& application = BenchApplication();
    AppWorld world;
    RVDocument* document;
};

void BM_PrintPdfExport(benchmark::State& state)
{
    const PrintWorld printing(kPrintedSheets);
    RVDocument* document = printing.document;
    if (document == nullptr) {
        state.SkipWithError("the book cannot be made");
        return;
    }
    const QString path = printing.world.PathOf(QStringLiteral("export.pdf"));
    RVPrintCanvas canvas(document, PrintWorld::EverySheet(document));
    for (auto _ : state)
        if (!RVPrintOperation(canvas).writePDF(path, kA4))
            state.SkipWithError("the export failed");
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_PrintPdfExport)->Unit(benchmark::kMillisecond);

void BM_EnginePdfOfEachSheet(benchmark::State& state)
{
    const PrintWorld printing(kPrintedSheets);
    RVDocument* document = printing.document;
    if (document == nullptr) {
        state.SkipWithError("the book cannot be made");
        return;
    }
    const std::wstring path = printing.world.PathOf(QStringLiteral("engine.pdf")).toStdWString();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::shared_ptr<RVSheet>& sheet : document->sheets()) {
            const auto window = static_cast<int32_t>(sheet->sheetView()->windowID());
            if (PlvApiWriteMapDocument(PlvGetEngineInline(), window, path.c_str(), kEngineLimit, kEngineLimit) !=
                KWZ_S_OK)
                state.SkipWithError("the engine wrote no PDF");
            bytes += QFileInfo(QString::fromStdWString(path)).size();
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EnginePdfOfEachSheet)->Unit(benchmark::kMillisecond);

void BM_PrintBandsA4At300Dpi(benchmark::State& state)
{
    const PrintWorld printing(kPrintedSheets);
    RVDocument* document = printing.document;
    if (document == nullptr) {
        state.SkipWithError("the book cannot be made");
        return;
    }
    RVPrintCanvas canvas(document, PrintWorld::EverySheet(document));
    for (auto _ : state) {
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter writer(&sink);
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        if (!RVPrintOperation(canvas).printToDevice(writer))
            state.SkipWithError("the pages failed");
    }
    state.counters["pages"] = kPrintedSheets;
    state.counters["band_bytes"] = static_cast<double>(kA4.width() * kDpi / 72 * RVPrintOperation::kBandRows * 4);
    state.SetItemsProcessed(state.iterations() * kPrintedSheets);
}
BENCHMARK(BM_PrintBandsA4At300Dpi)->Unit(benchmark::kMillisecond);

// The reference: each page's map painted once into one bitmap of the whole page.
void BM_WholePageBitmapsA4At300Dpi(benchmark::State& state)
{
    const PrintWorld printing(kPrintedSheets);
    RVDocument* document = printing.document;
    if (document == nullptr) {
        state.SkipWithError("the book cannot be made");
        return;
    }
    const int width = static_cast<int>(kA4.width() * kDpi / 72);
    const int height = static_cast<int>(kA4.height() * kDpi / 72);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (auto _ : state)
        for (const std::shared_ptr<RVSheet>& sheet : document->sheets()) {
            std::unique_ptr<CBitmapContext> bitmap =
                CBitmapContext::CreateWithData(pixels.data(), width, height, width * 4);
            const auto window = static_cast<int32_t>(sheet->sheetView()->windowID());
            if (bitmap == nullptr || PlvApiPaintMapToContext(PlvGetEngineInline(), window, bitmap.get()) != KWZ_S_OK)
                state.SkipWithError("the page failed");
        }
    state.counters["bitmap_bytes"] = static_cast<double>(pixels.size());
    state.SetItemsProcessed(state.iterations() * kPrintedSheets);
}
BENCHMARK(BM_WholePageBitmapsA4At300Dpi)->Unit(benchmark::kMillisecond);

void BM_PaginateKeptMapSizes(benchmark::State& state)
{
    const PrintWorld printing(kPaginatedSheets);
    RVDocument* document = printing.document;
    if (document == nullptr) {
        state.SkipWithError("the book cannot be made");
        return;
    }
    for (auto _ : state) {
        RVPrintCanvas canvas(document, PrintWorld::EverySheet(document));
        for (int i = 0; i < kRepeats; ++i)
            if (!PrintWorld::Paginated(canvas, kPaginatedSheets))
                state.SkipWithError("a pagination failed");
    }
    state.SetItemsProcessed(state.iterations() * kRepeats);
}
BENCHMARK(BM_PaginateKeptMapSizes)->Unit(benchmark::kMillisecond);

// The reference: a new canvas for each pagination asks the engine for every map size.
void BM_PaginateAskingMapSizes(benchmark::State& state)
{
    const PrintWorld printing(kPaginatedSheets);
    RVDocument* document = printing.document;
    if (document == nullptr) {
        state.SkipWithError("the book cannot be made");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kRepeats; ++i) {
            RVPrintCanvas canvas(document, PrintWorld::EverySheet(document));
            if (!PrintWorld::Paginated(canvas, kPaginatedSheets))
                state.SkipWithError("a pagination failed");
        }
    state.SetItemsProcessed(state.iterations() * kRepeats);
}
BENCHMARK(BM_PaginateAskingMapSizes)->Unit(benchmark::kMillisecond);

}  // namespace
