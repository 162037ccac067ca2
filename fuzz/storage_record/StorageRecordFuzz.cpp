// Arbitrary bytes read as a record stream: peeks, reads with right and wrong tags,
// typed values and strings inside records, skips by level, with the throw mode off and
// on. Whatever the bytes say, reading must end without a crash, a leak or a huge
// allocation. The whole records read, written again, read back the same.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/CKwzStringW.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/KwzThrowMode.h"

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

struct Record {
    uint32_t tag;
    uint32_t level;
    std::vector<uint8_t> body;
    bool operator==(const Record&) const = default;
};

// Every whole record up to the first that is cut off or fails.
std::vector<Record> Records(CKwzDataBlock& block)
{
    std::vector<Record> records;
    for (uint32_t tag; (tag = block.ReadRecord(0)) != 0;) {
        const uint32_t size = block.GetRecordSize();
        if (size > 0 && !block._HasRemain(size))
            break;
        Record record{tag, block.GetRecordLevel(), std::vector<uint8_t>(size)};
        if ((size > 0 && block._Read(record.body.data(), size) != size) || !block.EndRecord())
            break;
        records.push_back(std::move(record));
    }
    return records;
}

void CheckRewrite(const uint8_t* data, size_t size)
{
    std::vector<Record> read;
    ReadRecordInput(data, size, [&](CKwzDataBlock& block) { read = Records(block); });
    const Bytes written = WrittenBlock([&](CKwzDataBlock& block) {
        for (const Record& record : read) {
            while (block.GetLevel() < static_cast<int32_t>(record.level))
                block.IncLevel();
            while (block.GetLevel() > static_cast<int32_t>(record.level))
                block.DecLevel();
            FuzzCheck(block.BeginRecord(record.tag));
            FuzzCheck(record.body.empty() ||
                      block._Write(record.body.data(), static_cast<uint32_t>(record.body.size())) ==
                          static_cast<int64_t>(record.body.size()));
            FuzzCheck(block.EndRecord());
        }
    });
    BlockReader reader(written);
    FuzzCheck(Records(*reader) == read);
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
    CheckRewrite(data, size);
    return 0;
}
