// What the application pays to read and write its preferences through the configuration:
// 10,000 reads of integer preferences the user holds and 100 writes, each in the file
// when it returns; beside the settings registry's own integer reads and writes (each
// write saved) on a key opened on the same file. The ratio is the configuration's layer:
// its defaults, its typed values and its session store.
#include <benchmark/benchmark.h>

#include <QString>
#include <array>
#include <string>

#include "app/core/Config.h"
#include "app/prefs/RVPreferences.h"
#include "bench/app/BenchApplication.h"
#include "params/registry/XMLRegistry.h"
#include "tests/app/support/AppWorld.h"

namespace {

constexpr int kReads = 10000;
constexpr int kWrites = 100;
const std::array<const char*, 5> kNames = {
    "kC_PREFERENCE_MEASUREMENT_UNIT",
    "kC_PREFERENCE_SAVE_CREATE_BAKFILE",
    "kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL",
    "kC_PREFERENCE_SAVE_DEFAULT_PATH_DOCUMENT",
    "kC_PREFERENCE_THEME_TYPE",
};
const char* const kWritten = "kC_PREFERENCE_THEME_TYPE";

// A started application whose user holds a value for each of the read preferences.
struct PreferencesWorld {
    PreferencesWorld()
    {
        config = Config::getConfig();
        if (config == nullptr || config->preferences().detached())
            config = nullptr;
        for (const char* name : kNames)
            if (config != nullptr)
                config->setValue(config->getValue(QString::fromLatin1(name)).toInt(), QString::fromLatin1(name));
    }

    QApplication& application = BenchApplication();
    AppWorld world;
    Config* config = nullptr;
};

void BM_Preferences(benchmark::State& state)
{
    PreferencesWorld world;
    if (world.config == nullptr) {
        state.SkipWithError("the preferences file is not kept");
        return;
    }
    std::array<QString, kNames.size()> names;
    for (size_t i = 0; i < kNames.size(); ++i)
        names[i] = QString::fromLatin1(kNames[i]);
    const QString written = QString::fromLatin1(kWritten);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kReads; ++i)
            sum += world.config->getValue(names[static_cast<size_t>(i) % names.size()]).toInt();
        for (int i = 0; i < kWrites; ++i)
            world.config->setValue(i % 2, written);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (kReads + kWrites));
}
BENCHMARK(BM_Preferences)->Unit(benchmark::kMillisecond);

void BM_PreferencesRegistryOnly(benchmark::State& state)
{
    const PreferencesWorld world;
    CommonMain::XMLRegistry registry;
    if (world.config == nullptr || !registry.Open(RVPreferences::kPreferencesKey, CommonMain::XMLRegistry::kUser)) {
        state.SkipWithError("the preferences file is not kept");
        return;
    }
    std::array<std::wstring, kNames.size()> names;
    for (size_t i = 0; i < kNames.size(); ++i)
        names[i] = QString::fromLatin1(kNames[i]).toStdWString();
    const std::wstring written = QString::fromLatin1(kWritten).toStdWString();
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kReads; ++i) {
            int value = 0;
            registry.QueryInt(names[static_cast<size_t>(i) % names.size()].c_str(), value);
            sum += value;
        }
        for (int i = 0; i < kWrites; ++i) {
            registry.SetInt(written.c_str(), i % 2);
            registry.Save();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (kReads + kWrites));
}
BENCHMARK(BM_PreferencesRegistryOnly)->Unit(benchmark::kMillisecond);

}  // namespace
