/*
 * Checks the record format of CKwzDataBlock, byte for byte when writing and call by call when
 * reading. A header word holds the tag in bits 0 to 9, the level in bits 10 to 19 and the body
 * size in the top 12 bits; bodies of 4095 bytes or more put their size in a second word.
 * WrittenRecords builds such data through BeginRecord, writes and EndRecord. A BlockReader then
 * goes through it with ReadRecord, reads inside the body and EndRecord, which moves to the next
 * header, while PeekRecord and SkipRecord look ahead or pass over records.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/CKwzStringW.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/storage/support/ThrowModeGuard.h"

namespace {

// One record to write. An empty body gives a header with size 0.
struct Record {
    uint32_t tag;
    int level;
    Bytes body;
};

// The level moves one step at a time and carries over from one record to the next, so the loops
// walk it up or down to the wanted value before BeginRecord.
Bytes WrittenRecords(const std::vector<Record>& records)
{
    return WrittenBlock([&](CKwzDataBlock& block) {
        for (const Record& r : records) {
            while (block.GetLevel() < r.level)
                block.IncLevel();
            while (block.GetLevel() > r.level)
                block.DecLevel();
            block.BeginRecord(r.tag);
            // An empty vector may answer null from data(), so no write is made for it.
            if (!r.body.empty())
                block._Write(r.body.data(), static_cast<uint32_t>(r.body.size()));
            // A failed ASSERT leaves just the lambda: the records after it are not written, but
            // the test goes on with the bytes it gets.
            ASSERT_TRUE(block.EndRecord());
        }
    });
}

// Puts four bytes together with the lowest first. There is no range check, so at + 3 must lie
// inside the bytes.
uint32_t Word(const Bytes& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
}

}  // namespace

TEST(CKwzDataBlock, HeaderWordPacksTagLevelAndSize)
{
    const Bytes bytes = WrittenRecords({{5, 2, {0xA, 0xB, 0xC}}});
    // 5 | 2 << 10 | 3 << 20 is 0x00300805, stored lowest byte first.
    EXPECT_EQ(bytes, (Bytes{0x05, 0x08, 0x30, 0x00, 0xA, 0xB, 0xC}));
    // Tags and levels are cut to 10 bits.
    const Bytes cut = WrittenRecords({{1024 + 7, 1025, {}}});
    // Tag 1031 is cut to 7 and level 1025 to 1. The block's own level does reach 1025, or the loop
    // in WrittenRecords would not end; the cut happens in the header.
    EXPECT_EQ(Word(cut, 0), 7u | 1u << 10);
}

TEST(CKwzDataBlock, LongBodiesUseTheSecondSizeWord)
{
    // The field value 0xFFF marks a second size word, so 4094 is the largest size that fits the
    // header and a body of exactly 4095 bytes already needs the extra word.
    const struct {
        uint32_t size;
        uint32_t field;
        bool extraWord;
    } cases[] = {{0, 0, false}, {4094, 0xFFE, false}, {4095, 0xFFF, true}, {70000, 0xFFF, true}};
    for (const auto& c : cases) {
        Bytes body(c.size);
        // Since 7 is odd, any 256 bytes in a row are all different, so shifted data would show.
        for (uint32_t i = 0; i < c.size; ++i)
            body[i] = static_cast<uint8_t>(i * 7);
        const Bytes bytes = WrittenRecords({{9, 0, body}, {10, 0, {1}}});
        const size_t header = c.extraWord ? 8 : 4;
        // The 5 is the second record: a header word and one body byte.
        ASSERT_EQ(bytes.size(), header + c.size + 5) << c.size;
        EXPECT_EQ(Word(bytes, 0) >> 20, c.field);
        if (c.extraWord) {
            EXPECT_EQ(Word(bytes, 4), c.size);
        }

        BlockReader reader(bytes);
        ASSERT_EQ(reader->ReadRecord(9), 9u);
        EXPECT_EQ(reader->GetRecordSize(), c.size);
        // Three bytes more than the body, filled with 0xEE, so that the zeros expected behind it
        // must have been written by the read.
        Bytes back(c.size + 3, 0xEE);
        EXPECT_EQ(reader->_Read(back.data(), static_cast<uint32_t>(back.size())), c.size);
        EXPECT_TRUE(std::equal(body.begin(), body.end(), back.begin()));
        EXPECT_EQ(back[c.size], 0) << "bytes beyond the body read as zeros";
        EXPECT_TRUE(reader->EndRecord());
        // Found only if the first record ended in the right place, with its extra size word
        // counted where there is one.
        EXPECT_EQ(reader->ReadRecord(10), 10u);
    }
}

TEST(CKwzDataBlock, ReadsStayInsideTheirRecord)
{
    const Bytes bytes = WrittenRecords({{1, 0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}}, {2, 0, {0x77}}});
    BlockReader reader(bytes);
    ASSERT_EQ(reader->ReadRecord(1), 1u);
    unsigned int first = 0, second = 0;
    *reader >> first >> second;
    EXPECT_EQ(first, 0x44332211u);
    // Two bytes, 55 66, are left for a four-byte read. The missing ones read as zero and are not
    // taken from the header of record 2.
    EXPECT_EQ(second, 0x6655u);
    EXPECT_EQ(reader->_GetRemainRecordSize(), 0);
    EXPECT_TRUE(reader->EndRecord());
    ASSERT_EQ(reader->ReadRecord(2), 2u);
    // Unread body bytes are skipped by EndRecord.
    ASSERT_TRUE(reader->EndRecord());
    EXPECT_EQ(reader->PeekRecord(), 0u);
    // Tag 0 asks for any record, so the 0 here means the end of the data and not a wrong tag.
    EXPECT_EQ(reader->ReadRecord(0), 0u);
}

TEST(CKwzDataBlock, AnEmptyRecordHoldsZeroItems)
{
    // A list of no items writes an empty body; reading it back must not count as cut short.
    const Bytes bytes = WrittenRecords({{3, 0, {}}, {4, 0, {0x01, 0x02}}});
    BlockReader reader(bytes);
    ASSERT_EQ(reader->ReadRecord(3), 3u);
    EXPECT_TRUE(reader->_HasRemain(0));
    // Record 4 follows in the stream, but its bytes do not count: the limit is the end of the open
    // record.
    EXPECT_FALSE(reader->_HasRemain(1));
    ASSERT_TRUE(reader->EndRecord());
    ASSERT_EQ(reader->ReadRecord(4), 4u);
    EXPECT_TRUE(reader->_HasRemain(2));
    EXPECT_FALSE(reader->_HasRemain(3));
}

TEST(CKwzDataBlock, TypedValuesAndStringsRoundTripWithFullWideCharacters)
{
    const _GUID guid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        block.BeginRecord(3);
        block << L'\U0001F600' << -7LL << 0xFFFFFFFFFFFFFFFFULL << guid << static_cast<unsigned char>(9);
        // U+10348 is one character in a 32-bit wchar_t, so the count is 5 and the string takes 2 +
        // 5 * 4 = 22 bytes.
        block.WriteString(L"na\U00010348me", -1);
        block.EndRecord();
    });
    // tag word + wchar 4 + 8 + 8 + 16 + 1 + (2 + 5 * 4)
    EXPECT_EQ(bytes.size(), 4u + 4 + 8 + 8 + 16 + 1 + 22);
    BlockReader reader(bytes);
    ASSERT_EQ(reader->ReadRecord(3), 3u);
    wchar_t w = 0;
    long long s = 0;
    unsigned long long u = 0;
    _GUID g{};
    unsigned char c = 0;
    *reader >> w >> s >> u >> g >> c;
    EXPECT_EQ(w, L'\U0001F600');
    EXPECT_EQ(s, -7);
    EXPECT_EQ(u, 0xFFFFFFFFFFFFFFFFULL);
    EXPECT_TRUE(g == guid);
    EXPECT_EQ(c, 9);
    CKwzStringW text;
    EXPECT_TRUE(reader->_ReadStringW(text));
    EXPECT_EQ(text, L"na\U00010348me");
}

TEST(CKwzDataBlock, WrongTagFailsAndLeavesTheHeaderTaken)
{
    const Bytes bytes = WrittenRecords({{8, 0, {1, 2}}, {9, 0, {}}});
    {
        BlockReader reader(bytes);
        // The answer is 0, yet the header of record 8 has been read: its size is 2, and EndRecord
        // passes over those two bytes so that record 9 comes next.
        EXPECT_EQ(reader->ReadRecord(7), 0u);
        EXPECT_EQ(reader->GetRecordSize(), 2u);
        EXPECT_TRUE(reader->EndRecord());
        EXPECT_EQ(reader->ReadRecord(9), 9u);
    }
    {
        // Inside its own scope, so that the throw mode holds just for this reader. A wrong tag
        // then throws instead of answering 0.
        ThrowModeGuard mode(true);
        BlockReader reader(bytes);
        EXPECT_THROW(reader->ReadRecord(7), uint32_t);
    }
}

TEST(CKwzDataBlock, PeekHoldsTheHeaderUntilReadRecordTakesIt)
{
    const Bytes bytes = WrittenRecords({{4, 1, {1, 2, 3}}, {6, 0, {9}}});
    BlockReader reader(bytes);
    EXPECT_EQ(reader->PeekRecord(), 4u);
    // Taken after the first peek, as reading the header may move the position. Further peeks must
    // not.
    const int64_t position = reader->GetPosition();
    EXPECT_EQ(reader->PeekRecord(), 4u);
    EXPECT_EQ(reader->GetPosition(), position);
    EXPECT_EQ(reader->ReadRecord(4), 4u);
    EXPECT_EQ(reader->GetLevel(), 1);
    uint8_t first = 0;
    *reader >> first;
    EXPECT_EQ(first, 1);
    // Peeking while the record is open leaves the open record's remaining body alone.
    reader->_Skip(2);
    // The header of record 6 is now held while record 4 is still open. EndRecord must close record
    // 4 without losing it.
    EXPECT_EQ(reader->PeekRecord(), 6u);
    EXPECT_TRUE(reader->EndRecord());
    EXPECT_EQ(reader->ReadRecord(0), 6u);
    EXPECT_EQ(reader->_ReadByte(), 9);
}

TEST(CKwzDataBlock, SkipRecordPassesOverTheWholeSubtree)
{
    const Bytes bytes =
        WrittenRecords({{1, 1, {1}}, {2, 2, {2, 2}}, {3, 3, {}}, {4, 2, Bytes(5000, 4)}, {5, 1, {5}}, {6, 0, {}}});
    BlockReader reader(bytes);
    // Record 1 is at level 1, so records 2, 3 and 4 at levels 2, 3 and 2 go with it. Record 5 is
    // back at level 1 and ends the subtree. The 5000 bytes of record 4 make the skip handle the
    // second size word too.
    EXPECT_EQ(reader->SkipRecord(), 1u);
    EXPECT_EQ(reader->PeekRecord(), 5u);
    // The next record is at level 0, so record 5 is skipped alone.
    EXPECT_EQ(reader->SkipRecord(), 5u);
    EXPECT_EQ(reader->SkipRecord(), 6u);
    EXPECT_EQ(reader->SkipRecord(), 0u);
}

TEST(CKwzDataBlock, CloseWritesAnOpenRecord)
{
    const Bytes bytes = WrittenBlock([](CKwzDataBlock& block) {
        block.BeginRecord(12);
        block << 0x7F7F7F7F;
    });
    // 12 | 4 << 20 is 0x0040000C: the size is right although EndRecord was not called.
    EXPECT_EQ(bytes, (Bytes{12, 0, 0x40, 0, 0x7F, 0x7F, 0x7F, 0x7F}));
    // EndRecord without a record writes nothing.
    EXPECT_TRUE(WrittenBlock([](CKwzDataBlock& block) { EXPECT_FALSE(block.EndRecord()); }).empty());
}

TEST(CKwzDataBlock, TruncatedAndLyingRecordsFailCleanly)
{
    // The first record has 8 header bytes and 5000 body bytes. Cutting at 2 ends inside the header
    // word, at 6 inside the size word, and at 100 after 92 body bytes.
    const Bytes whole = WrittenRecords({{3, 0, Bytes(5000, 3)}, {4, 0, {4}}});
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"cut header", Bytes(whole.begin(), whole.begin() + 2)},
        {"cut size word", Bytes(whole.begin(), whole.begin() + 6)},
        {"cut body", Bytes(whole.begin(), whole.begin() + 100)},
        {"lying size",
         [] {
             // The header word says tag 3, level 0 and size field 0xFFF; the second word claims
             // 0x7FFFFFFF bytes. Six follow, themselves a string that claims 65535 characters and
             // holds one.
             Bytes b = {0x03, 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 'a', 0, 0, 0};
             return b;
         }()},
    };
    for (const auto& c : cases) {
        {
            BlockReader reader(c.bytes);
            const uint32_t tag = reader->ReadRecord(0);
            CKwzStringW text;
            // In the cut body the first two bytes, 03 03, read as a count of 771 characters, or
            // 3084 bytes, far more than the 92 there are.
            EXPECT_FALSE(reader->_ReadStringW(text)) << c.name;
            EXPECT_TRUE(text.IsEmpty());
            uint8_t buffer[64];
            reader->_Read(buffer, sizeof buffer);
            // Either no record was found or its end must fail; a short record may not look
            // complete. EndRecord stands first so that it runs in both cases.
            EXPECT_FALSE(reader->EndRecord() && tag != 0) << c.name;
            EXPECT_EQ(reader->PeekRecord(), 0u) << c.name;
            EXPECT_EQ(reader->SkipRecord(), 0u) << c.name;
        }
        {
            ThrowModeGuard mode(true);
            BlockReader reader(c.bytes);
            // Both calls stand in one block because the cases need not fail at the same one: a cut
            // header already stops ReadRecord, while a short body may show later.
            EXPECT_THROW(
                {
                    reader->ReadRecord(3);
                    reader->EndRecord();
                },
                uint32_t)
                << c.name;
        }
    }
}

TEST(CKwzDataBlock, ManySmallWritesBuildOneBody)
{
    const Bytes bytes = WrittenBlock([](CKwzDataBlock& block) {
        block.BeginRecord(1);
        // The body size is not known at BeginRecord, so the header has to be settled when the
        // record ends. 100000 is above 4094, hence the 8 header bytes expected below.
        for (int i = 0; i < 100000; ++i)
            block << static_cast<unsigned char>(i);
        block.EndRecord();
    });
    ASSERT_EQ(bytes.size(), 8u + 100000u);
    BlockReader reader(bytes);
    ASSERT_EQ(reader->ReadRecord(1), 1u);
    bool same = true;
    for (int i = 0; i < 100000; ++i)
        same = same && reader->_ReadByte() == static_cast<uint8_t>(i);
    EXPECT_TRUE(same);
}

TEST(CKwzDataBlock, KeepsTheIdMapperWithoutTouchingIt)
{
    CKwzDataBlock block;
    EXPECT_EQ(block.GetShapeMapperCtx(), nullptr);
    // A made-up address with no object behind it, so any use of the mapper by the block would most
    // likely crash the test. Close must leave the pointer as it is.
    auto* mapper = reinterpret_cast<IKwzShapeMapperCtx*>(0x1000);
    block.SetShapeMapperCtx(mapper);
    block.Close();
    EXPECT_EQ(block.GetShapeMapperCtx(), mapper);
}
