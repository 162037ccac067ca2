// What a map of many sheets costs its window: a 20-sheet book opened to its settled tab
// bar, then the 8 sheets of another file inserted after its fifth tab through the tab
// menu; beside the engine's own open of the same book and its import of the same file.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <QTabBar>
#include <string>

#include "app/document/RVDocument.h"
#include "bench/app/BenchApplication.h"
#include "bench/app/FrameWorld.h"
#include "engine/shell/services/PlvBookServiceEntries.h"
#include "engine/shell/services/PlvBookServices.h"
#include "frame/RVFrameController.h"
#include "frame/window/RVSheetTabs.h"
#include "tests/app/support/AppWorld.h"

namespace {

// The two sizes add up to 28, the number of sheets that both benchmarks expect at the end of a
// round.
constexpr int kBookSheets = 20;
constexpr int kInsertedSheets = 8;
// Counted from zero, so 4 is the fifth tab.
constexpr int kAfterTab = 4;

// Numbers from 1, so the stem "Sheet" with a count of 20 gives "Sheet 1" to "Sheet 20". A count of
// 0 gives an empty list.
QStringList Titles(const QString& stem, int count)
{
    QStringList titles;
    for (int i = 1; i <= count; ++i)
        titles.append(QStringLiteral("%1 %2").arg(stem).arg(i));
    return titles;
}

// The application started, with the big book and the file of further sheets saved.
struct BookWorld {
    // The members are initialised before this body runs, so both paths are ready here. The second
    // book is not attempted when the first fails, and made is true just when both were written.
    BookWorld()
    {
        made = AppWorld::MakeBook(book, Titles(QStringLiteral("Sheet"), kBookSheets)) &&
               AppWorld::MakeBook(more, Titles(QStringLiteral("Inserted"), kInsertedSheets));
    }

    // The order of these members matters: the application must exist before the world, and the
    // world before the two paths, whose initialisers call its PathOf.
    QApplication& application = BenchApplication();
    AppWorld world;
    const QString book = world.PathOf(QStringLiteral("big.qdm"));
    const QString more = world.PathOf(QStringLiteral("more.qdm"));
    bool made = false;
};

void BM_TabsOfBigBook(benchmark::State& state)
{
    BookWorld world;
    if (!world.made) {
        state.SkipWithError("the engine did not make the books");
        return;
    }
    for (auto _ : state) {
        QString error;
        RVDocument* document = world.world.controller->openDocumentURL(world.book, error);
        FrameWorld::SettleEvents();
        RVFrameController* frame = document != nullptr ? document->frameController() : nullptr;
        if (frame == nullptr || frame->tabBar()->count() != kBookSheets) {
            state.SkipWithError("the book did not open to its tabs");
            return;
        }
        // The menu command below is passed a tab index but no file, so the path has to be in place
        // before it runs.
        world.world.dialogs.paths = {world.more};
        frame->sheetTabs().onTabbarMenuAxon(RVSheetTabs::kInsertSheetsOfFile, kAfterTab);
        FrameWorld::SettleEvents();
        // Read while the document is still open. The check itself waits until after the close, so
        // a failed round leaves no book behind.
        const int tabs = frame->tabBar()->count();
        state.PauseTiming();
        document->close();
        // Settled inside the pause, so that events left over from the close are not charged to the
        // next round's open.
        FrameWorld::SettleEvents();
        state.ResumeTiming();
        if (tabs != kBookSheets + kInsertedSheets) {
            state.SkipWithError("the sheets were not inserted");
            return;
        }
    }
}
BENCHMARK(BM_TabsOfBigBook)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TabsOfBigBookEngineOnly(benchmark::State& state)
{
    const BookWorld world;
    if (!world.made) {
        state.SkipWithError("the engine did not make the books");
        return;
    }
    const std::wstring path = world.book.toStdWString();
    const std::wstring more = world.more.toStdWString();
    // The record borrows the buffer of path, which must outlive the loop. The length is in
    // characters, not bytes.
    const PLVTEXTRECORD record{path.c_str(), static_cast<int64_t>(path.size())};
    for (auto _ : state) {
        uint32_t book = 0;
        const bool opened = PlvNotifyOpenBook(&record, &book, L"QDM", false) == 0;
        // Skipped when the open failed, as there is then no book to import into. The call takes no
        // tab position, so this round compares the total of sheets, not their order.
        const bool imported = opened && PlvImportIntoBook(more.c_str(), book) == 0;
        uint32_t sheets = 0;
        PlvNotifySheetCount(book, &sheets);
        state.PauseTiming();
        // Closed before the check below, so a book whose import failed is released as well.
        if (opened)
            PlvNotifyCloseBook(book);
        state.ResumeTiming();
        if (!imported || sheets != kBookSheets + kInsertedSheets) {
            state.SkipWithError("the engine did not open and import the books");
            return;
        }
    }
}
BENCHMARK(BM_TabsOfBigBookEngineOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
