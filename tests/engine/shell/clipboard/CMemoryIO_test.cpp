/*
 * Checks the wide-text streams over memory: a reader that stops at the terminating zero and a
 * writer that appends to the caller's string. Reads, seeks and Close are followed through the
 * position, the length and the unit handed back.
 */
#include "engine/shell/clipboard/CMemoryIO.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(MemoryReadUni, ReadsUpToTheZeroAndNeverPastIt)
{
    const std::wstring text = L"ab";
    CMemoryReadUni reader(text);
    EXPECT_TRUE(reader.IsUnicode());
    EXPECT_EQ(reader.GetLength(), 2);
    uint32_t unit = 7;
    EXPECT_TRUE(reader.ReadChar(&unit));
    EXPECT_EQ(unit, uint32_t{L'a'});
    EXPECT_TRUE(reader.ReadChar(&unit));
    EXPECT_EQ(unit, uint32_t{L'b'});
    // The terminating zero is read once; after it, and before the start, nothing is.
    EXPECT_FALSE(reader.ReadChar(&unit));
    // The zero at index 2 was consumed although its read answered false, so the position is one
    // past it and stays there.
    EXPECT_EQ(reader.GetPosition(), 3);
    EXPECT_FALSE(reader.ReadChar(&unit));
    EXPECT_EQ(reader.GetPosition(), 3);
    EXPECT_EQ(reader.Seek(-1, 0), -1);
    // A non-zero start value shows that the failed read clears the unit.
    unit = 7;
    EXPECT_FALSE(reader.ReadChar(&unit));
    EXPECT_EQ(unit, 0u);
    // Seek takes the offset whatever the origin.
    EXPECT_EQ(reader.Seek(1, 2), 1);
    EXPECT_TRUE(reader.ReadChar(&unit));
    EXPECT_EQ(unit, uint32_t{L'b'});
    EXPECT_FALSE(reader.WriteChar(L'x'));
    EXPECT_FALSE(reader.WriteBlock(L"x", 1));
    reader.Close();
    EXPECT_EQ(reader.GetLength(), 0);
    EXPECT_EQ(reader.Seek(0, 0), 0);
    EXPECT_FALSE(reader.ReadChar(&unit));
}

TEST(MemoryWriteUni, AppendsAtTheEndWhateverThePosition)
{
    std::wstring out = L"x";
    {
        CMemoryWriteUni writer(out);
        EXPECT_TRUE(writer.IsUnicode());
        EXPECT_EQ(writer.Seek(0, 0), 0);
        EXPECT_TRUE(writer.WriteChar(L'a'));
        const wchar_t block[] = {L'b', L'\0', L'c'};
        EXPECT_TRUE(writer.WriteBlock(block, 3));
        EXPECT_TRUE(writer.WriteBlock(nullptr, 0));
        EXPECT_FALSE(writer.WriteBlock(block, -1));
        EXPECT_EQ(writer.GetLength(), 5);
        EXPECT_EQ(writer.GetPosition(), 0);
        uint32_t unit = 7;
        EXPECT_FALSE(writer.ReadChar(&unit));
        writer.Close();
        EXPECT_FALSE(writer.WriteChar(L'd'));
    }
    // The x already there, then a, then three block units make 5. The explicit length keeps the
    // literal from ending at its embedded zero.
    EXPECT_EQ(out, std::wstring(L"xab\0c", 5));
}

}  // namespace
