// An open map's window left alone costs about what a bare Qt window costs: the share of a
// core the built program takes over 5 s with the introduction map in its active window,
// beside the share a bare Qt window's program takes, both started the same way in the
// same run on an X server of the benchmark's own with a window manager.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/e2e/program/support/CPlvProgram.h"
#include "tests/support/PlvTempFolder.h"
#include "tests/support/qt/CPlvWindowManager.h"
#include "tests/support/qt/CPlvXServer.h"

namespace {

constexpr auto kIdle = std::chrono::seconds(5);
constexpr auto kWindowWait = std::chrono::seconds(60);
// The start-up's own work (fonts, the first layout) ends within this after the window shows.
constexpr auto kStartUp = std::chrono::seconds(2);
constexpr auto kToolWait = std::chrono::milliseconds(10000);

// The share of a core the program takes while its window, shown and active, is left
// alone; negative when its window did not show.
double IdleShare(const std::string& path)
{
    PlvTempFolder home;
    PlvTempFolder runtime;
    CPlvProgram program(path, home.Path(), runtime.Path());
    const std::string search = "xdotool search --onlyvisible --pid " + std::to_string(program.Pid()) + " --name .";
    const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
    while (!PlvRunToEnd({"sh", "-c", search}, kToolWait)) {
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    PlvRunToEnd({"sh", "-c", search + " windowactivate --sync %1 >/dev/null"}, kToolWait);
    std::this_thread::sleep_for(kStartUp);
    const std::chrono::duration<double> before = program.ProcessorTime();
    std::this_thread::sleep_for(kIdle);
    return (program.ProcessorTime() - before) / std::chrono::duration<double>(kIdle);
}

void BM_IdleMapWindowBesideABareWindow(benchmark::State& state)
{
    CPlvXServer server;
    if (!server.IsRunning()) {
        state.SkipWithError(server.Failure().c_str());
        return;
    }
    setenv("DISPLAY", server.Display().c_str(), 1);
    const CPlvWindowManager manager(server.Display());
    for (auto _ : state) {
        const double program = IdleShare(PLV_PROGRAM);
        const double bare = IdleShare(PLV_BARE_WINDOW);
        if (program < 0 || bare < 0) {
            state.SkipWithError("a window did not show");
            return;
        }
        state.counters["program_core_share"] = program;
        state.counters["bare_core_share"] = bare;
        // Against a floor of a thousandth, so that an all but free reference keeps the ratio finite.
        state.counters["program_over_bare"] = program / std::max(bare, 0.001);
    }
}

BENCHMARK(BM_IdleMapWindowBesideABareWindow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
