// Arbitrary bytes opened as a compound file: the directory is walked and every entry
// read as a stream (never more bytes than its chain holds), the "DocumentCore" record
// and version are read, and the summary stream and the bytes themselves are read as
// property sets.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/CfbPaths.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzScratchFile.h"
#include "storage/CKwzMainStorage.h"
#include "storage/CKwzMemFile.h"
#include "storage/CKwzPropertySet.h"
#include "storage/CKwzStream.h"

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
            storage.ReadDocumentCore(record);
            storage.GetVersion();
            CKwzStream stream;
            if (storage.OpenStream(L"BookSummaryInformation", stream, 0x10)) {
                CKwzPropertySet set;
                set.ReadFromStream(stream);
            }
        }
    }

    if (size > 0 && size < (1u << 24)) {
        void* block = std::malloc(size);
        std::memcpy(block, data, size);
        CKwzMemFile memory(block, static_cast<uint32_t>(size));
        CKwzPropertySet set;
        set.ReadFromStream(memory);
    }
    return 0;
}
