// The map race: a book of 2,000 or 20,000 topics from the default template, generated and
// saved once, then opened, laid out whole, painted whole into a bitmap and saved again
// through the engine's flat entry points, each step timed on its own. Compare a step's
// 20,000-topic time with its 2,000-topic one: the ratio tells how the step grows.
//
// Beside them, the whole map of titled topics (one to six words) painted into one bitmap
// at a scale, as a picture of the map is: at 10 % its text is too small to read, at 15 %
// it is a few pixels high. The reference is the same paint of the same laid-out map with
// every title blanked in place, so that only the frames, lines and marks are drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/endtoend/RaceBook.h"
#include "bench/endtoend/RaceTitles.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvMapOutputCalls.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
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

// The saved book of the size with titled topics (laid out), made on first use.
const std::wstring& TitledBook(int topics)
{
    RaceTitles titles;
    return SavedRaceBook("titled", topics, kWindow, true, [&titles](CPlvRootNerve& map, CPlvNeuron* parent) {
        CPlvNeuron* topic = map._InsertNewNeuron(parent, PLV_INSERTTOPIC_LAST_CHILD, nullptr);
        topic->_GetMainSoma()->_GetFirstList(0)->_GetHeadPara()->_InsertText(0, -1, titles.Title().c_str(), false);
        return topic;
    });
}

// The saved book (the race's of the size by default) opened in the window; closed again
// when the step ends.
class OpenedBook {
public:
    explicit OpenedBook(int topics) : OpenedBook(SavedBook(topics)) {}
    explicit OpenedBook(const std::wstring& path)
    {
        m_opened = PlvOpenBook(path.c_str(), &m_book, nullptr, false) == KWZ_S_OK && ShowInWindow(m_book, kWindow);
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

// Every topic's title made of blanks, each character in place: the layout stays as it
// was, and nothing of the text is drawn.
void BlankTitles(CPlvRootNerve& map)
{
    for (CPlvNeuron* topic = map._GetHeadNeuron(); topic != nullptr; topic = map._GetNextNeuron(topic, 0, true)) {
        CPlvList* list = topic->_GetMainSoma()->_GetFirstList(0);
        CKwzPara* para = list->_GetHeadPara();
        // The paragraphs form a ring: the count ends the walk.
        for (uint32_t n = list->_GetParaCount(); n > 0 && para != nullptr; --n, para = para->_GetNext())
            para->_FillTextBuf(0, -1, uint32_t{' '});
    }
}

// Arguments: topics, scale in percent, text drawn (1) or blanked (0).
void BM_MapRacePaintWhole(benchmark::State& state)
{
    OpenedBook opened(TitledBook(static_cast<int>(state.range(0))));
    CPlvRootNerve* map = MapOfWindow();
    if (!opened.Opened() || map == nullptr) {
        state.SkipWithError("the book does not open");
        return;
    }
    PlvDoMappingTo(map, nullptr, nullptr, false);
    const int64_t realWidth = map->_GetNerveRealWidth();
    if (state.range(2) == 0) {
        BlankTitles(*map);
        // Whatever the blanking asks of the layout is done before the timing.
        PlvDoMappingTo(map, nullptr, nullptr, false);
    }
    // The host's 72 dots per inch at the scale.
    const double scale = static_cast<double>(state.range(1)) / 100;
    const auto pixels = [scale](int64_t units) { return static_cast<int>(static_cast<double>(units) / 100 * scale); };
    const int width = pixels(map->_GetNerveRealWidth());
    const int height = pixels(map->_GetNerveRealHeight());
    // A map taller than a bitmap holds is painted in bands, each into the same bitmap.
    const int band = std::min(height, 8192);
    std::unique_ptr<CBitmapContext> bitmap = CBitmapContext::Create(width, band);
    if (bitmap == nullptr) {
        state.SkipWithError("no bitmap holds the map's width at this scale");
        return;
    }
    for (auto _ : state) {
        bool painted = true;
        for (int top = 0; top < height && painted; top += band) {
            bitmap->SaveState();
            bitmap->TranslateBy(0, height - top);
            bitmap->ScaleBy(1, -1);
            bitmap->ScaleBy(scale, scale);
            painted = PlvApiPaintMapToContext(PlvGetEngineInline(), kWindow, bitmap.get()) == KWZ_S_OK;
            bitmap->RestoreState();
        }
        if (!painted) {
            state.SkipWithError("the map does not paint");
            break;
        }
    }
    if (map->_GetNerveRealWidth() != realWidth)
        state.SkipWithError("the blank titles changed the layout");
    state.counters["pixels"] = static_cast<double>(width) * height;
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
BENCHMARK(BM_MapRacePaintWhole)
    ->ArgNames({"topics", "scale", "text"})
    ->ArgsProduct({{20000}, {10, 15}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
