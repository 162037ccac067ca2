/*
 * Builds property sets in memory, writes them to streams and reads them back, checking values,
 * exact bytes and refusals. The shared typed values fill two sections and later verify a set that
 * was read back, so one check serves memory streams and compound files alike. Damage tests start
 * from good output and alter it, finding positions from the offsets stored in it.
 */
#include "storage/property/CKwzPropertySet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

#include "storage/cfb/CKwzStorage.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/storage/support/StorageTempFolder.h"

namespace {

const _GUID kSummary = {0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}};
const _GUID kOther = {0xD5CDD502, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE}};

std::vector<uint8_t> Written(CKwzPropertySet& set)
{
    CKwzMemFile memory;
    memory.Create(KWZ_ACCESS_READWRITE);
    EXPECT_TRUE(set.WriteToStream(memory));
    return std::vector<uint8_t>(memory.GetData(), memory.GetData() + memory._GetLength());
}

bool ReadBack(const std::vector<uint8_t>& bytes, CKwzPropertySet& set)
{
    // The extra byte keeps the allocation non-zero for empty input; the stream is told the true
    // size.
    void* block = std::malloc(bytes.size() + 1);
    std::memcpy(block, bytes.data(), bytes.size());
    CKwzMemFile memory(block, static_cast<uint32_t>(bytes.size()));
    return set.ReadFromStream(memory);
}

// Typed values of every kind the sets carry, set into the summary section.
struct TypedValues {
    int16_t i2 = -1234;
    int16_t boolean = -1;
    int32_t i4 = -70000;
    float r4 = 1.5f;
    double r8 = -2.25;
    int64_t i8 = -0x123456789LL;
    uint64_t filetime = 0x01D0000012345678ULL;
    _GUID clsid = kOther;
    // The first four bytes hold the payload length, 5, lowest byte first, and the five payload
    // bytes follow.
    uint8_t blob[9] = {5, 0, 0, 0, 1, 2, 3, 4, 5};
    uint8_t vector[12] = {2, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0};

    void SetInto(CKwzPropertySet& set) const
    {
        // The last character lies above U+FFFF and needs two of the 16-bit units this text is
        // stored in, so the round trip covers pairs as well as single units.
        EXPECT_TRUE(set.Set(kSummary, 2, L"Title \u00e9\u4e2d\U0001F600", 31));
        EXPECT_TRUE(set.Set(kSummary, 3, L"Subject", 8));
        EXPECT_TRUE(set.Set(kSummary, 4, "narrow", 30));
        EXPECT_TRUE(set.Set(kSummary, 5, &i2, 2));
        EXPECT_TRUE(set.Set(kSummary, 6, &boolean, 11));
        EXPECT_TRUE(set.Set(kSummary, 7, &i4, 3));
        EXPECT_TRUE(set.Set(kSummary, 8, &r4, 4));
        EXPECT_TRUE(set.Set(kSummary, 9, &r8, 5));
        EXPECT_TRUE(set.Set(kSummary, 10, &i8, 20));
        EXPECT_TRUE(set.Set(kSummary, 11, &filetime, 64));
        EXPECT_TRUE(set.Set(kSummary, 12, &clsid, 72));
        EXPECT_TRUE(set.Set(kSummary, 13, blob, 65));
        EXPECT_TRUE(set.Set(kSummary, 14, vector, 0x1003));
        EXPECT_TRUE(set.Set(kSummary, 15, nullptr, 31));
        EXPECT_TRUE(set.Set(kOther, 2, L"", 31));
        // The Set calls above create the section; naming it earlier would dereference a section
        // that is not there yet.
        set.GetSection(kSummary)->SetSectionName(L"Summary");
        EXPECT_TRUE(set.GetSection(kSummary)->SetPropertyName(2, L"Title"));
    }

