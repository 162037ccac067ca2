// What the property panel's refresh costs on a real map window over the recording
// portal, which answers every parameter set with one canned set: a refresh of the topic
// style section beside the bare reads of its six parameter sets (the panel's own
// overhead is the ratio), and 1,000 refresh notifications posted in one pass of the
// event loop beside one (the idle queue coalesces them into one refresh).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "app/document/RVDocument.h"
#include "bench/app/BenchApplication.h"
#include "bench/app/CannedSet.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/properties/panel/RVPropertyItem.h"
#include "frame/properties/panel/RVPropertyViewController.h"
#include "frame/properties/panel/RVStyleProperty.h"
#include "platform/ui/CNotificationCenter.h"
#include "platform/ui/CNotificationQueue.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

// A new map window whose panel shows the topic style section, the engine answered by
// the recording portal: topics are selected and every set read gets the canned set.
struct PanelWorld {
    PanelWorld()
    {
        RVDocument* document = world.controller->newDocument();
        frame = document != nullptr ? document->frameController() : nullptr;
        RVPropertyViewController* panel = frame != nullptr ? frame->propertyViewController() : nullptr;
        style = panel != nullptr ? panel->styleProperty() : nullptr;
        portal = std::make_unique<RecordingPortal>();
        portal->initializing = [this](uint64_t, CKwzParameterSet& out) {
            canned.Clone(out);
            return int64_t{0};
        };
        portal->filling = [](uint64_t id, uint64_t, void* record) {
            if (id == PLVFAST_MODES)
                *static_cast<PLVMODES*>(record) = PLVMODES{1, 6};
        };
        QCoreApplication::processEvents();
    }
    bool ready() const
    {
        return style != nullptr && style->selectedProperty() != nullptr &&
               style->selectedProperty()->identity() == QLatin1String(RVStyleProperty::kTopicStyle);
    }

    QApplication& application = BenchApplication();
    AppWorld world;
    RVFrameController* frame = nullptr;
    RVStyleProperty* style = nullptr;
    std::unique_ptr<RecordingPortal> portal;
    CKwzParameterSet canned = CannedSet();
};

void BM_TopicStyleRefresh(benchmark::State& state)
{
    PanelWorld world;
    world.style->onUpdateUI_();
    if (!world.ready()) {
        state.SkipWithError("no topic style section");
        return;
    }
    for (auto _ : state) {
        world.style->onUpdateUI_();
        world.portal->calls.clear();
    }
}
BENCHMARK(BM_TopicStyleRefresh)->Iterations(1000);

// The reference: the same six set reads, straight through the command table.
void BM_TopicStyleSetsOnly(benchmark::State& state)
{
    PanelWorld world;
    world.style->onUpdateUI_();
    if (!world.ready()) {
        state.SkipWithError("no topic style section");
        return;
    }
    const QStringList keys = world.style->selectedProperty()->paramsetList();
    for (auto _ : state) {
        for (const QString& key : keys)
            benchmark::DoNotOptimize(world.frame->axonTable().openParametsetState(key));
        world.portal->calls.clear();
    }
    state.counters["sets"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_TopicStyleSetsOnly)->Iterations(1000);

// Refresh notifications posted within one pass of the event loop, through an idle queue
// as the window posts them, then the pass that serves them.
void BM_RefreshRequestsInOnePass(benchmark::State& state)
{
    PanelWorld world;
    if (world.frame == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    const auto requests = state.range(0);
    CNotificationQueue queue(CNotificationCenter::Default());
    size_t refreshes = 0;
    for (auto _ : state) {
        for (int64_t i = 0; i < requests; ++i)
            queue.EnqueueWhenIdle({QStringLiteral("kRVOnUpdateUI_Internal"), world.frame, {}});
        QCoreApplication::processEvents();
        // Each refresh of the style area asks the engine's modes once.
        for (const RecordingPortal::Call& call : world.portal->CallsOf(RecordingPortal::Kind::FastCall))
            refreshes += call.id == PLVFAST_MODES ? 1 : 0;
        world.portal->calls.clear();
    }
    state.counters["refreshes per pass"] = static_cast<double>(refreshes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RefreshRequestsInOnePass)->Arg(1)->Arg(1000);

}  // namespace
