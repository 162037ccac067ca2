// Arbitrary bytes opened as a document package through the package storage: every
// entry it lists is sized, read and once extracted to a file. What it reads is saved
// as a new package, which must open and give back every entry with the same size and
// bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KwzStrUtil.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"
#include "storage/zip/PVXMLStorage.h"
#include "storage/zip/ZipFormat.h"

namespace {

constexpr uint32_t kLargestEntry = 1u << 20;

struct Part {
    CKwzStringW name;
    std::vector<uint8_t> bytes;
};

// The names the package lists, in directory order.
std::vector<CKwzStringW> ListNames(const std::wstring& path)
{
    std::vector<CKwzStringW> names;
    ZipFormat format;
    if (format.Open(path.c_str()) == 1)
        for (const ZipEntryInfo& entry : format.GetEntries())
            names.push_back(entry.name);
    return names;
}

// Whether the name answers only to its own entry, so reading it by name reaches it.
bool Unique(const std::vector<CKwzStringW>& names, const CKwzStringW& name)
{
    size_t found = 0;
    for (const CKwzStringW& other : names)
        found += _IntWcsicmp(other, name) == 0 ? 1 : 0;
    return found == 1;
}

std::vector<Part> ReadParts(PVXMLStorage& storage, const std::vector<CKwzStringW>& names)
{
    std::vector<Part> parts;
    for (const CKwzStringW& name : names) {
        const uint32_t size = storage.GetEntrySize(name);
        storage.HasEntry(name);
        if (size > kLargestEntry || !Unique(names, name))
            continue;
        Part part{name, std::vector<uint8_t>(size)};
        if (storage.ReadEntry(name, part.bytes.data(), size) == size && size > 0)
            parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFolder folder;
    FuzzCheck(folder.Write("in.zip", data, size));
    const std::wstring input = folder.WideFile("in.zip");
    const std::wstring output = folder.WideFile("out.zip");
    const std::wstring extracted = folder.WideFile("part.bin");

    std::vector<Part> parts;
    {
        PVXMLStorage storage;
        if (!storage.Open(input.c_str()))
            return 0;
        storage.SetExtractLimit(64u << 20);
        const std::vector<CKwzStringW> names = ListNames(input);
        parts = ReadParts(storage, names);
        if (!names.empty())
            storage.ExtractEntry(names.front(), extracted.c_str());
    }
    if (parts.empty())
        return 0;

    PVXMLStorage saved;
    for (const Part& part : parts)
        FuzzCheck(saved.AddMemoryItem(part.name, part.bytes.data(), static_cast<uint32_t>(part.bytes.size())));
    FuzzCheck(saved.Save(output.c_str()));
    PVXMLStorage again;
    FuzzCheck(again.Open(output.c_str()));
    for (const Part& part : parts) {
        FuzzCheck(again.GetEntrySize(part.name) == part.bytes.size());
        std::vector<uint8_t> back(part.bytes.size());
        FuzzCheck(again.ReadEntry(part.name, back.data(), static_cast<uint32_t>(back.size())) == back.size());
        FuzzCheck(back == part.bytes);
    }
    return 0;
}
