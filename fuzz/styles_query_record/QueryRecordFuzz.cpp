// Feeds arbitrary bytes to the record reader of a sheet's saved queries (record 70 and
// its records 71). What it accepts must write back to bytes that read again into the
// same queries: the second writing equals the first.
#include <cstddef>
#include <cstdint>

#include "engine/styles/queries/CPlvPowerQueryManager.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/stream/KwzThrowMode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool previous = KwzSetThrowMode(true);
    CheckRecordRewrite<CPlvPowerQueryManager>(
        data, size, [](CPlvPowerQueryManager& manager, CKwzDataBlock& block) { return manager._Serialize(block); });
    KwzSetThrowMode(previous);
    return 0;
}
