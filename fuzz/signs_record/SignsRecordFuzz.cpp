// Feeds arbitrary bytes to the readers of records 67 to 69, with and without the throw
// mode. Whatever was read must write records that read back to the same groups.
#include <cstdint>
#include <cstdlib>

#include "engine/model/nerve/CPlvDataBlock.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "fuzz/support/SignFuzz.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// Reads the bytes into manager; false when reading threw.
bool ReadSigns(const uint8_t* data, size_t size, CPlvSignManager& manager, IKwzShapeMapperCtx* mapper)
{
    bool read = false;
    ReadRecordInput<CPlvDataBlock>(data, size, [&](CPlvDataBlock& block) {
        block.SetShapeMapperCtx(mapper);
        try {
            manager._Serialize(block, nullptr);
            read = true;
        } catch (uint32_t) {
        }
    });
    return read;
}

void RoundTrip(const uint8_t* data, size_t size, bool throwing)
{
    CPlvIdentityShapeMapper mapper;
    const bool previous = KwzSetThrowMode(throwing);
    CPlvSignManager manager;
    if (ReadSigns(data, size, manager, &mapper)) {
        CKwzMemFile out;
        out.Create(KWZ_ACCESS_WRITE);
        {
            CPlvDataBlock block;
            block.Attach(&out, CKwzDataBlock::kReadAheadSize);
            block.SetShapeMapperCtx(&mapper);
            manager._Serialize(block, nullptr);
            block.Close();
        }
        uint32_t length = 0;
        auto* bytes = static_cast<uint8_t*>(out.Detach(&length));
        CPlvSignManager again;
        SignCheck(ReadSigns(bytes, length, again, &mapper));
        SignCheck(SameGroups(manager, again));
        std::free(bytes);
    }
    KwzSetThrowMode(previous);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RoundTrip(data, size, false);
    RoundTrip(data, size, true);
    return 0;
}
