/*
 * Checks how a stream handle reads, seeks and refuses changes on a file opened for reading. The
 * fixture writes a file with one stream in small blocks and one in sectors, and keeps its storage
 * open for the whole test. The tests open their own handles on that storage, and handles of one
 * name share a position.
 */
#include "storage/cfb/CKwzStream.h"

#include <gtest/gtest.h>

#include "storage/cfb/CKwzMainStorage.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/storage/support/StorageTempFolder.h"

namespace {

std::vector<uint8_t> Pattern(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 + 1);
    return bytes;
}

class CKwzStreamTest : public StorageTempFolder {
protected:
    void SetUp() override
    {
        CfbTestFile cfb;
        cfb.addStream(L"Small", Pattern(128));
        cfb.addStream(L"Big", Pattern(5000));
        ASSERT_TRUE(m_storage.Open(WriteFile("file.cfb", cfb.build()).c_str(), 0x10, false));
    }
    CKwzMainStorage m_storage;
};

TEST_F(CKwzStreamTest, ReadsAnswerWhatTheStreamHolds)
{
    CKwzStream stream;
    EXPECT_EQ(stream._Read(nullptr, 10), 0);
    ASSERT_TRUE(m_storage.OpenStream(L"Small", stream, 0x10));
    uint8_t buffer[300];
    // A zero-length read answers 1 on an open stream, unlike the 0 of the unopened handle above.
    EXPECT_EQ(stream._Read(buffer, 0), 1);
    EXPECT_EQ(stream.Read(buffer, 200), 128);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 128), Pattern(128));
    EXPECT_EQ(stream.Read(buffer, 200), 0);
    EXPECT_EQ(stream._Seek(0, 2), 128);
    EXPECT_EQ(stream._Seek(-8, 1), 120);
    EXPECT_EQ(stream.Read(buffer, 4), 4);
    EXPECT_EQ(buffer[0], Pattern(128)[120]);
    // An origin outside 0 to 2 is accepted too: from position 124 of 128, this call lands on 126.
    EXPECT_EQ(stream._Seek(2, 7), 126);
    EXPECT_EQ(stream._Seek(10, 0), 10);
}

TEST_F(CKwzStreamTest, StreamsOfOneNameShareTheirPosition)
{
    CKwzStream first;
    CKwzStream second;
    ASSERT_TRUE(m_storage.OpenStream(L"Big", first, 0x10));
    ASSERT_TRUE(m_storage.OpenStream(L"Big", second, 0x10));
    uint8_t buffer[600];
    EXPECT_EQ(first.Read(buffer, 600), 600);
    EXPECT_EQ(second.GetPosition(), 600);
    EXPECT_EQ(second.Read(buffer, 10), 10);
    EXPECT_EQ(buffer[0], Pattern(5000)[600]);
}

TEST_F(CKwzStreamTest, ReadOnlyStreamsRefuseWritesAndResizing)
{
    CKwzStream stream;
    ASSERT_TRUE(m_storage.OpenStream(L"Small", stream, 0x10));
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(stream._Write(bytes, 0), 0);
    EXPECT_EQ(stream._Write(bytes, 4), 0);
    EXPECT_FALSE(stream._SetLength(10));
    EXPECT_FALSE(stream.StartCodec());
    // The previous mode is kept and put back, so that tests run later do not inherit the throwing
    // one.
    const bool previous = KwzSetThrowMode(true);
    EXPECT_THROW(stream._Write(bytes, 4), uint32_t);
    EXPECT_THROW(stream._SetLength(10), uint32_t);
    KwzSetThrowMode(previous);
    stream.Close();
    EXPECT_EQ(stream._GetLength(), 0);
}

}  // namespace
