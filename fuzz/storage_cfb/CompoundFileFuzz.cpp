// Arbitrary bytes opened as a compound file: the directory is walked and every entry
// read as a stream, the "DocumentCore" record and version are read, and the summary
// stream and the bytes themselves are read as property sets.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "storage/CKwzMainStorage.h"
#include "storage/CKwzMemFile.h"
#include "storage/CKwzPropertySet.h"
#include "storage/CKwzStream.h"

namespace {

// The entry's path from the root, by its parents; empty when they do not lead there.
std::wstring PathOf(POLE::DirTreeT<void>& tree, uint64_t index)
{
    std::wstring path;
    for (uint64_t steps = 0; steps <= tree.entryCount(); ++steps) {
        POLE::DirEntryT<void>* entry = tree.entry(index);
        if (entry == nullptr || !entry->valid())
            return std::wstring();
        if (index == 0)
            return path;
        path = L"/" + entry->name() + path;
        index = entry->parent();
    }
    return std::wstring();
}

void ReadEveryStream(POLE::StorageT<void>& storage)
{
    POLE::DirTreeT<void>* tree = storage.dirtree();
    std::vector<unsigned char> buffer(4096);
    for (uint64_t i = 1; i < tree->entryCount(); ++i) {
        const std::wstring path = PathOf(*tree, i);
        if (path.empty())
            continue;
        POLE::Stream* stream = storage.stream(path, false);
        if (stream == nullptr)
            continue;
        while (stream->read(buffer.data(), static_cast<int64_t>(buffer.size())) > 0) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string base = "/tmp/plv_fuzz_cfb_" + std::to_string(getpid());
    static const std::wstring path(base.begin(), base.end());
    std::FILE* file = std::fopen(base.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    {
        auto* storage = new POLE::StorageT<void>(path, std::ios_base::in, false);
        storage->InternalAddRef();
        if (storage->result() == 0)
            ReadEveryStream(*storage);
        storage->InternalRelease();
    }
    {
        CKwzMainStorage storage;
        if (storage.Open(path.c_str(), 0x10, false)) {
            unsigned char record[CKwzMainStorage::kDocumentCoreSize] = {};
            storage.ReadDocumentCore(record);
            storage.GetVersion();
            CKwzStream stream;
            if (storage.OpenStream(L"BookSummaryInformation", stream, 0x10)) {
                CKwzPropertySet set;
                set.ReadFromStream(stream);
            }
        }
    }
    std::remove(base.c_str());

    if (size > 0 && size < (1u << 24)) {
        void* block = std::malloc(size);
        std::memcpy(block, data, size);
        CKwzMemFile memory(block, static_cast<uint32_t>(size));
        CKwzPropertySet set;
        set.ReadFromStream(memory);
    }
    return 0;
}
