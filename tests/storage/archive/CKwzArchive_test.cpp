/*
 * Checks what CKwzArchive writes to and reads from a CKwzMemFile, down to single bytes. Written
 * runs a lambda on a storing archive and hands back the stream's bytes; Reader turns such bytes,
 * or hand-made ones, into a new stream that a second archive loads from. The rest covers the edges
 * of that path: data that ends early, strings too long for their 16-bit count, a write that
 * follows a read, an archive without a stream, and sections run through the codec, which the
 * archive starts and the stream ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/CKwzStringW.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/storage/support/RecordBlockBytes.h"

namespace {

// Writes through an archive over a memory stream and answers the bytes.
template <typename Fill>
Bytes Written(Fill fill)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzArchive archive(&file, 64);
    fill(archive);
    // Close has to come before the bytes are copied: the archive collects output in its buffer, so
    // the last values could still be missing from the stream.
    archive.Close();
    return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

// A reading memory stream over a copy of the bytes.
CKwzMemFile* Reader(const Bytes& bytes)
{
    // The spare byte keeps the request above zero for empty input, where malloc may answer null.
    // The stream is given the real length, so the byte is not part of the data.
    void* block = std::malloc(bytes.size() + 1);
    std::memcpy(block, bytes.data(), bytes.size());
    // The caller owns the stream and deletes it. No test frees the malloc block on its own.
    return new CKwzMemFile(block, static_cast<uint32_t>(bytes.size()));
}

}  // namespace

TEST(CKwzArchive, FixedWidthValuesAreLittleEndian)
{
    const _GUID guid{0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
    // Written runs while the table is built, so the loop below merely compares. A long goes out as
    // 32 bits, a wide character whole as four bytes. Strings carry a 16-bit count and four bytes
    // per character, so "abc" takes 2 + 3 * 4 = 14 bytes. A limit of 3 counts the terminator,
    // which leaves two characters and 2 + 2 * 4 = 10 bytes.
    const struct {
        const char* name;
        Bytes bytes;
        Bytes expected;
    } cases[] = {
        {"u16", Written([](CKwzArchive& a) { a << static_cast<unsigned short>(0x1234); }), {0x34, 0x12}},
        {"s8", Written([](CKwzArchive& a) { a << static_cast<signed char>(-2); }), {0xFE}},
        {"long", Written([](CKwzArchive& a) { a << -2L; }), {0xFE, 0xFF, 0xFF, 0xFF}},
        {"int", Written([](CKwzArchive& a) { a << 0x01020304; }), {4, 3, 2, 1}},
        {"u64", Written([](CKwzArchive& a) { a << 0x0102030405060708ULL; }), {8, 7, 6, 5, 4, 3, 2, 1}},
        {"double", Written([](CKwzArchive& a) { a << 1.0; }), {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"wchar", Written([](CKwzArchive& a) { a << L'\U0001F600'; }), {0x00, 0xF6, 0x01, 0x00}},
        {"guid",
         Written([&](CKwzArchive& a) { a << guid; }),
         {0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x88, 0x77, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"abc",
         Written([](CKwzArchive& a) { a.WriteString(L"abc", -1); }),
         {3, 0, 0x61, 0, 0, 0, 0x62, 0, 0, 0, 0x63, 0, 0, 0}},
        {"empty", Written([](CKwzArchive& a) { a.WriteString(L"", -1); }), {0, 0}},
        {"max3", Written([](CKwzArchive& a) { a.WriteString(L"abc", 3); }), {2, 0, 0x61, 0, 0, 0, 0x62, 0, 0, 0}},
        {"skip", Written([](CKwzArchive& a) { a.Skip(3); }), {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bytes, c.expected) << c.name;
}

TEST(CKwzArchive, ValuesReadBackIncludingSignExtensionAndWideCharacters)
{
    const _GUID guid{0xA1B2C3D4, 0x1, 0x2, {9, 8, 7, 6, 5, 4, 3, 2}};
    const Bytes bytes = Written([&](CKwzArchive& a) {
        a << -2L << static_cast<short>(-300) << 3.25 << -5LL << guid << L'\U0010FFFF';
        a.WriteString(L"x\U0001F600y", -1);
    });
    CKwzMemFile* file = Reader(bytes);
    // The buffer size asked for, 5, is smaller than the 8-byte and 16-byte values and no multiple
    // of the others, so values have to be put together across refills.
    CKwzArchive archive(file, 5);
    long l = 0;
    short s = 0;
    double d = 0;
    long long ll = 0;
    _GUID g{};
    wchar_t w = 0;
    archive >> l >> s >> d >> ll >> g >> w;
    // Stored as the four bytes FE FF FF FF. Where long has 64 bits the read must extend the sign,
    // or the result would be 4294967294.
    EXPECT_EQ(l, -2L);
    EXPECT_EQ(s, -300);
    EXPECT_EQ(d, 3.25);
    EXPECT_EQ(ll, -5LL);
    EXPECT_TRUE(g == guid);
    EXPECT_EQ(w, L'\U0010FFFF');
    CKwzStringW text;
    EXPECT_TRUE(archive._ReadStringW(text));
    EXPECT_EQ(text, L"x\U0001F600y");
    // The string takes 2 + 3 * 4 = 14 bytes, as U+1F600 is one character here and not a surrogate
    // pair. Ending exactly at the size shows that no value took too much or too little.
    EXPECT_EQ(archive.GetPosition(), static_cast<int64_t>(bytes.size()));
    delete file;
}

TEST(CKwzArchive, ReadStringCutsToTheBufferAndSkipsTheRest)
{
    const Bytes bytes = Written([](CKwzArchive& a) {
        a.WriteString(L"abcd", -1);
        a << 7;
        a.WriteString(L"skipped", -1);
        a << 8;
    });
    CKwzMemFile* file = Reader(bytes);
    CKwzArchive archive(file, 16);
    // Filled with question marks so that a missing terminator would show in the compare below.
    wchar_t buffer[3] = {L'?', L'?', L'?'};
    // Room for 3 means two characters and the terminator. The "cd" that does not fit must still be
    // taken from the stream, or the 7 behind it would be read from the middle of the string.
    EXPECT_TRUE(archive.ReadString(buffer, 3));
    EXPECT_STREQ(buffer, L"ab");
    int value = 0;
    archive >> value;
    EXPECT_EQ(value, 7);
    // Without a buffer the whole string is passed over, and that counts as success.
    EXPECT_TRUE(archive.ReadString(nullptr, 0));
    archive >> value;
    EXPECT_EQ(value, 8);
    // Nothing is left, so not even the count can be read.
    EXPECT_FALSE(archive.ReadString(buffer, 3));
    delete file;
}

TEST(CKwzArchive, ShortDataReadsAsZeros)
{
    CKwzMemFile* file = Reader({1, 2, 3, 4, 5});
    CKwzArchive archive(file, 2);
    // The second value starts with all bits set, so bytes left untouched by a short read would
    // show.
    unsigned int first = 0, second = 0xFFFFFFFF;
    archive >> first >> second;
    EXPECT_EQ(first, 0x04030201u);
    // One byte, 05, is left for a four-byte read; the other three read as zero. The position then
    // stands at 5, the real end, not at 8.
    EXPECT_EQ(second, 5u);
    EXPECT_EQ(archive.GetPosition(), 5);
    delete file;
}

TEST(CKwzArchive, StringLongerThanTheDataFailsBeforeAllocating)
{
    // A count of 65535 characters with only a few bytes behind it.
    CKwzMemFile* file = Reader({0xFF, 0xFF, 'a', 0, 0, 0});
    // 65535 characters would need 262140 bytes, and 4 follow the count.
    CKwzArchive archive(file, 4096);
    // Old content shows that a failed read empties the target instead of leaving it as it was.
    CKwzStringW text = L"old";
    EXPECT_FALSE(archive._ReadStringW(text));
    EXPECT_TRUE(text.IsEmpty());
    delete file;

    file = Reader({0xFF, 0xFF});
    CKwzArchive throwing(file, 4096);
    // The throw mode outlives the test, so the old setting is kept and put back. With it on, the
    // same failure arrives as a thrown uint32_t.
    const bool previous = KwzSetThrowMode(true);
    EXPECT_THROW(throwing._ReadStringW(text), uint32_t);
    KwzSetThrowMode(previous);
    delete file;
}

TEST(CKwzArchive, OverlongStringsKeepTheStringFormWhole)
{
    const std::wstring longText(70000, L'z');
    bool answered = true;
    const Bytes bytes = Written([&](CKwzArchive& a) {
        // 70000 characters do not fit a 16-bit count. The string is cut to 65535 and the call
        // answers false, but what was written is still well formed.
        answered = a.WriteString(longText.c_str(), -1);
        a << 42;
    });
    EXPECT_FALSE(answered);
    ASSERT_EQ(bytes.size(), 2u + 65535u * 4u + 4u);
    CKwzMemFile* file = Reader(bytes);
    CKwzArchive archive(file, 4096);
    CKwzStringW text;
    EXPECT_TRUE(archive._ReadStringW(text));
    EXPECT_EQ(text.GetLength(), 65535);
    // The 42 reads back only if the count and the characters behind it agree; otherwise the reader
    // would look for it inside the string.
    int tail = 0;
    archive >> tail;
    EXPECT_EQ(tail, 42);
    delete file;
}

TEST(CKwzArchive, WriteAfterReadGivesBackTheReadAhead)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_READWRITE);
    file.Write("0123456789", 10);
    // Back to the start, so that the archive begins reading at the first digit.
    file.SeekToBegin();
    CKwzArchive archive(&file, 8);
    EXPECT_EQ(archive._ReadByte(), '0');
    EXPECT_EQ(archive._ReadByte(), '1');
    // The reader read ahead 8 bytes; the write lands right behind what it took.
    EXPECT_TRUE(archive._WriteByte('X'));
    // Two bytes read and one written make 3, although the stream itself had already been read up
    // to 8.
    EXPECT_EQ(archive.GetPosition(), 3);
    // No Close comes before this compare: the X must be in the stream by now, in place of the 2,
    // with the digits behind it unchanged.
    EXPECT_EQ(std::memcmp(file.GetData(), "01X3456789", 10), 0);
    EXPECT_EQ(archive._ReadByte(), '3');
}

TEST(CKwzArchive, NoStreamFailsQuietly)
{
    // With no stream attached, writes answer false and reads answer zero, without a crash.
    CKwzArchive archive;
    EXPECT_FALSE(archive.IsStoring());
    EXPECT_FALSE(archive._WriteDWord(1));
    EXPECT_FALSE(archive._WriteRawDWord(1));
    EXPECT_EQ(archive._ReadDWord(), 0u);
    EXPECT_FALSE(archive.StartCodec());
    EXPECT_FALSE(archive.SetEncryption(0, L"k"));
}

TEST(CKwzArchive, CompressedSectionBetweenPlainValues)
{
    CKwzMemFile out;
    out.Create(KWZ_ACCESS_WRITE);
    {
        CKwzArchive archive(&out, 64);
        archive << 1;
        ASSERT_TRUE(archive.StartCodec());
        for (int i = 0; i < 5000; ++i)
            archive << i;
        // The codec is started through the archive but ended on the stream. The plain 2 written
        // next must land behind the compressed section.
        ASSERT_TRUE(out.EndCodec());
        archive << 2;
    }
    const Bytes bytes(out.GetData(), out.GetData() + out.GetLength());
    EXPECT_LT(bytes.size(), 5000u * 4u);
    CKwzMemFile* in = Reader(bytes);
    CKwzArchive archive(in, 64);
    int value = 0;
    archive >> value;
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(archive.StartCodec());
    // One flag gives a single failure instead of up to 5000 of them.
    bool same = true;
    for (int i = 0; i < 5000; ++i) {
        archive >> value;
        same = same && value == i;
    }
    EXPECT_TRUE(same);
    // Called while the codec still runs, before EndCodec, so that the plain value behind the
    // section is then read from its right place.
    archive.restoreWritePoint();
    ASSERT_TRUE(in->EndCodec());
    archive >> value;
    EXPECT_EQ(value, 2);
    delete in;
}

// While the codec runs the stream cannot tell its length: an announced length is
// checked against the bytes that really arrive, and what was read ahead is still read.
TEST(CKwzArchive, LengthsUnderTheCodecAreCheckedAgainstTheBytesThatArrive)
{
    CKwzMemFile out;
    out.Create(KWZ_ACCESS_WRITE);
    {
        CKwzArchive archive(&out, 64);
        ASSERT_TRUE(archive.StartCodec());
        for (int i = 0; i < 300; ++i)
            archive << i;
        ASSERT_TRUE(out.EndCodec());
    }
    CKwzMemFile* in = Reader(Bytes(out.GetData(), out.GetData() + out.GetLength()));
    CKwzArchive archive(in, 64);
    ASSERT_TRUE(archive.StartCodec());
    int value = -1;
    archive >> value;
    EXPECT_EQ(value, 0);
    // One of 300 values is taken, so 299 * 4 = 1196 bytes are left: that length passes and 1197
    // does not.
    EXPECT_TRUE(archive._HasRemain(299 * 4));
    EXPECT_FALSE(archive._HasRemain(299 * 4 + 1));
    // 2^40 cut to 32 bits would be 0 and would pass, so the check must keep the full 64-bit
    // length.
    EXPECT_FALSE(archive._HasRemain(int64_t{1} << 40));
    bool same = true;
    // The checks above had to look ahead for bytes; the values must still come out complete and in
    // order.
    for (int i = 1; i < 300; ++i) {
        archive >> value;
        same = same && value == i;
    }
    EXPECT_TRUE(same);
    // Under the codec the position counts unpacked bytes, 1200 here, not the compressed ones in
    // the stream.
    EXPECT_EQ(archive.GetPosition(), 300 * 4);
    ASSERT_TRUE(in->EndCodec());
    delete in;
}
