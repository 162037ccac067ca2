/*
 * Exercises the codec's writer and reader through their open, write or read, and close calls, with
 * in-memory callbacks standing at the far end. Compress drives a writer into a SinkState and
 * Decompress drives a reader from a SourceState, so most tests are a round trip through these two
 * helpers. Independent judges check the compressed bytes as well: zlib inflates them, and the
 * DeflateBlocks support code lists their symbols. The compressed form under test is raw DEFLATE
 * blocks followed by an 8-byte trailer, the CRC-32 and then the data length, both little-endian.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "storage/deflate/CodecStream.h"
#include "tests/storage/deflate/support/DeflateBlocks.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Passed to the writer as its context pointer, so it must stay alive until CodecCloseWriter has
// returned, since closing can still deliver bytes.
struct SinkState {
    Bytes out;
    int32_t maxTake = 1 << 30;  // a sink that takes less leaves the rest for later
    int32_t largestChunk = 0;
};

// Records the size offered before cutting it to maxTake, so largestChunk shows what the writer
// handed over and not what was accepted. The return value tells the writer how many bytes were
// taken; a smaller number than count means the remainder has to be offered again.
int32_t AppendSink(CodecStream*, void* context, const uint8_t* bytes, int32_t count)
{
    auto* state = static_cast<SinkState*>(context);
    state->largestChunk = std::max(state->largestChunk, count);
    const int32_t take = std::min(count, state->maxTake);
    state->out.insert(state->out.end(), bytes, bytes + take);
    return take;
}

// Holds only a pointer to the input, so the vector must outlive the reader that uses this state.
struct SourceState {
    const Bytes* in;
    size_t pos = 0;
    int32_t piece = 1 << 30;  // most bytes handed over per call
};

// Hands over the smallest of the reader's room, the piece limit and what is left. Once pos reaches
// the end this is 0, which is how the reader learns that the input is over.
int32_t PieceSource(CodecStream*, void* context, uint8_t* buffer, int32_t room)
{
    auto* state = static_cast<SourceState*>(context);
    const size_t n =
        std::min({static_cast<size_t>(room), static_cast<size_t>(state->piece), state->in->size() - state->pos});
    std::memcpy(buffer, state->in->data() + state->pos, n);
    state->pos += n;
    return static_cast<int32_t>(n);
}

// Returns the whole stream, trailer included. Empty data skips the write loop, so the stream then
// comes from open and close alone. The sink is read only after the close, because the last bytes
// may arrive during it. writePiece must be above 0 or the loop would not advance.
Bytes Compress(const Bytes& data, int windowType = 0, size_t writePiece = 100000, int32_t sinkTake = 1 << 30)
{
    SinkState sink;
    sink.maxTake = sinkTake;
    CodecStream* codec = CodecOpenWriter(AppendSink, &sink, windowType);
    EXPECT_NE(codec, nullptr);
    for (size_t at = 0; at < data.size(); at += writePiece) {
        const auto n = static_cast<int32_t>(std::min(writePiece, data.size() - at));
        EXPECT_EQ(CodecWrite(codec, data.data() + at, n), n);
    }
    EXPECT_EQ(CodecCloseWriter(codec), 0);
    // Checks the largest chunk over the whole life of the writer, including what the close hands
    // over.
    EXPECT_LE(sink.largestChunk, 4096);
    return sink.out;
}

// Keeps the two ways of failing apart: readFailed is set by a negative CodecRead, while close is
// the result of CodecCloseReader, which the tests below expect to be -1 for a trailer that does
// not match and otherwise the count of bytes fetched but not used.
struct Decoded {
    Bytes data;
    bool readFailed = false;
    int32_t close = 0;
};

// Reads until CodecRead answers 0 for the end or a negative number for damage. Data decoded before
// a failure is kept, and the reader is closed on both paths, so close is filled in even after a
// failed read.
Decoded Decompress(const Bytes& packed, int windowType = 0, int32_t readPiece = 65536, int32_t sourcePiece = 1 << 30)
{
    SourceState source{&packed};
    source.piece = sourcePiece;
    CodecStream* codec = CodecOpenReader(PieceSource, &source, windowType);
    EXPECT_NE(codec, nullptr);
    Decoded result;
    Bytes buffer(static_cast<size_t>(readPiece));
    for (;;) {
        const int32_t n = CodecRead(codec, buffer.data(), readPiece);
        if (n < 0) {
            result.readFailed = true;
            break;
        }
        if (n == 0)
            break;
        result.data.insert(result.data.end(), buffer.begin(), buffer.begin() + n);
    }
    result.close = CodecCloseReader(codec);
    return result;
}

// std::mt19937 yields the same sequence for the same seed on any platform, so a failing case can
// be repeated. The cast keeps the low 8 bits of each number.
Bytes RandomBytes(size_t n, unsigned seed)
{
    Bytes bytes(n);
    std::mt19937 random(seed);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// Whole topic elements are appended until the text has at least n bytes, and the final resize cuts
// it to exactly n, usually in the middle of an element. The fixed tags give the matcher long
// repeats while the numbers between them vary: ids 0, 1, 2 become 0, 7919, 15838.
Bytes MapLikeXml(size_t n)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><map>";
    std::mt19937 random(3);
    for (int id = 0; text.size() < n; ++id)
        text += "<topic id=\"" + std::to_string(id * 7919 % 100003) + "\" style=\"s" + std::to_string(random() % 17) +
                "\"><text>Topic " + std::to_string(random() % 1000) + "</text><pos x=\"" +
                std::to_string(random() % 2000) + "\" y=\"" + std::to_string(random() % 2000) + "\"/></topic>";
    text.resize(n);
    return Bytes(text.begin(), text.end());
}

// Bytes in which no 3-byte string occurs twice.
Bytes NoRepeats(size_t n)
{
    Bytes bytes;
    for (int a = 0; bytes.size() < n; ++a)
        for (int b = 0; b < 256 && bytes.size() < n; ++b) {
            // The output starts 0 0 0 1 0 2, and one value of a fills 512 bytes, so the 10000
            // bytes used below end at a = 19. Far larger sizes would break the promise, because
            // the cast wraps a back to 0 after 131072 bytes.
            bytes.push_back(static_cast<uint8_t>(a));
            bytes.push_back(static_cast<uint8_t>(b));
        }
    bytes.resize(n);
    return bytes;
}

// The negative window bits tell zlib to expect raw DEFLATE without a header, with a window of 32
// KiB. zlib stops after the last block, so *consumed is the offset at which the trailer begins.
Bytes InflateRaw(const Bytes& packed, size_t* consumed)
{
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    Bytes out(1 << 16);
    Bytes result;
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    // Z_OK means progress was made and more may follow. Truncated input ends the loop too, since
    // inflate then returns Z_BUF_ERROR, and the check after the loop reports it.
    while (status == Z_OK) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        // inflate moves next_out past the bytes it wrote, so it serves as the end of the range to
        // append.
        result.insert(result.end(), out.data(), z.next_out);
    }
    EXPECT_EQ(status, Z_STREAM_END);
    *consumed = packed.size() - z.avail_in;
    inflateEnd(&z);
    return result;
}

uint32_t LittleEndian32(const uint8_t* p)
{
    // Each byte is widened to uint32_t before its shift; as a plain int, a top byte of 0x80 or
    // more shifted by 24 would run into the sign bit.
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

TEST(CodecStream, EmptyStreamIsTenBytes)
{
    const Bytes packed = Compress({});
    // 0x03 holds the bits 1 (last block) and 1, 0 (type 1, fixed codes). The end-of-block code is
    // seven zero bits, so the block takes 10 bits, padded to 2 bytes. The CRC and the length of
    // empty data are both 0 and fill the other 8.
    EXPECT_EQ(packed, (Bytes{0x03, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}));

    Bytes withTail = packed;
    withTail.insert(withTail.end(), 5, 0xAB);
    const Decoded decoded = Decompress(withTail);
    EXPECT_FALSE(decoded.readFailed);
    EXPECT_TRUE(decoded.data.empty());
    EXPECT_EQ(decoded.close, 5);  // what the reader fetched past its trailer
}

TEST(CodecStream, RoundTrips)
{
    // The piece sizes set how many bytes pass per read, per source call and per write. Small ones
    // force both sides to stop and resume in the middle of a symbol or a match.
    struct Case {
        const char* name;
        Bytes data;
        int windowType;
        int32_t readPiece;
        int32_t sourcePiece;
        size_t writePiece;
    };
    const Case cases[] = {
        {"random", RandomBytes(100000, 1), 0, 65536, 1 << 30, 100000},
        {"xml", MapLikeXml(300000), 0, 65536, 1 << 30, 100000},
        {"xml small pieces", MapLikeXml(60000), 0, 7, 3, 1},
        {"xml window 1", MapLikeXml(200000), 1, 1000, 1 << 30, 4096},
        {"one run", Bytes(1000, 'x'), 0, 1, 1, 1000},
        {"zeros", Bytes(1 << 20, 0), 0, 4096, 1 << 30, 1 << 20},
        {"no repeats", NoRepeats(10000), 0, 333, 1 << 30, 10000},
        {"one byte", Bytes{42}, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes packed = Compress(c.data, c.windowType, c.writePiece);
        const Decoded decoded = Decompress(packed, c.windowType, c.readPiece, c.sourcePiece);
        EXPECT_FALSE(decoded.readFailed);
        EXPECT_TRUE(decoded.data == c.data);
        // Zero also shows that the reader found its trailer at the very end of the input, with
        // nothing left over.
        EXPECT_EQ(decoded.close, 0);
    }
}

TEST(CodecStream, CompressesRepetitiveDataAndStoresRandomData)
{
    EXPECT_LT(Compress(Bytes(1000, 'x')).size(), 30u);
    EXPECT_LT(Compress(MapLikeXml(200000)).size(), 200000u / 3);
    // Stored blocks while a block is still in the window, near-literal codes otherwise.
    const Bytes random = RandomBytes(50000, 9);
    // One percent of slack allows 50500 bytes for the 50000, trailer included.
    EXPECT_LE(Compress(random).size(), random.size() + random.size() / 100);
}

TEST(CodecStream, PartialSinkStillYieldsWholeStream)
{
    const Bytes data = MapLikeXml(100000);
    SinkState sink;
    // Below the 4096 bytes a chunk may have, so the writer can be left holding bytes the sink
    // refused. CodecWrite must still report all its input as accepted, and the rest must be out by
    // the time of the close.
    sink.maxTake = 1000;
    CodecStream* codec = CodecOpenWriter(AppendSink, &sink, 0);
    ASSERT_NE(codec, nullptr);
    EXPECT_EQ(CodecWrite(codec, data.data(), static_cast<int32_t>(data.size())), static_cast<int32_t>(data.size()));
    EXPECT_EQ(CodecCloseWriter(codec), 0);
    EXPECT_TRUE(Decompress(sink.out).data == data);
}

TEST(CodecStream, ZlibInflatesOutputAndTrailerHoldsCrcAndLength)
{
    for (const Bytes& data : {MapLikeXml(250000), RandomBytes(30000, 4), NoRepeats(10000), Bytes{}}) {
        const Bytes packed = Compress(data);
        size_t consumed = 0;
        EXPECT_TRUE(InflateRaw(packed, &consumed) == data);
        // An assertion and not an expectation, because the two reads below index into these 8
        // bytes.
        ASSERT_EQ(packed.size(), consumed + 8);
        EXPECT_EQ(LittleEndian32(&packed[consumed]), crc32(0, data.data(), static_cast<uInt>(data.size())));
        EXPECT_EQ(LittleEndian32(&packed[consumed + 4]), data.size());
    }
}

namespace {

// The writer's blocks read back symbol by symbol; zlib agrees on what they hold.
std::vector<DeflateBlock> WrittenBlocks(const Bytes& data, int windowType = 0)
{
    const Bytes packed = Compress(data, windowType);
    // zlib and the support reader both report the bytes taken by the blocks, rounded up to a whole
    // byte, so the two counts can be compared directly.
    size_t inflated = 0;
    EXPECT_TRUE(InflateRaw(packed, &inflated) == data);
    size_t read = 0;
    std::vector<DeflateBlock> blocks = ReadDeflateBlocks(packed, &read);
    EXPECT_EQ(read, inflated) << "both readers find the blocks end at the same byte";
    EXPECT_TRUE(ExpandDeflateBlocks(blocks) == data);
    return blocks;
}

}  // namespace

TEST(CodecStream, BlocksCloseAt4095Symbols)
{
    struct Case {
        const char* name;
        Bytes data;
        // Expected symbol count of each block; left empty where only the general rule is checked.
        std::vector<size_t> symbols;
    };
    // Without a repeated 3-byte string each byte costs one literal, so 10000 bytes split into 4095
    // + 4095 + 1810.
    const Case cases[] = {
        {"literals only", NoRepeats(10000), {4095, 4095, 1810}},
        {"one symbol past a block", NoRepeats(4096), {4095, 1}},
        {"matches and literals", MapLikeXml(60000), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DeflateBlock> blocks = WrittenBlocks(c.data);
        std::vector<size_t> symbols;
        for (const DeflateBlock& block : blocks)
            symbols.push_back(block.symbols.size());
        if (!c.symbols.empty()) {
            EXPECT_EQ(symbols, c.symbols);
        }
        ASSERT_GT(blocks.size(), 1u);
        // Only the last block closes before it is full.
        for (size_t i = 0; i + 1 < blocks.size(); ++i)
            EXPECT_EQ(symbols[i], 4095u) << "block " << i;
        EXPECT_LE(symbols.back(), 4095u);
        EXPECT_TRUE(blocks.back().last);
    }
}

TEST(CodecStream, MatchesReachBackNoFurtherThanTheWindowLessTheLookahead)
{
    // A run of random bytes seen again after a gap: with the run at distance 3900 the
    // window of type 0 (4096 bytes less the 262 of the lookahead) cannot reach it, the
    // window of type 1 can.
    const Bytes run = RandomBytes(300, 5);
    // The run fills bytes 0 to 299 and the gap 300 to 3899, so the second run starts at 3900,
    // exactly 3900 bytes after the first.
    Bytes data = run;
    const Bytes gap = RandomBytes(3600, 6);
    data.insert(data.end(), gap.begin(), gap.end());
    data.insert(data.end(), run.begin(), run.end());
    const Bytes xml = MapLikeXml(100000);
    struct Case {
        const char* name;
        // A reference, so data and xml must outlive the table of cases.
        const Bytes& data;
        int windowType;
        int farthest;  // the farthest a match may reach
        int reached;   // a match at least this far must be found
    };
    // The upper bounds are 4096 - 262 = 3834 and 8192 - 262 = 7930. The lower bound of 3700 for
    // text keeps a matcher that searches only nearby from passing; 0 sets no lower bound.
    const Case cases[] = {
        {"a repeat beyond the window", data, 0, 3834, 0},
        {"the same in the wider window", data, 1, 7930, 3900},
        {"text", xml, 0, 3834, 3700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Literals carry distance 0, so they cannot raise the maximum.
        int longest = 0;
        for (const DeflateBlock& block : WrittenBlocks(c.data, c.windowType))
            for (const DeflateSymbol& symbol : block.symbols)
                longest = std::max(longest, symbol.distance);
        EXPECT_LE(longest, c.farthest);
        EXPECT_GE(longest, c.reached);
    }
}

TEST(CodecStream, ARunCodesAsTwoLiteralsThenMatchesOf258AsCode285)
{
    const std::vector<DeflateBlock> blocks = WrittenBlocks(Bytes(1000, 'x'));
    ASSERT_EQ(blocks.size(), 1u);
    struct Expected {
        int code, length, distance;
    };
    // Position 0 is never a match candidate, so the first match starts at 2.
    const Expected expected[] = {{'x', 0, 0},     {'x', 0, 0},     {285, 258, 1},
                                 {285, 258, 258}, {285, 258, 258}, {283, 224, 258}};
    const std::vector<DeflateSymbol>& symbols = blocks[0].symbols;
    // Equal sizes are asserted first because the loop indexes both lists with the same i.
    ASSERT_EQ(symbols.size(), std::size(expected));
    for (size_t i = 0; i < symbols.size(); ++i) {
        EXPECT_EQ(symbols[i].code, expected[i].code) << "symbol " << i;
        EXPECT_EQ(symbols[i].length, expected[i].length) << "symbol " << i;
        EXPECT_EQ(symbols[i].distance, expected[i].distance) << "symbol " << i;
    }
}

TEST(CodecStream, ReadsZlibDeflateWithinItsWindow)
{
    const Bytes data = MapLikeXml(200000);
    // Builds a stream in the codec's layout from zlib's output: raw DEFLATE limited to a window of
    // 2^windowBits bytes, then the CRC and the length, low byte first. deflateBound makes the
    // buffer large enough for a single Z_FINISH call to complete.
    auto deflateRaw = [&data](int windowBits) {
        z_stream z{};
        EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -windowBits, 9, Z_DEFAULT_STRATEGY), Z_OK);
        Bytes packed(deflateBound(&z, static_cast<uLong>(data.size())) + 8);
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = static_cast<uInt>(data.size());
        z.next_out = packed.data();
        z.avail_out = static_cast<uInt>(packed.size());
        EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
        packed.resize(z.total_out);
        deflateEnd(&z);
        const uint32_t crc = crc32(0, data.data(), static_cast<uInt>(data.size()));
        for (uint32_t word : {crc, static_cast<uint32_t>(data.size())})
            for (int i = 0; i < 4; ++i)
                packed.push_back(static_cast<uint8_t>(word >> (8 * i)));
        return packed;
    };
    // 12 window bits keep distances within 4096 bytes, which window type 0 can follow.
    const Decoded small = Decompress(deflateRaw(12), 0, 777);
    EXPECT_TRUE(small.data == data);
    EXPECT_EQ(small.close, 0);

    // Distances up to 32 KiB: beyond a 4096-byte window, within a 65536-byte one.
    const Bytes wide = deflateRaw(15);
    EXPECT_TRUE(Decompress(wide, 0).readFailed);
    const Decoded big = Decompress(wide, 2);
    EXPECT_TRUE(big.data == data);
    EXPECT_EQ(big.close, 0);
}

TEST(CodecStream, DamagedInputIsReported)
{
    const Bytes data = MapLikeXml(50000);
    const Bytes packed = Compress(data);

    Bytes badCrc = packed;
    // The eighth byte from the end is the first of the CRC. The blocks are intact, so all the data
    // is delivered and only the close can notice.
    badCrc[badCrc.size() - 8] ^= 0x01;
    const Decoded crcResult = Decompress(badCrc);
    EXPECT_FALSE(crcResult.readFailed);
    EXPECT_TRUE(crcResult.data == data);
    EXPECT_EQ(crcResult.close, -1);

    // The cuts leave a single byte, half the stream, the blocks short of their last byte with no
    // trailer, and a trailer without its last 3 bytes.
    for (size_t cut : {size_t{1}, packed.size() / 2, packed.size() - 9, packed.size() - 3}) {
        SCOPED_TRACE(cut);
        const Bytes truncated(packed.begin(), packed.begin() + static_cast<long>(cut));
        const Decoded result = Decompress(truncated);
        // Where a cut is noticed depends on its place, so a failed read, missing data or a failed
        // close each count as a report.
        EXPECT_TRUE(result.readFailed || result.data.size() < data.size() || result.close == -1);
        EXPECT_LE(result.close, 0);
        EXPECT_LE(result.data.size(), data.size());
    }

    // A stored block whose length check fails, and a reserved block type.
    EXPECT_TRUE(Decompress(Bytes{0x01, 0x05, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5}).readFailed);
    // 0x07 is three one bits: the last-block flag and type 3.
    EXPECT_TRUE(Decompress(Bytes{0x07, 0x00}).readFailed);
    // A fixed block whose first symbol copies 3 bytes from distance 1, before any byte.
    EXPECT_TRUE(Decompress(Bytes{0x03, 0x02, 0x00, 0, 0, 0, 0, 0, 0, 0}).readFailed);

    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        Bytes noise = packed;
        // The value is between 1 and 255, so the XOR does change the byte.
        noise[random() % noise.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        const Decoded result = Decompress(noise, 0, 4096);
        // A change may hit bits that carry no data, such as the padding before the trailer. A
        // stream accepted in full must therefore hold the original data, but it need not be
        // refused.
        if (!result.readFailed && result.close >= 0) {
            EXPECT_TRUE(result.data == data);
        }
    }
}

TEST(CodecStream, CloseInsideCodedBlockVerifiesNothing)
{
    const Bytes packed = Compress(MapLikeXml(50000));
    SourceState source{&packed};
    CodecStream* codec = CodecOpenReader(PieceSource, &source, 0);
    ASSERT_NE(codec, nullptr);
    uint8_t buffer[100];
    EXPECT_EQ(CodecRead(codec, buffer, sizeof buffer), 100);
    // Only 100 of the 50000 bytes were read, so the trailer was not reached. A result of 0 here is
    // not proof that the data was intact.
    EXPECT_EQ(CodecCloseReader(codec), 0);
}

TEST(CodecStream, RefusesBadArguments)
{
    // The writer refuses window type 2, although the reader accepts it in the zlib test above.
    EXPECT_EQ(CodecOpenWriter(AppendSink, nullptr, 2), nullptr);
    EXPECT_EQ(CodecOpenWriter(AppendSink, nullptr, 3), nullptr);
    EXPECT_EQ(CodecOpenReader(PieceSource, nullptr, -1), nullptr);
    uint8_t byte = 0;
    EXPECT_EQ(CodecWrite(nullptr, &byte, 1), -1);
    EXPECT_EQ(CodecRead(nullptr, &byte, 1), -1);
    EXPECT_EQ(CodecCloseWriter(nullptr), -1);
    EXPECT_EQ(CodecCloseReader(nullptr), -1);

    // Calls meant for a reader are refused on a writer without closing it: the final
    // CodecCloseWriter still succeeds.
    SinkState sink;
    CodecStream* writer = CodecOpenWriter(AppendSink, &sink, 0);
    EXPECT_EQ(CodecRead(writer, &byte, 1), -1);
    EXPECT_EQ(CodecCloseReader(writer), -1);
    EXPECT_EQ(CodecWrite(writer, &byte, -1), -1);
    EXPECT_EQ(CodecCloseWriter(writer), 0);
}
