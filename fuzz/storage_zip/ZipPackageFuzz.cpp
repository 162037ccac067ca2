// Arbitrary bytes opened as a zip package: every entry is looked up and extracted,
// into memory and once into a file. Where minizip opens the package too, both list the
// same entries, and an entry both extract comes out as the same bytes (for packages
// with nothing before them, which minizip alone reads by moved offsets). A package
// whose last end record is cut off never opens.
#include <minizip/unzip.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzScratchFile.h"
#include "storage/zip/ZipFormat.h"

namespace {

constexpr uint32_t kBufferSize = 1u << 20;
constexpr size_t kEndRecordSize = 22;

struct Listed {
    std::string name;
    bool extracted = false;
    std::vector<uint8_t> bytes;
};

// minizip's listing, with the bytes of every entry it extracts whole with a good CRC.
bool ListWithMinizip(const std::string& path, std::vector<Listed>& listed)
{
    unzFile zip = unzOpen64(path.c_str());
    if (zip == nullptr)
        return false;
    std::vector<uint8_t> buffer(kBufferSize);
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[ZipFormat::kMaxNameBytes + 2] = {};
        if (unzGetCurrentFileInfo64(zip, &info, name, ZipFormat::kMaxNameBytes + 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        Listed entry;
        entry.name.assign(name, std::min<size_t>(info.size_filename, ZipFormat::kMaxNameBytes + 1));
        if (info.uncompressed_size <= kBufferSize && unzOpenCurrentFile(zip) == UNZ_OK) {
            const int got = unzReadCurrentFile(zip, buffer.data(), kBufferSize);
            const bool whole = got >= 0 && static_cast<uint64_t>(got) == info.uncompressed_size;
            if (unzCloseCurrentFile(zip) == UNZ_OK && whole) {
                entry.extracted = true;
                entry.bytes.assign(buffer.begin(), buffer.begin() + got);
            }
        }
        listed.push_back(std::move(entry));
    }
    unzClose(zip);
    return true;
}

// Plain ASCII names, with the package's separators, compare as bytes.
bool Ascii(const std::string& name)
{
    for (const char c : name)
        if (c == 0 || static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Names answer to each other with the letters a to z folded, as the package finds them.
std::string Folded(std::string name)
{
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name;
}

std::string Narrow(const CKwzStringW& name)
{
    std::string out;
    for (long i = 0; i < name.GetLength(); ++i)
        out.push_back(static_cast<char>(name.GetAt(i)));
    return out;
}

// How many entries answer to each folded name: a name answered by one entry alone is
// reached by extracting it by name.
std::map<std::string, size_t> FoldedNameCounts(const std::vector<ZipEntryInfo>& entries)
{
    std::map<std::string, size_t> counts;
    for (const ZipEntryInfo& entry : entries)
        ++counts[Folded(Narrow(entry.name))];
    return counts;
}

uint32_t Get32(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
}

// Where the last end-record signature begins, searched back from the very end as the
// package and minizip search; size when there is none.
size_t LastEndSignature(const uint8_t* data, size_t size)
{
    for (size_t at = size; at >= 4; --at) {
        if (Get32(data + at - 4) == 0x06054B50)
            return at - 4;
    }
    return size;
}

// Whether the central directory, found through the end record at end, ends where that
// record begins. Where it does not, minizip takes the difference for bytes put before
// the package and moves every offset by it, while the package reads the offsets as
// stored: the two then read different directories.
bool NothingBeforeThePackage(const uint8_t* data, size_t size, size_t end)
{
    return size - end >= kEndRecordSize && uint64_t{Get32(data + end + 12)} + Get32(data + end + 16) == end;
}

void CompareWithMinizip(ZipFormat& format, const std::vector<ZipEntryInfo>& entries, const std::string& path)
{
    std::vector<Listed> listed;
    if (!ListWithMinizip(path, listed) || listed.size() != entries.size())
        return;
    std::vector<uint8_t> buffer(kBufferSize);
    const std::map<std::string, size_t> counts = FoldedNameCounts(entries);
    for (size_t i = 0; i < entries.size(); ++i) {
        const ZipEntryInfo& entry = entries[i];
        if (!Ascii(listed[i].name))
            continue;
        std::string expected = listed[i].name.substr(0, ZipFormat::kMaxNameBytes);
        for (char& c : expected)
            if (c == '\\')
                c = '/';
        FuzzCheck(Narrow(entry.name) == expected);
        if (!listed[i].extracted || counts.at(Folded(Narrow(entry.name))) != 1)
            continue;
        uint32_t extracted = 0;
        if (format.ExtractToMemory(entry.name, buffer.data(), kBufferSize, &extracted) == 1)
            FuzzCheck(std::vector<uint8_t>(buffer.begin(), buffer.begin() + extracted) == listed[i].bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratchFile package;
    static const FuzzScratchFile target;
    if (!package.Hold(data, size))
        return 0;
    const std::wstring packagePath = package.WidePath();
    const std::wstring targetPath = target.WidePath();

    ZipFormat format;
    const size_t end = LastEndSignature(data, size);
    if (format.Open(packagePath.c_str()) == 1) {
        // A cut-off last end record leaves the package damaged, whatever precedes it;
        // minizip takes that record too, so the two only compare on a whole one.
        FuzzCheck(size - end >= kEndRecordSize);
        format.SetExtractLimit(64u << 20);
        const std::vector<ZipEntryInfo> entries = format.GetEntries();
        if (NothingBeforeThePackage(data, size, end))
            CompareWithMinizip(format, entries, package.Path());
        std::vector<uint8_t> buffer(kBufferSize);
        for (const ZipEntryInfo& entry : entries) {
            format.HasEntry(entry.name);
            uint32_t extracted = 0;
            format.ExtractToMemory(entry.name, buffer.data(), kBufferSize, &extracted);
        }
        if (!entries.empty())
            format.ExtractToFile(entries.front().name, targetPath.c_str());
    }
    format.Close();
    return 0;
}
