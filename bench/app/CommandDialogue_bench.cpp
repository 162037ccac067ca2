// What a panel pays to read and apply a command's parameter set through the bridge on
// the real engine: the character format of the shown map's selection, its font name read
// and written, 1,000 times; beside the engine's own initialise and apply of the same set
// texts. The ratio is the bridge's conversion between the text form and the set.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "bench/app/BenchApplication.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/shell/host/StringMapHandler.h"
#include "foundation/CKwzStringW.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/app/support/AppWorld.h"

namespace {

constexpr uint32_t kCharFormat = 40549;
constexpr uint32_t kFontName = 0x4000;
constexpr int kExchanges = 1000;
const wchar_t* const kWrittenFont = L"DejaVu Sans";

// A new map shown in its window, its central topic selected.
struct DialogueWorld {
    DialogueWorld()
    {
        RVDocument* document = world.controller->newDocument();
        QCoreApplication::processEvents();
        RVSheetView* view = document != nullptr ? document->frameController()->activeSheetView() : nullptr;
        windowID = view != nullptr ? view->windowID() : 0;
    }

    // The set's text form with the written font name, as the bridge sends it.
    std::wstring WrittenText() const
    {
        CKwzParameterSet format;
        CKwzStringW text;
        if (PlvFailed(PortalManager::openAxonOnInitialize(kCharFormat, windowID, format)) || format.IsEmpty() ||
            !format.SetString(kFontName, kWrittenFont) || !PlvParameterSetToXMLString(format, text))
            return {};
        return std::wstring(static_cast<const wchar_t*>(text), static_cast<size_t>(text.GetLength()));
    }

    QApplication& application = BenchApplication();
    AppWorld world;
    uint64_t windowID = 0;
};

void BM_CommandDialogue(benchmark::State& state)
{
    const DialogueWorld world;
    if (world.windowID == 0) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kExchanges; ++i) {
            CKwzParameterSet format;
            if (PlvFailed(PortalManager::openAxonOnInitialize(kCharFormat, world.windowID, format)) ||
                format.IsEmpty()) {
                state.SkipWithError("the engine gave no set");
                return;
            }
            benchmark::DoNotOptimize(std::wstring(format.GetString(kFontName)));
            format.SetString(kFontName, kWrittenFont);
            if (PlvFailed(PortalManager::openAxonOnApply(kCharFormat, world.windowID, format))) {
                state.SkipWithError("the engine refused the set");
                return;
            }
        }
    state.SetItemsProcessed(state.iterations() * kExchanges);
}
BENCHMARK(BM_CommandDialogue)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference: the engine's initialise, its text read, and the apply of the text the
// bridge would send.
void BM_CommandDialogueEngineOnly(benchmark::State& state)
{
    const DialogueWorld world;
    const std::wstring written = world.WrittenText();
    if (written.empty()) {
        state.SkipWithError("no set");
        return;
    }
    const PLVTEXTRECORD sent{written.c_str(), static_cast<int64_t>(written.size())};
    for (auto _ : state)
        for (int i = 0; i < kExchanges; ++i) {
            PLVTEXTRECORD read{};
            uint32_t handle = 0;
            if (PlvFailed(PlvAxonPortalInitialize(kCharFormat, world.windowID, &read, &handle)) ||
                read.text == nullptr) {
                state.SkipWithError("the engine gave no set");
                return;
            }
            benchmark::DoNotOptimize(std::wstring(read.text, static_cast<size_t>(read.length)));
            PlvReleaseStringHandle(handle);
            if (PlvFailed(PlvAxonPortalApply(kCharFormat, world.windowID, &sent))) {
                state.SkipWithError("the engine refused the set");
                return;
            }
        }
    state.SetItemsProcessed(state.iterations() * kExchanges);
}
BENCHMARK(BM_CommandDialogueEngineOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