    void Check(const CKwzPropertySet& set) const
    {
        uint32_t size = 0;
        EXPECT_STREQ(static_cast<const wchar_t*>(set.Get(kSummary, 2)), L"Title \u00e9\u4e2d\U0001F600");
        EXPECT_STREQ(static_cast<const wchar_t*>(set.Get(kSummary, 3, &size)), L"Subject");
        // Sizes of text count the terminator: seven letters plus one make 8 wide characters here,
        // and "narrow" gives 6 + 1 = 7 bytes below.
        EXPECT_EQ(size, 8 * sizeof(wchar_t));
        EXPECT_STREQ(static_cast<const char*>(set.Get(kSummary, 4, &size)), "narrow");
        EXPECT_EQ(size, 7u);
        EXPECT_EQ(std::memcmp(set.Get(kSummary, 5), &i2, 2), 0);
        EXPECT_EQ(std::memcmp(set.Get(kSummary, 6), &boolean, 2), 0);
        EXPECT_EQ(std::memcmp(set.Get(kSummary, 7), &i4, 4), 0);
        EXPECT_EQ(std::memcmp(set.Get(kSummary, 8), &r4, 4), 0);
        EXPECT_EQ(std::memcmp(set.Get(kSummary, 9), &r8, 8), 0);
        EXPECT_EQ(std::memcmp(set.Get(kSummary, 10), &i8, 8), 0);
        EXPECT_EQ(std::memcmp(set.Get(kSummary, 11), &filetime, 8), 0);
        EXPECT_EQ(std::memcmp(set.Get(kSummary, 12, &size), &clsid, 16), 0);
        EXPECT_EQ(size, 16u);
        // The returned pointer starts at the length prefix, so nine bytes are compared, while the
        // reported size counts just the five payload bytes. The vector below differs: its size of
        // 12 includes the 4-byte count.
        EXPECT_EQ(std::memcmp(set.Get(kSummary, 13, &size), blob, 9), 0);
        EXPECT_EQ(size, 5u);
        EXPECT_EQ(std::memcmp(set.Get(kSummary, 14, &size), vector, 12), 0);
        EXPECT_EQ(size, 12u);
        EXPECT_EQ(set.GetProperty(kSummary, 14)->GetType(), 0x1003u);
        EXPECT_STREQ(static_cast<const wchar_t*>(set.Get(kSummary, 15)), L"");
        EXPECT_STREQ(static_cast<const wchar_t*>(set.Get(kOther, 2)), L"");
        const CKwzPropertySection* section = set.GetSection(kSummary);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->GetSectionName(), "Summary");
        uint32_t id = 0;
        EXPECT_TRUE(section->GetPropertyId(L"TITLE", &id));
        EXPECT_EQ(id, 2u);
    }
};

