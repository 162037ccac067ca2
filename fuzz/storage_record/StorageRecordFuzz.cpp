// Arbitrary bytes read as a record stream: peeks, reads with right and wrong tags,
// typed values and strings inside records, skips by level, with the throw mode off and
// on. Whatever the bytes say, reading must end without a crash, a leak or a huge
// allocation. With the throw mode off every step agrees with the records as the header
// words lay them out (bits 0-9 tag, 10-19 level, 20-31 size, a size of 0xFFF in a
// second word): a peek names the next record, a skip passes it and the deeper records
// after it, a wrong tag is refused, and typed values and strings are the body's bytes,
// zeros past its end. The whole records read, written again, read back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/CKwzStringW.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// A record as the header words lay it out: the body holds the bytes the data has of it.
struct Laid {
    uint32_t tag;
    uint32_t level;
    std::vector<uint8_t> body;
};

uint32_t Word(const uint8_t* data)
{
    return uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
}

// The records up to the end of the data, a cut header or the first record whose body the
// data cuts. A record of tag 0 is laid out like any other (a peek reads it as the end,
// a skip passes it).
std::vector<Laid> LayOut(const uint8_t* data, size_t size)
{
    std::vector<Laid> records;
    for (size_t at = 0; at + 4 <= size;) {
        const uint32_t header = Word(data + at);
        at += 4;
        uint64_t length = header >> 20;
        if (length == CKwzDataBlock::kLongSizeMark) {
            if (at + 4 > size)
                break;
            length = Word(data + at);
            at += 4;
        }
        const size_t held = static_cast<size_t>(std::min<uint64_t>(length, size - at));
        records.push_back({header & 0x3FF, (header >> 10) & 0x3FF, std::vector<uint8_t>(data + at, data + at + held)});
        if (held < length)
            break;
        at += held;
    }
    return records;
}

// Reads a body's bytes as the archive does: little-endian, zeros past the end.
class BodyCursor {
public:
    explicit BodyCursor(const std::vector<uint8_t>& body) : m_body(body) {}
    // The next count bytes, at most 8, as a number.
    uint64_t Next(size_t count)
    {
        uint64_t value = 0;
        for (size_t k = 0; k < count; ++k, ++m_at)
            value |= uint64_t{m_at < m_body.size() ? m_body[m_at] : uint8_t{0}} << (8 * k);
        return value;
    }
    size_t Left() const { return m_at < m_body.size() ? m_body.size() - m_at : 0; }

private:
    const std::vector<uint8_t>& m_body;
    size_t m_at = 0;
};

// What the typed reads of a record body give.
struct Values {
    int i = 0;
    long long ll = 0;
    wchar_t wc = 0;
    _GUID guid{};
    double d = 0;
    CKwzStringW text;
};

Values ReadValues(CKwzDataBlock& block)
{
    Values values;
    block >> values.i >> values.ll >> values.wc >> values.guid >> values.d;
    block._ReadStringW(values.text);
    wchar_t buffer[8];
    block.ReadString(buffer, 8);
    block.ReadString(nullptr, 0);
    return values;
}

// The typed reads of ReadValues, checked against the body.
void CheckValues(CKwzDataBlock& block, const std::vector<uint8_t>& body)
{
    BodyCursor cursor(body);
    const Values values = ReadValues(block);
    FuzzCheck(static_cast<uint32_t>(values.i) == cursor.Next(4) && static_cast<uint64_t>(values.ll) == cursor.Next(8) &&
              static_cast<uint32_t>(values.wc) == cursor.Next(4));
    // The GUID's 16 bytes, unchecked.
    cursor.Next(8);
    cursor.Next(8);
    const uint64_t bits = cursor.Next(8);
    FuzzCheck(std::memcmp(&values.d, &bits, sizeof values.d) == 0);
    const CKwzStringW& text = values.text;
    const uint64_t count = cursor.Next(2);
    // A count the body cannot hold reads nothing.
    const uint64_t kept = count * 4 <= cursor.Left() ? count : 0;
    FuzzCheck(static_cast<uint64_t>(text.GetLength()) == kept);
    for (uint64_t k = 0; k < kept; ++k)
        FuzzCheck(static_cast<uint32_t>(text.GetAt(static_cast<long>(k))) == cursor.Next(4));
}

// The record after the one at k and the deeper ones that follow it.
size_t AfterSubtree(const std::vector<Laid>& records, size_t k)
{
    size_t next = k + 1;
    while (next < records.size() && records[next].level > records[k].level)
        ++next;
    return next;
}

// Walk's steps with the throw mode off, each checked against the laid-out records.
void CheckedWalk(CKwzDataBlock& block, const std::vector<Laid>& records)
{
    for (size_t k = 0;;) {
        const uint32_t tag = block.PeekRecord();
        FuzzCheck(tag == (k < records.size() ? records[k].tag : 0));
        if (tag == 0)
            break;
        switch (tag % 4) {
            case 0:
                FuzzCheck(block.SkipRecord() == tag);
                k = AfterSubtree(records, k);
                break;
            case 1:
                FuzzCheck(block.ReadRecord(tag) == tag && block.GetRecordLevel() == records[k].level);
                CheckValues(block, records[k].body);
                block.EndRecord();
                ++k;
                break;
            case 2:
                FuzzCheck(block.ReadRecord(tag + 1) == 0);
                block.EndRecord();
                ++k;
                break;
            default: {
                FuzzCheck(block.ReadRecord(0) == tag);
                std::vector<uint8_t> body;
                while (block._HasRemain(1))
                    body.push_back(block._ReadByte());
                FuzzCheck(body == records[k].body);
                block.EndRecord();
                ++k;
                break;
            }
        }
    }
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
    const std::vector<Laid> records = LayOut(data, size);
    ReadRecordInput(data, size, [&](CKwzDataBlock& block) { CheckedWalk(block, records); });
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
