// The type test of a file through the filter manager with all seven filters (the two
// native ones and five library filters whose own tests answer at once) beside the native
// test alone, for a 10 MB text file and a 50 MB zip that is no map; and the check of 200
// attachment copies for edits beside 200 plain file status calls.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/files/filter/CPlvFilterItem10.h"
#include "engine/files/filter/CPlvFilterManager.h"
#include "engine/files/filter/IPlvFilterLibrary.h"
#include "engine/view/attach/CPlvOpenAttachmentFileManager.h"
#include "foundation/KwzPathVar.h"
#include "fuzz/support/ScratchFolder.h"
#include "storage/zip/PVXMLStorage.h"

namespace {

namespace fs = std::filesystem;

// Shifting by 20 multiplies by 1,048,576, so the text has 10,485,760 bytes and the zip's one entry
// 52,428,800. The entry's size is later cast to uint32_t, so it must stay below 4 GiB.
constexpr size_t kTextBytes = size_t{10} << 20;
constexpr size_t kZipBytes = size_t{50} << 20;
constexpr int kCopies = 200;

// The braces zero the whole record, and the copy stops one character short of the array, so even a
// name that is too long stays terminated. The type serves as both order key and type key.
tagKWZFILTERINFO Info(const wchar_t* name, uint32_t type, uint32_t flags)
{
    tagKWZFILTERINFO info{};
    info.size = KWZFILTERINFO_SIZE;
    info.orderKey = type;
    info.typeKey = type;
    info.flags = flags;
    std::wcsncpy(info.name, name, KWZFILTER_NAME_SIZE - 1);
    return info;
}

// The five library filters; their own tests stand for a library and answer at once.
class QuietLibrary : public IPlvFilterLibrary {
public:
    std::vector<tagKWZFILTERINFO> infos{Info(L"MINDMANAGER", 0x1000010C, 5), Info(L"FREEMIND", 0x1000010D, 5),
                                        Info(L"XMIND", 0x1000010E, 5), Info(L"UNICODE", 0x10000110, 0x17),
                                        Info(L"TEXT", 0x10000111, 0x17)};
    // The cursor is an entry's index plus one, stored in a pointer, so that null is free to mean
    // the end. With five entries it runs 1, 2, 3, 4, 5, null: at 5 the index is 4, and 4 + 1 is
    // not below 5. _NextFilter must not be given null, as the index would wrap around.
    void* _EnumFilter() override { return reinterpret_cast<void*>(uintptr_t{1}); }
    void _NextFilter(void*& cursor, tagKWZFILTERINFO& info) override
    {
        const auto index = reinterpret_cast<uintptr_t>(cursor) - 1;
        info = infos[index];
        cursor = index + 1 < infos.size() ? reinterpret_cast<void*>(index + 2) : nullptr;
    }
    bool _DiscoveryFilter(const wchar_t*, const wchar_t*) override { return false; }
    bool _Import(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
    bool _Export(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
    bool _ImportDirect(CPlvBook*, const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
    bool _ExportDirect(CPlvBook*, const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
    bool _Setup(uint32_t, const wchar_t*, const wchar_t*, CPlvBook*, wchar_t*) override { return true; }
};

struct Files {
    Files()
    {
        std::mt19937 random(5);
        std::string text(kTextBytes, 'a');
        // Newlines fall at offsets 0, 80, 160 and so on, which leaves lines of 79 letters.
        for (size_t i = 0; i < text.size(); i += 80)
            text[i] = '\n';
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // benchmark reads it.
        std::ofstream(scratch.Path() / "big.txt", std::ios::binary) << text;
        std::string bytes(kZipBytes, '\0');
        // Random bytes hardly compress, so the saved zip stays near 50 MB even if it is deflated.
        // The fixed seed gives the same bytes on each run.
        for (char& c : bytes)
            c = static_cast<char>(random());
        PVXMLStorage zip;
        zip.AddMemoryItem(L"content/data.bin", bytes.data(), static_cast<uint32_t>(bytes.size()));
        zip.Save((scratch.Path() / "foreign.zip").wstring().c_str());
    }
    ScratchFolder scratch;
};

Files& Shared()
{
    // Built on the first call, which FileType makes before its timed loop, and then shared by the
    // four type benchmarks.
    static Files files;
    return files;
}

void FileType(benchmark::State& state, const char* name, bool manager)
{
    const std::wstring path = (Shared().scratch.Path() / name).wstring();
    QuietLibrary library;
    // Locals are destroyed in reverse order, so the manager goes first, then both registrations,
    // then the library they point to.
    PlvMapFilterLibrary::Scoped maps{&library};
    PlvTextFilterLibrary::Scoped texts{&library};
    CPlvFilterManager filters;
    wchar_t id[KWZFILTER_NAME_SIZE] = {};
    for (auto _ : state) {
        // This pointer is shared between calls, so it is cleared for each pass to start from the
        // same state. The native case clears it too, which keeps the loops alike.
        CPlvFilterManager::_LastUsedFilter() = nullptr;
        const bool known =
            manager ? filters.GetFileType(path.c_str(), id) : PlvNativeFilterItem().Discovery(path.c_str());
        benchmark::DoNotOptimize(known);
    }
    // The shared pointer outlives the local manager, so nothing is left in it once the manager is
    // gone.
    CPlvFilterManager::_LastUsedFilter() = nullptr;
}

void BM_NativeTestText(benchmark::State& state)
{
    FileType(state, "big.txt", false);
}
void BM_FileTypeText(benchmark::State& state)
{
    FileType(state, "big.txt", true);
}
void BM_NativeTestForeignZip(benchmark::State& state)
{
    FileType(state, "foreign.zip", false);
}
void BM_FileTypeForeignZip(benchmark::State& state)
{
    FileType(state, "foreign.zip", true);
}
BENCHMARK(BM_NativeTestText);
BENCHMARK(BM_FileTypeText);
BENCHMARK(BM_NativeTestForeignZip);
BENCHMARK(BM_FileTypeForeignZip);

// Binds "${Temp}" to the scratch folder before the manager reads it.
struct BoundTemp {
    // The scratch member is built before this body runs, although it is declared below it.
    BoundTemp() { _IntAddPathVar(L"Temp", scratch.Path().wstring().c_str()); }
    ScratchFolder scratch;
};

// The base is constructed before the members, so the variable is bound by the time opener is made.
// On the way out, opener is destroyed before the folder.
struct Copies : BoundTemp {
    Copies()
    {
        const fs::path source = scratch.Path() / "source.bin";
        std::ofstream(source) << "attachment";
        for (int i = 0; i < kCopies; ++i) {
            // The ids run from 1 to 200, so each copy has its own and none is all zero. A null
            // result is skipped, and paths may then hold fewer than 200.
            const wchar_t* copy =
                opener.WriteAttachmentFile(-1, _GUID{static_cast<uint32_t>(i + 1), 0, 0, {}}, source.wstring().c_str(),
                                           (L"copy" + std::to_wstring(i) + L".txt").c_str());
            if (copy != nullptr)
                paths.push_back(fs::path(copy).string());
        }
    }
    CPlvOpenAttachmentFileManager opener;
    std::vector<std::string> paths;
};

void BM_UpdateChangedFiles200(benchmark::State& state)
{
    Copies copies;
    for (auto _ : state)
        benchmark::DoNotOptimize(copies.opener.UpdateChangedFiles());
    // Shows how many copies were really written, since a smaller number would make the time look
    // better than it is.
    state.counters["copies"] = static_cast<double>(copies.paths.size());
}
// The paths are already narrow strings, so the loop times little beyond the lstat calls. One
// iteration covers the whole list, to compare with one UpdateChangedFiles call.
void BM_Stat200(benchmark::State& state)
{
    Copies copies;
    for (auto _ : state) {
        for (const std::string& path : copies.paths) {
            struct stat status {};
            benchmark::DoNotOptimize(lstat(path.c_str(), &status));
        }
    }
}
// A fixed count gives both benchmarks the same number of passes: 1,000 over 200 copies is 200,000
// file checks.
BENCHMARK(BM_UpdateChangedFiles200)->Iterations(1000);
BENCHMARK(BM_Stat200)->Iterations(1000);

}  // namespace