TEST(CKwzPropertySet, EmptySetIsTheBareHeader)
{
    CKwzPropertySet set;
    // 28 bytes: the byte order mark, a zero word, the OS version 0x00020000 lowest byte first, a
    // 16-byte class ID of zeros and a zero section count.
    const std::vector<uint8_t> expected = {0xFE, 0xFF, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                           0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> bytes = Written(set);
    EXPECT_EQ(bytes, expected);
    CKwzPropertySet back;
    EXPECT_TRUE(ReadBack(bytes, back));
    EXPECT_EQ(back.GetSectionCount(), 0u);
    EXPECT_EQ(back.GetByteOrder(), 0xFFFE);
    EXPECT_EQ(back.GetOSVersion(), 0x00020000u);
}

TEST(CKwzPropertySet, SectionLayoutHasPaddedValuesAndTheDictionary)
{
    CKwzPropertySet set;
    ASSERT_TRUE(set.Set(kSummary, 2, L"ab", 31));
    const std::vector<uint8_t> bytes = Written(set);
    // Header, one section entry, section at 48: size, count 2, table, the text value,
    // then the dictionary holding just the empty section name.
    ASSERT_EQ(bytes.size(), 48u + 8 + 16 + 16 + 16);
    EXPECT_EQ(bytes[24], 1);
    // The section starts right after the 28-byte header and one 20-byte entry, made of a 16-byte
    // ID and a 4-byte offset: 28 + 20 = 48.
    EXPECT_EQ(bytes[44], 48);
    EXPECT_EQ(bytes[48], 56);
    EXPECT_EQ(bytes[52], 2);
    EXPECT_EQ(bytes[56], 2);   // property 2 first
    // Offsets count from the section start, so the value follows 8 bytes of size and count and two
    // 8-byte table entries: 8 + 16 = 24. The dictionary comes 16 bytes later, at 40.
    EXPECT_EQ(bytes[60], 24);  // at its offset in the section
    EXPECT_EQ(bytes[64], 0);   // the dictionary follows
    EXPECT_EQ(bytes[68], 40);
    const std::vector<uint8_t> value(bytes.begin() + 72, bytes.begin() + 88);
    // Type 31, then a count of 3 that includes the terminator, then three 16-bit units. That makes
    // 4 + 4 + 6 = 14 bytes, and two zeros pad the value to a multiple of four.
    EXPECT_EQ(value, (std::vector<uint8_t>{31, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0}));
    const std::vector<uint8_t> dictionary(bytes.begin() + 88, bytes.end());
    EXPECT_EQ(dictionary, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CKwzPropertySet, TypedValuesRoundTripThroughMemory)
{
    CKwzPropertySet set(kOther);
    TypedValues values;
    values.SetInto(set);
    CKwzPropertySet back;
    ASSERT_TRUE(ReadBack(Written(set), back));
    EXPECT_EQ(back.GetClassID(), kOther);
    EXPECT_EQ(back.GetSectionCount(), 2u);
    ASSERT_NO_FATAL_FAILURE(values.Check(back));
}

TEST(CKwzPropertySet, SectionsAndPropertiesAreFoundAndRemoved)
{
    CKwzPropertySet set;
    // An all-zero ID asks for the first section, so it finds nothing in an empty set and kOther,
    // added first, further down. Removal does not treat it that way and leaves both sections in
    // place.
    EXPECT_EQ(set.GetSection(_GUID{}), nullptr);
    const int32_t four = 4;
    ASSERT_TRUE(set.Set(kOther, 1, &four, 3));
    ASSERT_TRUE(set.Set(kSummary, 1, &four, 3));
    EXPECT_EQ(set.GetSection(_GUID{}), set.GetSection(kOther));
    set.RemoveSection(_GUID{});
    EXPECT_EQ(set.GetSectionCount(), 2u);
    EXPECT_FALSE(set.Set(kSummary, 9, &four));
    // The refused type still costs the property its old value: it stays in the section, but Get
    // answers null and a later Set without a type fails.
    EXPECT_FALSE(set.Set(kSummary, 1, &four, 0x77));
    EXPECT_EQ(set.Get(kSummary, 1), nullptr);
    EXPECT_FALSE(set.Set(kSummary, 1, &four));
    CKwzPropertySet failing;
    failing.AddProperty(kSummary, *set.GetProperty(kSummary, 1));
    CKwzMemFile memory;
    memory.Create(KWZ_ACCESS_READWRITE);
    // A property without a usable value fails the whole write before a single byte reaches the
    // stream.
    EXPECT_FALSE(failing.WriteToStream(memory));
    EXPECT_EQ(memory._GetLength(), 0);
    set.Remove(kOther, 1);
    EXPECT_EQ(set.Get(kOther, 1), nullptr);
    set.RemoveAll();
    EXPECT_EQ(set.GetSectionCount(), 0u);
}

TEST(CKwzPropertySet, DamagedStreamsFailWithoutOversizedReads)
{
    CKwzPropertySet set;
    TypedValues values;
    values.SetInto(set);
    const std::vector<uint8_t> good = Written(set);
    auto patched = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        CfbTestFile::patchU32(bytes, at, value);
        return bytes;
    };
    // Both positions come from offsets in the good bytes; two bytes of each are enough because the
    // set is small. The first table entry's offset sits at 12 within the section.
    const size_t section = good[44] | (good[45] << 8);
    const size_t firstValue = section + (good[section + 12] | (good[section + 13] << 8));
    // In order: a cut inside the 28-byte header, a cut inside the first section's property table,
    // then a huge section count, section offset and property count, a type of 0x99 and a huge text
    // length.
    const std::vector<uint8_t> cases[] = {
        std::vector<uint8_t>(good.begin(), good.begin() + 20),
        std::vector<uint8_t>(good.begin(), good.begin() + 100),
        patched(24, 0xFFFFFFFF),
        patched(44, 0x7FFFFFF0),
        patched(section + 4, 0x10000000),
        patched(firstValue, 0x99),
        patched(firstValue + 4, 0xFFFFFFF0),
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CKwzPropertySet back;
        EXPECT_FALSE(ReadBack(cases[i], back)) << i;
    }
}

// Every section table entry may point at the same section: a small stream would then be
// read over and over. Sections never share bytes in a real set, so the whole read is
// held to the stream's length.
TEST(CKwzPropertySet, SectionsThatShareBytesAreRefused)
{
    CKwzPropertySet set;
    TypedValues values;
    values.SetInto(set);
    const std::vector<uint8_t> good = Written(set);
    const size_t section = good[44] | (good[45] << 8);
    const uint32_t entries = 40;
    std::vector<uint8_t> bytes(good.begin(), good.begin() + 24);
    // The shared section is placed behind the enlarged table, at 28 + 40 x 20 = 828, and every
    // entry is pointed there.
    const size_t shared = 28 + entries * 20;
    bytes.resize(shared);
    CfbTestFile::patchU32(bytes, 24, entries);
    for (uint32_t i = 0; i < entries; ++i) {
        std::copy(good.begin() + 28, good.begin() + 44, bytes.begin() + 28 + i * 20);
        CfbTestFile::patchU32(bytes, 28 + i * 20 + 16, static_cast<uint32_t>(shared));
    }
    // The section moves as a block and stays readable because the offsets inside it count from its
    // own start.
    bytes.insert(bytes.end(), good.begin() + static_cast<long>(section), good.end());
    CKwzPropertySet back;
    EXPECT_FALSE(ReadBack(bytes, back));
    EXPECT_LE(back.GetSectionCount(), 2u);
}

class CKwzPropertySetCompound : public StorageTempFolder {};

TEST_F(CKwzPropertySetCompound, RoundTripsThroughACompoundStream)
{
    // The two sizes fall on either side of 4096 bytes, the format's usual limit below which a
    // stream lives in the mini stream.
    for (size_t room : {size_t{1024}, size_t{8192}}) {
        CfbTestFile cfb;
        cfb.addStream(L"DocumentCore", std::vector<uint8_t>(128, 0));
        cfb.addStream(L"BookSummaryInformation", std::vector<uint8_t>(room, 0));
        const std::wstring path = WriteFile("book.cfb", cfb.build());
        CKwzPropertySet set;
        TypedValues values;
        values.SetInto(set);
        {
            CKwzStorage storage(new POLE::StorageT<void>(path, std::ios_base::out, false), true);
            CKwzStream stream;
            ASSERT_TRUE(storage.OpenStream(L"BookSummaryInformation", stream, 0x12));
            ASSERT_TRUE(set.WriteToStream(stream)) << room;
        }
        CKwzStorage storage(new POLE::StorageT<void>(path, std::ios_base::in, false), true);
        CKwzStream stream;
        ASSERT_TRUE(storage.OpenStream(L"BookSummaryInformation", stream, 0x10));
        CKwzPropertySet back;
        ASSERT_TRUE(back.ReadFromStream(stream)) << room;
        ASSERT_NO_FATAL_FAILURE(values.Check(back));
    }
}

TEST_F(CKwzPropertySetCompound, TooSmallAStreamRefusesTheSet)
{
    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", std::vector<uint8_t>(128, 0));
    // The header and two section entries alone need 28 + 2 x 20 = 68 bytes, more than the 64 here,
    // and writing does not enlarge the stream.
    cfb.addStream(L"BookSummaryInformation", std::vector<uint8_t>(64, 0));
    CKwzStorage storage(new POLE::StorageT<void>(WriteFile("book.cfb", cfb.build()), std::ios_base::out, false), true);
    CKwzStream stream;
    ASSERT_TRUE(storage.OpenStream(L"BookSummaryInformation", stream, 0x12));
    CKwzPropertySet set;
    TypedValues values;
    values.SetInto(set);
    EXPECT_FALSE(set.WriteToStream(stream));
}

// The summary stream's entry claims 4 GiB while its chain holds 4 KiB, and the set's
// section count asks for count x 20 bytes of table: the count is checked against the
// bytes the stream really has, so the read fails before allocating.
TEST_F(CKwzPropertySetCompound, ACountBeyondTheStreamsChainIsRefused)
{
    std::vector<uint8_t> summary(4096, 0);
    // At 20 bytes an entry this asks for 0xFFFFFFF0 bytes, which still fits in 32 bits without
    // wrapping.
    CfbTestFile::patchU32(summary, 24, 0x0CCCCCCCu);
    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", std::vector<uint8_t>(128, 0));
    const int index = cfb.addStream(L"BookSummaryInformation", summary);
    std::vector<uint8_t> bytes = cfb.build();
    // The stream size field sits 120 bytes into a directory entry; only its low 32 bits are
    // changed.
    CfbTestFile::patchU32(bytes, cfb.dirEntryOffset(index) + 120, 0xFFFFFFFFu);
    CKwzStorage storage(new POLE::StorageT<void>(WriteFile("book.cfb", bytes), std::ios_base::in, false), true);
    CKwzStream stream;
    ASSERT_TRUE(storage.OpenStream(L"BookSummaryInformation", stream, 0x10));
    EXPECT_EQ(stream.GetLength(), 4096);
    CKwzPropertySet set;
    EXPECT_FALSE(set.ReadFromStream(stream));
}

}  // namespace
