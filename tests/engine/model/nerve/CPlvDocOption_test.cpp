// Document options: the base numbers and their stored form.
#include "engine/model/nerve/CPlvDocOption.h"

#include <gtest/gtest.h>

#include "tests/storage/support/RecordBlockBytes.h"

// Zeros in the stored form read as 1, so {0, 7, 0, 3} becomes {1, 7, 1, 3}. The fifth number is
// not stored and is 0 after reading.
TEST(CPlvDocOption, StoredFormKeepsFourNumbersAndNoZeros)
{
    const Bytes stored = WrittenBlock([](CKwzDataBlock& block) {
        block.BeginRecord(1);
        for (uint16_t number : {0, 7, 0, 3})
            block << number;
        block.EndRecord();
    });
    CPlvDocOption options;
    BlockReader reader(stored);
    ASSERT_EQ(reader->ReadRecord(1), 1u);
    options._Serialize(*reader);
    const uint16_t expected[] = {1, 7, 1, 3, 0};
    for (int i = 0; i < CPlvDocOption::kCount; ++i)
        EXPECT_EQ(options._GetBaseNumber(i), expected[i]) << "base number " << i;
    EXPECT_EQ(options._GetBaseNumber(5), 0);

    // Written back: four numbers, eight bytes after the record header.
    const Bytes written = WrittenBlock([&](CKwzDataBlock& block) {
        block.BeginRecord(1);
        options._Serialize(block);
        block.EndRecord();
    });
    // The first four bytes are the little-endian header 0x00800001: tag 1 in the low bits and the
    // size 8 shifted up by 20. The four 16-bit numbers follow.
    EXPECT_EQ(written, (Bytes{1, 0, 0x80, 0, 1, 0, 7, 0, 1, 0, 3, 0}));

    CPlvDocOption copy;
    copy._Copy(options);
    EXPECT_EQ(copy._GetBaseNumber(1), 7);
    EXPECT_EQ(copy._GetBaseNumber(4), 0);
    // Clearing sets the fifth number to 1, unlike reading, which leaves it at 0.
    EXPECT_TRUE(copy._Clear());
    EXPECT_EQ(copy._GetBaseNumber(4), 1);
}
