// Arbitrary bytes read as the snapshots that sign undo items keep of a group and of a
// sign. What a snapshot gave saves a snapshot that reads back to the same fields (no
// picture store is installed, so a sign's picture id is not carried through).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "engine/styles/signs/CPlvSignGroup.h"
#include "fuzz/support/FuzzCheck.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr int32_t kBufferSize = 10240;

// Reads the bytes with load; false when reading threw.
template <class Load>
bool ReadSnapshot(const uint8_t* data, size_t size, Load load)
{
    void* block = std::malloc(size + 1);
    if (size > 0)
        std::memcpy(block, data, size);
    CKwzMemFile memory(block, static_cast<uint32_t>(size));
    CKwzArchive archive(&memory, kBufferSize);
    try {
        load(archive);
    } catch (uint32_t) {
        return false;
    }
    return true;
}

// Saves with save, then reads the bytes back with load.
template <class Save, class Load>
void ThroughSnapshot(Save save, Load load)
{
    CKwzMemFile written;
    written.Create(KWZ_ACCESS_WRITE);
    {
        CKwzArchive archive(&written, kBufferSize);
        save(archive);
        archive.Close();
    }
    uint32_t size = 0;
    auto* bytes = static_cast<uint8_t*>(written.Detach(&size));
    FuzzCheck(ReadSnapshot(bytes, size, load));
    std::free(bytes);
}

void CheckGroup(const uint8_t* data, size_t size)
{
    CPlvSignGroup group;
    if (!ReadSnapshot(data, size, [&](CKwzArchive& archive) { group._LoadSnapshot(archive); }))
        return;
    FuzzCheck(std::wcslen(group._GetName()) <= PLVSIGN_TEXT_MAX);
    CPlvSignGroup back;
    ThroughSnapshot([&](CKwzArchive& archive) { group._SaveSnapshot(archive); },
                    [&](CKwzArchive& archive) { back._LoadSnapshot(archive); });
    FuzzCheck(back._GetGUID() == group._GetGUID() && back._GetType() == group._GetType() &&
              std::wcscmp(back._GetName(), group._GetName()) == 0);
}

void CheckSign(const uint8_t* data, size_t size)
{
    CPlvSignItem sign;
    if (!ReadSnapshot(data, size, [&](CKwzArchive& archive) { sign._LoadSnapshot(archive); }))
        return;
    FuzzCheck(std::wcslen(sign._GetKeyword()) <= PLVSIGN_TEXT_MAX);
    CPlvSignItem back;
    ThroughSnapshot([&](CKwzArchive& archive) { FuzzCheck(sign._SaveSnapshot(archive) == 0); },
                    [&](CKwzArchive& archive) { back._LoadSnapshot(archive); });
    FuzzCheck(back._GetGUID() == sign._GetGUID() && back._GetType() == sign._GetType() && back._GetBinID() == 0 &&
              std::wcscmp(back._GetKeyword(), sign._GetKeyword()) == 0 &&
              back._GetImagePath().Compare(sign._GetImagePath()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const bool throwing : {false, true}) {
        const bool previous = KwzSetThrowMode(throwing);
        CheckGroup(data, size);
        CheckSign(data, size);
        KwzSetThrowMode(previous);
    }
    return 0;
}
