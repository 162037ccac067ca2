// Arbitrary bytes read as a record stream: peeks, reads with right and wrong tags,
// typed values and strings inside records, skips by level, with the throw mode off and
// on. Whatever the bytes say, reading must end without a crash, a leak or a huge
// allocation.
#include <cstddef>
#include <cstdint>

#include "foundation/CKwzStringW.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/CKwzDataBlock.h"
#include "storage/KwzThrowMode.h"

namespace {

void ReadValues(CKwzDataBlock& block)
{
    int i = 0;
    long long ll = 0;
    wchar_t wc = 0;
    _GUID guid{};
    double d = 0;
    block >> i >> ll >> wc >> guid >> d;
    CKwzStringW text;
    block._ReadStringW(text);
    wchar_t buffer[8];
    block.ReadString(buffer, 8);
    block.ReadString(nullptr, 0);
}

void Walk(CKwzDataBlock& block)
{
    // Every step takes at least one header, so the walk ends with the data.
    for (;;) {
        const uint32_t tag = block.PeekRecord();
        if (tag == 0)
            break;
        switch (tag % 4) {
            case 0: block.SkipRecord(); break;
            case 1:
                block.ReadRecord(tag);
                ReadValues(block);
                block.EndRecord();
                break;
            case 2:
                block.ReadRecord(tag + 1);
                block.EndRecord();
                break;
            default:
                block.ReadRecord(0);
                while (block._HasRemain(1))
                    block._ReadByte();
                block.EndRecord();
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    ReadRecordInput(data, size, Walk);
    const bool previous = KwzSetThrowMode(true);
    try {
        ReadRecordInput(data, size, Walk);
    } catch (uint32_t) {
        // A failure thrown in throw mode ends the walk, as it ends a load.
    }
    KwzSetThrowMode(previous);
    return 0;
}
