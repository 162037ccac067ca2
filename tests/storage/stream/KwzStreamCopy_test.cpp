/*
 * Copies bytes between streams and disk files in both directions and compares what arrives with
 * what was sent. The sources are streams inside compound files built by CfbTestFile and files held
 * in memory; the fixture's temporary folder holds the disk side. Failures are checked by their
 * false result: a missing source, a missing target folder and a stream that takes no bytes.
 */
#include "storage/stream/KwzStreamCopy.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "storage/cfb/CKwzMainStorage.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/storage/support/StorageTempFolder.h"

namespace {

// The i / 256 term keeps the sequence from repeating after 256 bytes: byte 0 is 0, but byte 256 is
// 1. A piece written twice or in the wrong place can then show up in the comparison.
std::vector<uint8_t> Pattern(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 31 + i / 256);
    return bytes;
}

using KwzStreamCopyTest = StorageTempFolder;

TEST_F(KwzStreamCopyTest, CompoundStreamsCopyWholeIncludingTheLastPiece)
{
    // One size ends inside a piece, one on a piece boundary, one is a small stream.
    for (size_t size : {size_t{30000}, size_t{24576 * 2}, size_t{700}}) {
        CfbTestFile cfb;
        cfb.addStream(L"DocumentCore", std::vector<uint8_t>(128, 0));
        cfb.addStream(L"Item", Pattern(size));
        CKwzMainStorage storage;
        ASSERT_TRUE(storage.Open(WriteFile("book.cfb", cfb.build()).c_str(), 0x10, false));
        CKwzStream stream;
        ASSERT_TRUE(storage.OpenStream(L"Item", stream, 0x10));
        ASSERT_TRUE(KwzCopyStreamToFile(stream, Path("item.bin").c_str())) << size;
        EXPECT_EQ(ReadFile("item.bin"), Pattern(size)) << size;
    }
}

TEST_F(KwzStreamCopyTest, ReadOnlyTargetIsReplacedAndFilesCopyIntoStreams)
{
    // The old target is longer than the new 25000 bytes, so a tail left behind would show in the
    // comparison.
    const std::wstring target = WriteFile("target.bin", std::vector<uint8_t>(50000, 9));
    chmod((m_folder / "target.bin").c_str(), S_IRUSR);
    CKwzMemFile source;
    source.Create(KWZ_ACCESS_READWRITE);
    const std::vector<uint8_t> data = Pattern(25000);
    ASSERT_EQ(source.Write(data.data(), static_cast<uint32_t>(data.size())), 25000);
    source.SeekToBegin();
    ASSERT_TRUE(KwzCopyStreamToFile(source, target.c_str()));
    EXPECT_EQ(ReadFile("target.bin"), data);

    CKwzMemFile copy;
    copy.Create(KWZ_ACCESS_READWRITE);
    ASSERT_TRUE(KwzCopyFileToStream(copy, target.c_str()));
    EXPECT_EQ(copy._GetLength(), 25000);
    EXPECT_EQ(std::vector<uint8_t>(copy.GetData(), copy.GetData() + 25000), data);
    EXPECT_FALSE(KwzCopyFileToStream(copy, Path("missing.bin").c_str()));
    EXPECT_FALSE(KwzCopyStreamToFile(source, Path("no/folder/x.bin").c_str()));
}

TEST_F(KwzStreamCopyTest, TargetThatRefusesBytesFailsTheCopy)
{
    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", std::vector<uint8_t>(128, 0));
    CKwzMainStorage storage;
    ASSERT_TRUE(storage.Open(WriteFile("book.cfb", cfb.build()).c_str(), 0x10, false));
    CKwzStream stream;
    ASSERT_TRUE(storage.OpenStream(L"DocumentCore", stream, 0x10));
    // The source exists and holds 100 bytes, so the false result has to come from the stream.
    const std::wstring source = WriteFile("source.bin", Pattern(100));
    EXPECT_FALSE(KwzCopyFileToStream(stream, source.c_str()));
}

}  // namespace
