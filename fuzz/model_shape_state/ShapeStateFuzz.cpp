// Arbitrary bytes read as the state a drawing component's shape snapshot keeps (flags,
// position, frame, rotation, sizes and its render matrices), with and without the throw
// mode. What a state read gave saves a state that reads back into a new component and
// saves the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/model/support/ShapeTestKinds.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads the bytes into the component; false when reading threw.
bool Load(const uint8_t* data, size_t size, TestShapeComponent& component)
{
    void* block = std::malloc(size + 1);
    if (size > 0)
        std::memcpy(block, data, size);
    CKwzMemFile memory(block, static_cast<uint32_t>(size));
    CKwzArchive archive(&memory);
    try {
        component._RestoreShapeSnapshot(archive);
    } catch (uint32_t) {
        return false;
    }
    return true;
}

Bytes Save(TestShapeComponent& component)
{
    CKwzMemFile written;
    written.Create(KWZ_ACCESS_WRITE);
    {
        CKwzArchive archive(&written);
        CKwzParameterSet unused;
        component._SaveShapeSnapshot(archive, unused);
        archive.Close();
    }
    uint32_t size = 0;
    auto* bytes = static_cast<uint8_t*>(written.Detach(&size));
    Bytes out(bytes, bytes + size);
    std::free(bytes);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const bool throwing : {false, true}) {
        const bool previous = KwzSetThrowMode(throwing);
        TestShapeComponent read;
        if (Load(data, size, read)) {
            const Bytes saved = Save(read);
            TestShapeComponent back;
            FuzzCheck(Load(saved.data(), saved.size(), back) && Save(back) == saved);
        }
        KwzSetThrowMode(previous);
    }
    return 0;
}
