// Arbitrary bytes opened as a compound file: the directory is walked and every entry
// read as a stream (never more bytes than its chain holds), the "DocumentCore" record
// and version are read, and the summary stream and the bytes themselves are read as
// property sets. A record read whole, written into a file of its own, reads back equal;
// a property set read whole writes a form that reads back to the same set. Opened for
// update and committed with one stream more, the file keeps every other stream's bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KwzStrUtil.h"
#include "fuzz/support/CfbPaths.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzScratchFile.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/cfb/CKwzStorage.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/property/CKwzPropertySet.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/storage/support/CfbTestFile.h"

namespace {

// Every stream reads its whole size, which never exceeds the entry's declared size or
// the file itself; a file of whole sectors serves every byte of every chain.
void ReadEveryStream(POLE::StorageT<void>& storage, uint64_t fileSize, bool wholeSectors)
{
    POLE::DirTreeT<void>* tree = storage.dirtree();
    std::vector<unsigned char> buffer(4096);
    for (uint64_t i = 1; i < tree->entryCount(); ++i) {
        const std::wstring path = CfbPathOf(*tree, i);
        if (path.empty())
            continue;
        POLE::Stream* stream = storage.stream(path, false);
        if (stream == nullptr)
            continue;
        const uint64_t size = stream->size();
        FuzzCheck(size <= storage.getEntry(path)->size() && size <= fileSize);
        uint64_t total = 0;
        for (int64_t got; (got = stream->read(buffer.data(), static_cast<int64_t>(buffer.size()))) > 0;)
            total += static_cast<uint64_t>(got);
        FuzzCheck(wholeSectors ? total == size : total <= size);
    }
}

std::vector<uint8_t> Written(CKwzPropertySet& set)
{
    CKwzMemFile memory;
    memory.Create(KWZ_ACCESS_READWRITE);
    FuzzCheck(set.WriteToStream(memory));
    return std::vector<uint8_t>(memory.GetData(), memory.GetData() + memory._GetLength());
}

// A set read whole writes a form that reads back whole to the same header and sections
// and writes the same bytes again.
void CheckPropertySetRoundTrip(CKwzPropertySet& set)
{
    const std::vector<uint8_t> written = Written(set);
    void* block = std::malloc(written.size() + 1);
    std::memcpy(block, written.data(), written.size());
    CKwzMemFile memory(block, static_cast<uint32_t>(written.size()));
    CKwzPropertySet again;
    FuzzCheck(again.ReadFromStream(memory));
    FuzzCheck(again.GetClassID() == set.GetClassID() && again.GetOSVersion() == set.GetOSVersion() &&
              again.GetFormat() == set.GetFormat() && again.GetSectionCount() == set.GetSectionCount());
    FuzzCheck(Written(again) == written);
}

// The record written into a compound file of its own reads back as the same bytes and
// the same version.
void CheckDocumentCoreRoundTrip(const unsigned char* record, uint32_t version)
{
    static const FuzzScratchFile file;
    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", std::vector<uint8_t>(CKwzMainStorage::kDocumentCoreSize, 0));
    const std::vector<uint8_t> empty = cfb.build();
    FuzzCheck(file.Hold(empty.data(), empty.size()));
    {
        CKwzStorage storage(new POLE::StorageT<void>(file.WidePath(), std::ios_base::out, false), true);
        CKwzMainStorage main;
        FuzzCheck(main.Attach(storage._GetIStorage(), true));
        FuzzCheck(main.WriteDocumentCore(record) && main.GetVersion() == version);
    }
    CKwzMainStorage reopened;
    FuzzCheck(reopened.Open(file.WidePath().c_str(), 0x10, false));
    unsigned char again[CKwzMainStorage::kDocumentCoreSize] = {};
    FuzzCheck(reopened.ReadDocumentCore(again) && reopened.GetVersion() == version);
    FuzzCheck(std::memcmp(again, record, sizeof again) == 0);
}

// Every stream of the storage by its path, each read whole in one call. Paths that name
// more than one entry (letter case ignored), and names a rewrite cannot keep (beyond 31
// characters, or holding '/'), are left out.
std::map<std::wstring, std::vector<unsigned char>> StreamsByPath(POLE::StorageT<void>& storage)
{
    POLE::DirTreeT<void>* tree = storage.dirtree();
    std::map<std::wstring, int> seen;
    std::vector<std::pair<std::wstring, uint64_t>> paths;
    for (uint64_t i = 1; i < tree->entryCount(); ++i) {
        const std::wstring path = CfbPathOf(*tree, i);
        if (path.empty())
            continue;
        std::wstring folded = path;
        for (wchar_t& c : folded)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        ++seen[folded];
        const std::wstring& name = tree->entry(i)->name();
        if (tree->entry(i)->type() == POLE::DirEntryT<void>::kStream && name.size() <= 31 &&
            name.find(L'/') == std::wstring::npos)
            paths.emplace_back(path, i);
    }
    std::map<std::wstring, std::vector<unsigned char>> streams;
    for (const auto& [path, index] : paths) {
        std::wstring folded = path;
        for (wchar_t& c : folded)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        bool unique = seen[folded] == 1;
        // Every storage on the way must be unique too.
        for (size_t slash = folded.find(L'/', 1); unique && slash != std::wstring::npos;
             slash = folded.find(L'/', slash + 1))
            unique = seen[folded.substr(0, slash)] == 1;
        POLE::Stream* stream = unique ? storage.stream(path, false) : nullptr;
        if (stream == nullptr || stream->entry() != tree->entry(index))
            continue;
        std::vector<unsigned char> bytes(stream->size());
        bytes.resize(static_cast<size_t>(std::max<int64_t>(0, stream->read(bytes.data(), int64_t(bytes.size())))));
        streams.emplace(path, std::move(bytes));
    }
    return streams;
}

// Opened for update, given one stream more and committed, the file keeps every stream it
// had with the same bytes.
void CheckRewriteKeepsEveryStream(const uint8_t* data, size_t size)
{
    static const FuzzScratchFile copy;
    FuzzCheck(copy.Hold(data, size));
    const std::wstring added = L"/FuzzAdded";
    std::map<std::wstring, std::vector<unsigned char>> before;
    {
        CKwzMainStorage storage;
        if (!storage.Open(copy.WidePath().c_str(), 0x12, false))
            return;
        before = StreamsByPath(*storage._GetIStorage());
        CKwzStream stream;
        if (!storage.CreateStream(added.c_str() + 1, stream, 0x1011))
            return;
        FuzzCheck(stream.Write("added", 5) == 5);
        stream.Close();
        FuzzCheck(storage.Commit(0));
    }
    CKwzMainStorage reopened;
    FuzzCheck(reopened.Open(copy.WidePath().c_str(), 0x10, false));
    std::map<std::wstring, std::vector<unsigned char>> after = StreamsByPath(*reopened._GetIStorage());
    for (const auto& [path, bytes] : before) {
        if (_IntWcsicmp(path.c_str(), added.c_str()) == 0)
            continue;
        const auto found = after.find(path);
        FuzzCheck(found != after.end() && found->second == bytes);
    }
    const auto found = after.find(added);
    FuzzCheck(found != after.end() && found->second == std::vector<unsigned char>{'a', 'd', 'd', 'e', 'd'});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratchFile input;
    if (!input.Hold(data, size))
        return 0;
    const std::wstring path = input.WidePath();

    {
        auto* storage = new POLE::StorageT<void>(path, std::ios_base::in, false);
        storage->InternalAddRef();
        if (storage->result() == 0) {
            // The header's sector shift, which an opened file has between 7 and 30.
            const uint64_t sector = uint64_t{1} << (data[0x1E] | data[0x1F] << 8);
            ReadEveryStream(*storage, size, size % sector == 0);
        }
        storage->InternalRelease();
    }
    {
        CKwzMainStorage storage;
        if (storage.Open(path.c_str(), 0x10, false)) {
            unsigned char record[CKwzMainStorage::kDocumentCoreSize] = {};
            if (storage.ReadDocumentCore(record))
                CheckDocumentCoreRoundTrip(record, storage.GetVersion());
            CKwzStream stream;
            if (storage.OpenStream(L"\x05"
                                   L"BookSummaryInformation",
                                   stream, 0x10)) {
                CKwzPropertySet set;
                if (set.ReadFromStream(stream))
                    CheckPropertySetRoundTrip(set);
            }
        }
    }

    CheckRewriteKeepsEveryStream(data, size);

    if (size > 0 && size < (1u << 24)) {
        void* block = std::malloc(size);
        std::memcpy(block, data, size);
        CKwzMemFile memory(block, static_cast<uint32_t>(size));
        CKwzPropertySet set;
        if (set.ReadFromStream(memory))
            CheckPropertySetRoundTrip(set);
    }
    return 0;
}
