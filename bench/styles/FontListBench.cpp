// The font list over a host of 3,000 families: loading the host's list, and resolving
// 1,000 document faces (most of them the host's, some missing and so made substitutes)
// against a list of the same names walked one by one in the order they were added, the
// way a plain list finds a face.
#include <benchmark/benchmark.h>

#include <cwctype>
#include <string>
#include <vector>

#include "engine/styles/resources/CPlvFontList.h"
#include "tests/engine/support/HostFontListDouble.h"
#include "tests/engine/support/ScopedEngineFontList.h"
#include "tests/engine/text/support/FontServiceDoubles.h"

namespace {

constexpr int kFamilies = 3000;
constexpr int kDocumentFaces = 1000;

std::vector<std::wstring> Families()
{
    std::vector<std::wstring> names;
    for (int i = 0; i < kFamilies; ++i)
        names.push_back(L"Family " + std::to_wstring(i) + L" Sans");
    return names;
}

// Every third document face is one the host lacks.
std::vector<std::wstring> DocumentFaces()
{
    std::vector<std::wstring> names;
    for (int i = 0; i < kDocumentFaces; ++i)
        names.push_back(i % 3 == 2 ? L"Missing " + std::to_wstring(i) : L"FAMILY " + std::to_wstring(i * 3) + L" sans");
    return names;
}

// The host and a typography that knows the host's families only.
struct Host {
    Host() : fonts(Families(), ScopedHostFontList::Names{})
    {
        designer.typography.defaultNames[0] = L"Family 0 Sans";
        for (const std::wstring& name : DocumentFaces())
            if (name.rfind(L"Missing", 0) == 0)
                designer.typography.missing.insert(name);
    }
    ScopedHostFontList fonts;
    FontServicesDesigner designer;
    ScopedPresentDesigner present{&designer};
};

void BM_FontListLoadHost(benchmark::State& state)
{
    Host host;
    for (auto _ : state) {
        CPlvFontList list;
        benchmark::DoNotOptimize(list.HasFaces(0));
    }
    state.SetItemsProcessed(state.iterations() * kFamilies);
}
BENCHMARK(BM_FontListLoadHost)->Unit(benchmark::kMillisecond);

void BM_FontListResolveDocumentFaces(benchmark::State& state)
{
    Host host;
    const std::vector<std::wstring> faces = DocumentFaces();
    for (auto _ : state) {
        state.PauseTiming();
        CPlvFontList list;
        list.HasFaces(0);
        state.ResumeTiming();
        for (const std::wstring& name : faces)
            benchmark::DoNotOptimize(list._ResolveFace(0, nullptr, name.c_str(), 1, nullptr, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * kDocumentFaces);
}
BENCHMARK(BM_FontListResolveDocumentFaces)->Unit(benchmark::kMillisecond);

// The reference: the same look-ups and additions over a list walked in add order.
struct NaiveFace {
    std::wstring name;
    uint32_t flags;
};

bool SameName(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i])))
            return false;
    return true;
}

int32_t NaiveFind(const std::vector<NaiveFace>& faces, const std::wstring& name, uint32_t flags)
{
    for (size_t i = 0; i < faces.size(); ++i)
        if (faces[i].flags == flags && SameName(faces[i].name, name))
            return static_cast<int32_t>(i + 1);
    return -1;
}

void BM_NaiveListResolveDocumentFaces(benchmark::State& state)
{
    const std::vector<std::wstring> faces = DocumentFaces();
    std::vector<NaiveFace> host;
    for (const std::wstring& name : Families())
        host.push_back({name, 1});
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<NaiveFace> list = host;
        state.ResumeTiming();
        for (const std::wstring& name : faces) {
            int32_t id = NaiveFind(list, name, 1);
            if (id < 0) {
                id = NaiveFind(list, name, 5);
                if (id < 0) {
                    list.push_back({name, 5});
                    id = static_cast<int32_t>(list.size());
                }
            }
            benchmark::DoNotOptimize(id);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDocumentFaces);
}
BENCHMARK(BM_NaiveListResolveDocumentFaces)->Unit(benchmark::kMillisecond);

}  // namespace
