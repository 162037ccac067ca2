// Feeds arbitrary bytes to the record reader of a sheet's saved queries (record 70 and
// its records 71). What it accepts must write back to bytes that read again into the
// same queries: the second writing equals the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/styles/CPlvPowerQueryManager.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/CKwzMemFile.h"
#include "storage/KwzThrowMode.h"
#include "tests/storage/support/RecordBlockBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPlvPowerQueryManager read;
    bool accepted = false;
    const bool previous = KwzSetThrowMode(true);
    ReadRecordInputCatching(data, size, [&](CKwzDataBlock& block) { accepted = read._Serialize(block); });
    KwzSetThrowMode(previous);
    if (!accepted)
        return 0;
    const Bytes first = WrittenBlock([&](CKwzDataBlock& block) { read._Serialize(block); });
    CPlvPowerQueryManager again;
    BlockReader reader(first);
    if (!again._Serialize(*reader))
        std::abort();
    const Bytes second = WrittenBlock([&](CKwzDataBlock& block) { again._Serialize(block); });
    if (second != first)
        std::abort();
    return 0;
}
