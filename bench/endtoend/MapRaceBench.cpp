// The map race: a book of 2,000 or 20,000 topics from the default template, generated and
// saved once, then opened, laid out whole, painted whole into a bitmap and saved again
// through the engine's flat entry points, each step timed on its own. Compare a step's
// 20,000-topic time with its 2,000-topic one: the ratio tells how the step grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/endtoend/RaceBook.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvMapOutputCalls.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/view/IPlvMapView.h"
#include "platform/graphics/CBitmapContext.h"
#include "tests/engine/endtoend/support/EngineHost.h"

namespace {

constexpr int32_t kWindow = 7;
constexpr int kPaintSide = 2048;

CPlvRootNerve* MapOfWindow()
{
    IPlvMapView* view = PlvFindViewByWindowID(kWindow);
    IPlvMarkerCore* marker = view != nullptr ? view->_GetMarker() : nullptr;
    return marker != nullptr ? marker->_GetRootNerve() : nullptr;
}

// The saved book of the size (empty topics, laid out), made on first use.
const std::wstring& SavedBook(int topics)
{
    return SavedRaceBook("race", topics, kWindow, true, [](CPlvRootNerve& map, CPlvNeuron* parent) {
        return map._InsertNewNeuron(parent, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
    });
}

// The saved book of the size opened in the window; closed again when the step ends.
class OpenedBook {
public:
    explicit OpenedBook(int topics)
    {
        m_opened = PlvOpenBook(SavedBook(topics).c_str(), &m_book, nullptr, false) == KWZ_S_OK &&
                   ShowInWindow(m_book, kWindow);
    }
    ~OpenedBook() { PlvCloseBook(m_book); }
    OpenedBook(const OpenedBook&) = delete;
    OpenedBook& operator=(const OpenedBook&) = delete;

    bool Opened() const { return m_opened; }
    uint32_t Book() const { return m_book; }

private:
    uint32_t m_book = 0;
    bool m_opened = false;
};

void BM_MapRaceOpen(benchmark::State& state)
{
    const std::wstring& path = SavedBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        uint32_t book = 0;
        if (PlvOpenBook(path.c_str(), &book, nullptr, false) != KWZ_S_OK) {
            state.SkipWithError("the book does not open");
            break;
        }
        state.PauseTiming();
        PlvCloseBook(book);
        state.ResumeTiming();
    }
}

void BM_MapRaceLayout(benchmark::State& state)
{
    OpenedBook opened(static_cast<int>(state.range(0)));
    CPlvRootNerve* map = MapOfWindow();
    if (!opened.Opened() || map == nullptr) {
        state.SkipWithError("the book does not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        map->_SetInvalidMap(PLVNERVE_UPDATE_INVALID);
        state.ResumeTiming();
        benchmark::DoNotOptimize(PlvDoMappingTo(map, nullptr, nullptr, false));
    }
}

void BM_MapRacePaint(benchmark::State& state)
{
    OpenedBook opened(static_cast<int>(state.range(0)));
    std::unique_ptr<CBitmapContext> bitmap = CBitmapContext::Create(kPaintSide, kPaintSide);
    if (!opened.Opened() || MapOfWindow() == nullptr || bitmap == nullptr) {
        state.SkipWithError("the book does not open");
        return;
    }
    PlvDoMappingTo(MapOfWindow(), nullptr, nullptr, false);
    for (auto _ : state) {
        if (PlvApiPaintMapToContext(PlvGetEngineInline(), kWindow, bitmap.get()) != KWZ_S_OK) {
            state.SkipWithError("the map does not paint");
            break;
        }
    }
}

void BM_MapRaceSave(benchmark::State& state)
{
    OpenedBook opened(static_cast<int>(state.range(0)));
    if (!opened.Opened()) {
        state.SkipWithError("the book does not open");
        return;
    }
    const std::wstring path = RaceHost().Path("again.qdm");
    PRESULT saved = KWZ_S_OK;
    for (auto _ : state) {
        saved = PlvSaveBook(opened.Book(), path.c_str(), true, nullptr);
        if (KwzFailed(saved)) {
            state.SkipWithError("the book does not save");
            break;
        }
    }
    // A save that could not draw its thumbnail does less work: shown beside the time.
    state.counters["thumbnail"] = saved == KWZ_S_OK ? 1 : 0;
}

BENCHMARK(BM_MapRaceOpen)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapRaceLayout)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapRacePaint)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapRaceSave)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
