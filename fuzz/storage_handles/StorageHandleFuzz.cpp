// Arbitrary bytes opened as a compound file through a storage handle, for writing:
// every stream is opened through the handle and read through its buffered stream, a
// sub-storage is refused, and one entry (picked by the header's unused class id byte) is deleted, which
// rewrites the directory when the handle closes (unless the directory cannot be written
// back safely). The file must open again afterwards, without the deleted entry when it
// changed, and every stream must still read within its size.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KwzStrUtil.h"
#include "fuzz/support/CfbPaths.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"
#include "storage/cfb/CKwzStorage.h"
#include "storage/cfb/CKwzStream.h"

namespace {

using Storage = POLE::StorageT<void>;

std::vector<std::wstring> StreamPaths(Storage& storage)
{
    std::vector<std::wstring> paths;
    POLE::DirTreeT<void>* tree = storage.dirtree();
    for (uint64_t i = 1; i < tree->entryCount(); ++i) {
        const std::wstring path = CfbPathOf(*tree, i);
        if (!path.empty())
            paths.push_back(path);
    }
    return paths;
}

// Reads every stream through the handle; no read may go past the stream's size.
void ReadThroughHandle(CKwzStorage& handle, const std::vector<std::wstring>& paths)
{
    std::vector<uint8_t> buffer(4096);
    for (const std::wstring& path : paths) {
        CKwzStream stream;
        if (!handle.OpenStream(path.c_str(), stream, 0x10))
            continue;
        const int64_t length = stream.GetLength();
        int64_t total = 0;
        for (int64_t got; (got = stream.Read(buffer.data(), static_cast<uint32_t>(buffer.size()))) > 0;)
            total += got;
        FuzzCheck(total <= length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFolder folder;
    FuzzCheck(folder.Write("file.cfb", data, size));
    const std::wstring path = folder.WideFile("file.cfb");

    std::wstring deleted;
    {
        CKwzStorage handle(new Storage(path, std::ios_base::out, false), true);
        if (handle._GetIStorage()->result() != 0)
            return 0;
        CKwzStorage sub;
        FuzzCheck(!handle.OpenStorage(L"Sub", sub, 0x10) && sub._GetIStorage() == nullptr);
        const std::vector<std::wstring> paths = StreamPaths(*handle._GetIStorage());
        ReadThroughHandle(handle, paths);
        if (!paths.empty()) {
            const std::wstring& target = paths[data[8] % paths.size()];
            // A damaged directory may list two entries under one path; the other one
            // would still answer to it.
            size_t sharing = 0;
            for (const std::wstring& other : paths)
                sharing += _IntWcsicmp(other.c_str(), target.c_str()) == 0 ? 1 : 0;
            if (handle.DeleteEntry(target.c_str()) && sharing == 1)
                deleted = target;
        }
    }
    // A directory that cannot be written back safely is left as it was.
    if (folder.Read("file.cfb") == std::vector<uint8_t>(data, data + size))
        deleted.clear();
    CKwzStorage again(new Storage(path, std::ios_base::in, false), true);
    FuzzCheck(again._GetIStorage()->result() == 0);
    if (!deleted.empty())
        FuzzCheck(again._GetIStorage()->getEntry(deleted) == nullptr);
    ReadThroughHandle(again, StreamPaths(*again._GetIStorage()));
    return 0;
}
