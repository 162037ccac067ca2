// Saving and opening a document package of 20 MB of parts (XML parts and pictures),
// against minizip over zlib writing and reading the same bytes at the same level; and
// reading every entry of a package of 800 small entries, empty or of 100 bytes, where
// the cost of each extraction's own set-up shows.
#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "storage/zip/PVXMLStorage.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One package entry: its path inside the archive, and its uncompressed bytes.
struct Part {
    std::string name;
    Bytes data;
};

// 16 XML parts and 4 incompressible pictures of 1 MiB each.
const std::vector<Part>& Parts()
{
    // Built once from a fixed seed and then shared, so both libraries save the same bytes and the
    // references handed out stay valid for the whole run.
    static const std::vector<Part> parts = [] {
        std::vector<Part> result;
        std::mt19937 random(7);
        for (int i = 0; i < 20; ++i) {
            Part part;
            // True for 4, 9, 14 and 19, which spreads the four pictures among the XML parts.
            if (i % 5 == 4) {
                part.name = "attachments/picture" + std::to_string(i) + ".png";
                part.data.resize(1 << 20);
                for (uint8_t& b : part.data)
                    b = static_cast<uint8_t>(random());
            } else {
                part.name = "map/maps/map" + std::to_string(i) + ".xml";
                std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><map>";
                for (int id = 0; text.size() < (1u << 20); ++id)
                    text += "<topic id=\"" + std::to_string(random() % 100000) + "\"><text>Topic " +
                            std::to_string(random() % 1000) + "</text><pos x=\"" + std::to_string(random() % 2000) +
                            "\" y=\"" + std::to_string(random() % 2000) + "\"/></topic>";
                // The loop above stops just past 1 MiB and this cuts the text back, so each part
                // is exactly 1,048,576 bytes. The read buffers in the open benchmarks are that
                // same size and must grow if a part does.
                text.resize(1 << 20);
                part.data.assign(text.begin(), text.end());
            }
            result.push_back(std::move(part));
        }
        return result;
    }();
    return parts;
}

// Counts uncompressed bytes, so the reported rates do not depend on how well either library packs
// them.
int64_t TotalBytes()
{
    int64_t total = 0;
    for (const Part& part : Parts())
        total += static_cast<int64_t>(part.data.size());
    return total;
}

// The tag keeps the benchmarks' files apart, and the process id keeps two runs at the same time
// from writing to one file.
std::string PackagePath(const char* tag)
{
    return "/tmp/plv_bench_" + std::string(tag) + "_" + std::to_string(getpid()) + ".zip";
}

// Widens byte by byte without decoding, which is right only for ASCII. The entry names and paths
// used here are all ASCII.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The storage receives pointers into the static parts, which outlive it, so they are valid when
// Save runs. The return value is that of Save.
bool SaveStorage(const std::string& path)
{
    PVXMLStorage storage;
    for (const Part& part : Parts())
        storage.AddMemoryItem(Wide(part.name).c_str(), part.data.data(), static_cast<uint32_t>(part.data.size()));
    return storage.Save(Wide(path).c_str());
}

