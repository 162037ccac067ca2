// Feeds arbitrary bytes to the reader of record 19, with the throw mode on as a load
// runs it. Whatever was read must write and read back to the same item.
#include <cstdint>
#include <cstdlib>

#include "engine/model/nerve/CPlvDataBlock.h"
#include "fuzz/support/BinDataFuzz.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// Reads one record 19 from the bytes into item; false when reading threw.
bool ReadItem(const uint8_t* data, size_t size, CPlvBinDataItem& item)
{
    bool read = false;
    ReadRecordInput<CPlvDataBlock>(data, size, [&](CPlvDataBlock& block) {
        try {
            item._Serialize(block);
            read = true;
        } catch (uint32_t) {
        }
    });
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool previous = KwzSetThrowMode(true);
    CPlvBinDataItem item;
    if (ReadItem(data, size, item)) {
        CKwzMemFile out;
        out.Create(KWZ_ACCESS_WRITE);
        {
            CPlvDataBlock block;
            block.Attach(&out, CKwzDataBlock::kReadAheadSize);
            item._Serialize(block);
            block.Close();
        }
        uint32_t length = 0;
        auto* bytes = static_cast<uint8_t*>(out.Detach(&length));
        CPlvBinDataItem again;
        BinDataCheck(ReadItem(bytes, length, again));
        BinDataCheck(SameStoredFields(item, again, true));
        std::free(bytes);
    }
    KwzSetThrowMode(previous);
    return 0;
}
