/*
 * Exercises the buffered stream layer on memory streams: throw mode, storing or loading, the
 * compressing codec, protection framing and failing writes. Compression tests follow the order
 * callers need, StartCodec, then Write or Read, then EndCodec, and plain bytes placed before and
 * after that span must stay intact. Throw mode is shared by all streams, so tests that change it
 * put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "foundation/KwzPlatform.h"
#include "storage/deflate/Crc32.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/storage/support/ThrowModeGuard.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Sample(size_t size)
{
    // Compressible, but not trivially so.
    Bytes bytes(size);
    // A fixed seed makes every run use the same bytes. About one byte in four has its low bit
    // flipped, which breaks up the 11-byte repeat.
    std::mt19937 random(11);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>("plora vine "[i % 11] ^ (random() % 4 == 0));
    return bytes;
}

Bytes Content(const CKwzMemFile& file, int64_t length)
{
    return Bytes(file.GetData(), file.GetData() + length);
}

void* Copy(const Bytes& bytes)
{
    // malloc(0) may answer null, so empty input still gets one byte.
    void* block = std::malloc(bytes.empty() ? 1 : bytes.size());
    if (!bytes.empty())
        std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

// A memory stream whose raw writes start failing, as a full disk would, after a number
// of bytes.
class ShortMemFile : public CKwzMemFile {
public:
    explicit ShortMemFile(int64_t room) : m_room(room) { Create(KWZ_ACCESS_WRITE); }
    // Refuses a write whole when it exceeds the room left, and takes nothing off the room then.
    // The throw call returns normally when throw mode is off, and only then is -1 answered.
    int64_t _Write(const void* data, uint32_t count) override
    {
        if (count > m_room) {
            _IntSetLastError(28);
            KwzThrowLastError();
            return -1;
        }
        m_room -= count;
        return CKwzMemFile::_Write(data, count);
    }

private:
    int64_t m_room;
};

}  // namespace

TEST(CKwzBufIO, ThrowModeAnswersThePreviousMode)
{
    EXPECT_FALSE(KwzGetThrowMode());
    EXPECT_FALSE(KwzSetThrowMode(true));
    EXPECT_TRUE(KwzGetThrowMode());
    EXPECT_THROW(KwzThrowLastError(), uint32_t);
    EXPECT_TRUE(KwzSetThrowMode(false));
    EXPECT_NO_THROW(KwzThrowLastError());
}

TEST(CKwzBufIO, AccessModeDecidesStoring)
{
    CKwzMemFile file;
    const struct {
        int mode;
        bool storing;
    } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {6, true}};
    for (const auto& c : cases) {
        // In these rows the lowest bit decides: even modes store and odd ones load.
        file.SetAccessMode(c.mode);
        EXPECT_EQ(file.IsStoring(), c.storing) << c.mode;
    }
}

TEST(CKwzBufIO, CompressedRoundTripLeavesTheStreamBehindTheCodecData)
{
    const Bytes data = Sample(50000);
    CKwzMemFile out;
    out.Create(KWZ_ACCESS_WRITE);
    out.Write("HEAD", 4);
    ASSERT_TRUE(out.StartCodec());
    // While the codec runs, a second start, a seek and a length query are refused, whereas writes
    // go on.
    EXPECT_FALSE(out.StartCodec());
    EXPECT_EQ(out.Seek(0, 0), -1);
    EXPECT_EQ(out.GetLength(), -1);
    // 777 does not divide 50000, so the last of the 65 writes is a short one of 272 bytes.
    for (size_t at = 0; at < data.size(); at += 777) {
        const auto n = static_cast<uint32_t>(std::min<size_t>(777, data.size() - at));
        ASSERT_EQ(out.Write(data.data() + at, n), n);
    }
    ASSERT_TRUE(out.EndCodec());
    EXPECT_FALSE(out.EndCodec());
    out.Write("TAIL", 4);
    const int64_t length = out.GetLength();
    EXPECT_LT(length, static_cast<int64_t>(data.size()) / 2);

    CKwzMemFile in(Copy(Content(out, length)), static_cast<uint32_t>(length));
    char head[4];
    ASSERT_EQ(in.Read(head, 4), 4);
    ASSERT_TRUE(in.StartCodec());
    Bytes back(data.size() + 10);
    int64_t got = 0;
    for (int64_t n; (n = in.Read(back.data() + got, 1000)) > 0;)
        got += n;
    EXPECT_EQ(got, static_cast<int64_t>(data.size()));
    back.resize(static_cast<size_t>(got));
    EXPECT_EQ(back, data);
    // Ending the codec must leave the position directly behind the compressed data, or the plain
    // read below would miss the tail.
    ASSERT_TRUE(in.EndCodec());
    char tail[4];
    ASSERT_EQ(in.Read(tail, 4), 4);
    EXPECT_EQ(std::memcmp(tail, "TAIL", 4), 0);
}

TEST(CKwzBufIO, CodecIsRefusedOnReadWriteStreams)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_READWRITE);
    // A stream open both ways does not tell whether to compress or decompress; the refusal answers
    // false or, in throw mode, throws.
    EXPECT_FALSE(file.StartCodec());
    ThrowModeGuard mode(true);
    EXPECT_THROW(file.StartCodec(), uint32_t);
}

TEST(CKwzBufIO, CorruptCompressedDataFailsInsteadOfPassing)
{
    CKwzMemFile out;
    out.Create(KWZ_ACCESS_WRITE);
    out.StartCodec();
    const Bytes data = Sample(3000);
    out.Write(data.data(), static_cast<uint32_t>(data.size()));
    out.EndCodec();
    Bytes stored = Content(out, out.GetLength());
    stored[stored.size() - 6] ^= 0xFF;  // inside the CRC of the trailer

    CKwzMemFile in(Copy(stored), static_cast<uint32_t>(stored.size()));
    in.StartCodec();
    Bytes back(data.size());
    // Draining ends at zero or at an error; the verdict is taken from EndCodec, which has to
    // notice the bad checksum.
    while (in.Read(back.data(), static_cast<uint32_t>(back.size())) > 0) {
    }
    EXPECT_FALSE(in.EndCodec());
}

TEST(CKwzBufIO, FailingSinkMakesWritesAndEndCodecFail)
{
    const Bytes data = Sample(200000);
    {
        ShortMemFile file(100);
        ASSERT_TRUE(file.StartCodec());
        // Early writes may succeed while the codec still buffers, so the loop makes up to 20
        // writes until one fails.
        int64_t last = 0;
        for (size_t at = 0; at < data.size() && last >= 0; at += 10000)
            last = file.Write(data.data() + at, 10000);
        EXPECT_EQ(last, -1);
        // EndCodec reports the failure but still switches the codec off.
        EXPECT_FALSE(file.EndCodec());
        EXPECT_FALSE(file.IsCodecActive());
    }
    {
        // In throw mode the failure surfaces once the codec has returned, and the stream
        // stays usable: closing it finishes the codec without crashing or leaking.
        ThrowModeGuard mode(true);
        ShortMemFile file(100);
        ASSERT_TRUE(file.StartCodec());
        bool thrown = false;
        try {
            for (size_t at = 0; at < data.size(); at += 10000)
                file.Write(data.data() + at, 10000);
        } catch (uint32_t) {
            thrown = true;
        }
        EXPECT_TRUE(thrown);
        EXPECT_TRUE(file.IsCodecActive());
        // Close throws as well, yet it too leaves the codec inactive.
        EXPECT_ANY_THROW(file.Close());
        EXPECT_FALSE(file.IsCodecActive());
    }
}

TEST(CKwzBufIO, ProtectionPadsBlocksAndAppendsTheChecksumTrailer)
{
    struct Case {
        int32_t version;
        int32_t padded;
    };
    // The version picks the block size: 17 bytes are padded to 32 in blocks of 16 for version 0,
    // and to 24 in blocks of 8 for 1 and 99. Version 100 is refused below.
    for (const Case c : {Case{0, 32}, Case{1, 24}, Case{99, 24}}) {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        ASSERT_TRUE(file.SetEncryption(c.version, L"key"));
        EXPECT_TRUE(file.IsEncrypting());
        const Bytes block = Sample(17);
        // The result counts the caller's 17 bytes, not the padding.
        EXPECT_EQ(file._CodecWrite(block.data(), 17), 17);
        ASSERT_EQ(file.GetLength(), c.padded);
        Bytes expected = block;
        expected.resize(static_cast<size_t>(c.padded), 0);
        EXPECT_EQ(Content(file, c.padded), expected) << "the framing leaves bytes in plain form";
    }
    CKwzMemFile refused;
    refused.Create(KWZ_ACCESS_WRITE);
    EXPECT_FALSE(refused.SetEncryption(100, L"key"));
    EXPECT_FALSE(refused.IsEncrypting());
}

TEST(CKwzBufIO, ProtectedWriterEndsWithTagAndCrcOfThePaddedBlocks)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    ASSERT_TRUE(file.SetEncryption(0, L"key"));
    ASSERT_TRUE(file.StartCodec());
    const Bytes data = Sample(9000);
    file.Write(data.data(), static_cast<uint32_t>(data.size()));
    ASSERT_TRUE(file.EndCodec());
    const Bytes stored = Content(file, file.GetLength());
    ASSERT_GE(stored.size(), 8u);
    // The last 8 bytes are the trailer, a 4-byte tag and a 4-byte CRC, both lowest byte first. The
    // CRC covers the stored blocks with their padding, not the input to the codec.
    const size_t body = stored.size() - 8;
    EXPECT_EQ(body % 16, 0u);
    uint32_t state = 0;
    Crc32Update(state, nullptr, 0);
    const uint32_t crc = Crc32Update(state, stored.data(), body);
    auto word = [&](size_t at) {
        return static_cast<uint32_t>(stored[at] | stored[at + 1] << 8 | stored[at + 2] << 16 | stored[at + 3] << 24);
    };
    EXPECT_EQ(word(body), CKwzBufIO::kProtectionTrailerTag);
    EXPECT_EQ(word(body + 4), crc);
}