// Writes the parts with minizip at level 5. After the first failure the && chain skips the
// remaining entries, but the archive is still closed.
bool SaveMinizip(const std::string& path)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        return false;
    bool ok = true;
    for (const Part& part : Parts()) {
        zip_fileinfo info{};
        ok = ok &&
             zipOpenNewFileInZip(zip, part.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 5) ==
                 ZIP_OK &&
             zipWriteInFileInZip(zip, part.data.data(), static_cast<unsigned>(part.data.size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    // The close comes first in the condition so that it runs even when ok is already false;
    // otherwise the handle would leak.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

void BM_PackageSave(benchmark::State& state)
{
    // Each pass saves to this one path, and the file is removed only after the loop, so later
    // passes replace an existing package.
    const std::string path = PackagePath("save");
    for (auto _ : state)
        if (!SaveStorage(path))
            state.SkipWithError("save failed");
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_PackageSave)->Unit(benchmark::kMillisecond);

void BM_MinizipSave(benchmark::State& state)
{
    const std::string path = PackagePath("mzsave");
    for (auto _ : state)
        if (!SaveMinizip(path))
            state.SkipWithError("save failed");
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_MinizipSave)->Unit(benchmark::kMillisecond);

// Times opening the package, extracting all parts and closing it. The package is written before
// the loop, so saving is not part of the figure.
void BM_PackageOpen(benchmark::State& state)
{
    const std::string path = PackagePath("open");
    SaveStorage(path);
    Bytes buffer(1 << 20);
    for (auto _ : state) {
        PVXMLStorage storage;
        if (!storage.Open(Wide(path).c_str()))
            state.SkipWithError("open failed");
        // An entry counts as read only if the returned length equals the original part's length;
        // the contents are not compared.
        for (const Part& part : Parts())
            if (storage.ReadEntry(Wide(part.name).c_str(), buffer.data(), static_cast<uint32_t>(buffer.size())) !=
                part.data.size())
                state.SkipWithError("read failed");
        storage.Close();
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_PackageOpen)->Unit(benchmark::kMillisecond);

// Reads a package that minizip itself wrote, so each library is timed on its own output.
void BM_MinizipOpen(benchmark::State& state)
{
    const std::string path = PackagePath("mzopen");
    SaveMinizip(path);
    Bytes buffer(1 << 20);
    for (auto _ : state) {
        unzFile zip = unzOpen(path.c_str());
        if (zip == nullptr)
            state.SkipWithError("open failed");
        for (const Part& part : Parts()) {
            // The steps depend on each other: locating selects the entry, opening prepares it, and
            // one read with a 1 MiB buffer takes it whole. The close is checked too, because that
            // is where minizip reports a checksum mismatch. The 2 asks for a name match that
            // ignores case.
            const bool ok = unzLocateFile(zip, part.name.c_str(), 2) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK &&
                            unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size())) ==
                                static_cast<int>(part.data.size()) &&
                            unzCloseCurrentFile(zip) == UNZ_OK;
            if (!ok)
                state.SkipWithError("read failed");
        }
        unzClose(zip);
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_MinizipOpen)->Unit(benchmark::kMillisecond);

constexpr int kSmallEntries = 800;

// Used both when writing the package and when looking entries up, so the names agree: "entries/0"
// to "entries/799".
std::string SmallName(int n)
{
    return "entries/" + std::to_string(n);
}

// 800 stored entries of the given size, written by minizip.
std::string SmallEntriesPackage(const char* tag, size_t size)
{
    const std::string path = PackagePath(tag);
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    const Bytes data(size, 'x');
    for (int n = 0; n < kSmallEntries && zip != nullptr; ++n) {
        zip_fileinfo info{};
        // Method 0 stores the bytes without compressing them, so reading measures the work around
        // each entry rather than inflating.
        zipOpenNewFileInZip(zip, SmallName(n).c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0);
        zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return path;
}

void BM_PackageSmallEntries(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    const std::string path = SmallEntriesPackage("small", size);
    std::vector<std::wstring> names;
    // The wide names are prepared before the loop, which keeps the conversion out of the timing.
    for (int n = 0; n < kSmallEntries; ++n)
        names.push_back(Wide(SmallName(n)));
    // Larger than either entry size, so a read that returned too many bytes would show up as a
    // wrong length.
    Bytes buffer(200);
    for (auto _ : state) {
        PVXMLStorage storage;
        if (!storage.Open(Wide(path).c_str()))
            state.SkipWithError("open failed");
        for (const std::wstring& name : names)
            if (storage.ReadEntry(name.c_str(), buffer.data(), static_cast<uint32_t>(buffer.size())) != size)
                state.SkipWithError("read failed");
        storage.Close();
    }
    std::remove(path.c_str());
    // Counted in entries, not bytes, because the empty entries would give a byte rate of zero.
    state.SetItemsProcessed(state.iterations() * kSmallEntries);
}
BENCHMARK(BM_PackageSmallEntries)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_MinizipSmallEntries(benchmark::State& state)
{
    // Kept as an int to compare with minizip's result, which is negative on an error; an empty
    // entry's 0 is therefore still distinct from a failure.
    const auto size = static_cast<int>(state.range(0));
    const std::string path = SmallEntriesPackage("mzsmall", static_cast<size_t>(size));
    Bytes buffer(200);
    for (auto _ : state) {
        unzFile zip = unzOpen(path.c_str());
        if (zip == nullptr)
            state.SkipWithError("open failed");
        for (int n = 0; n < kSmallEntries; ++n) {
            // Each lookup searches from the first entry onwards, so reaching all 800 names in turn
            // compares up to 1 + 2 + ... + 800 = 320,400 entries per pass.
            const bool ok = unzLocateFile(zip, SmallName(n).c_str(), 2) == UNZ_OK &&
                            unzOpenCurrentFile(zip) == UNZ_OK &&
                            unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size())) == size &&
                            unzCloseCurrentFile(zip) == UNZ_OK;
            if (!ok)
                state.SkipWithError("read failed");
        }
        unzClose(zip);
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kSmallEntries);
}
// The arguments are the entry sizes, empty and 100 bytes, the same pair as for the storage above.
BENCHMARK(BM_MinizipSmallEntries)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
