/*
 * Covers the memory stream: reading a caller's block, growth, overwriting, detaching,
 * closed-stream failures and the temporary file a stream can write for itself. The first tests
 * need no disk. The later ones share a fixture that points the "Temp" path variable at a folder of
 * their own, because GetFilePath creates its file there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/KwzFile.h"
#include "foundation/KwzPathVar.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/storage/support/ThrowModeGuard.h"
#include "tests/support/PlvTempFolder.h"

namespace {

void* Block(const std::vector<uint8_t>& bytes)
{
    // Allocated with malloc and not freed here; the block is handed to the stream under test.
    void* block = std::malloc(bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

}  // namespace

TEST(CKwzMemFile, CallersBlockReadsToItsEndAndSeeksStayInside)
{
    CKwzMemFile file(Block({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 10);
    EXPECT_FALSE(file.IsStoring());
    uint8_t buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 16), 10);
    EXPECT_EQ(buffer[9], 9);
    EXPECT_EQ(file.Read(buffer, 16), 0);
    // The end itself is a valid position; one past it is refused and the position stays at 10.
    EXPECT_EQ(file.Seek(10, 0), 10);
    EXPECT_EQ(file.Seek(11, 0), -1);
    EXPECT_EQ(file.GetPosition(), 10);
    EXPECT_EQ(file.Seek(-3, 2), 7);
    // From 7 this would be -1, so it is refused, and the read below still starts at 7.
    EXPECT_EQ(file.Seek(-8, 1), -1);
    EXPECT_EQ(file.Seek(0, 7), -1);
    EXPECT_EQ(file.Read(buffer, 2), 2);
    EXPECT_EQ(buffer[0], 7);
}

// Small streams grow to the next kilobyte; larger ones by at least half their block, so
// writing a large stream piecewise does not copy it once per kilobyte.
TEST(CKwzMemFile, GrowsInKilobytesByAtLeastHalfTheBlock)
{
    struct Case {
        std::vector<uint32_t> writes;
        uint32_t capacity;
    };
    // A full block grows to the larger of the size needed and one and a half times the block,
    // rounded up to 1024. With 4096 full, one more byte gives 6144; with 6144 full, 10000 more
    // need 16144, which beats 9216 and rounds to 16384.
    const Case cases[] = {
        {{1}, 1024},    {{1, 1024}, 2048}, {{1024}, 1024},      {{1023, 1}, 1024},
        {{3000}, 3072}, {{4096, 1}, 6144}, {{10240, 1}, 15360}, {{6144, 10000}, 16384},
    };
    for (const Case& c : cases) {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        EXPECT_EQ(file.GetCapacity(), 0u);
        uint32_t total = 0;
        for (uint32_t n : c.writes) {
            const std::vector<uint8_t> bytes(n, 0x5A);
            ASSERT_EQ(file.Write(bytes.data(), n), n);
            total += n;
        }
        EXPECT_EQ(file.GetCapacity(), c.capacity) << total;
        EXPECT_EQ(file.GetLength(), total);
    }
}

TEST(CKwzMemFile, OverwritesInsideAndSetLengthOnlyGrowsWithZeros)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    file.Write("abcdef", 6);
    file.Seek(2, 0);
    file.Write("XY", 2);
    EXPECT_EQ(file.GetLength(), 6);
    // A shorter length is answered with true but changes nothing; growing to 9 fills the three new
    // bytes with zeros.
    EXPECT_TRUE(file._SetLength(3));
    EXPECT_EQ(file.GetLength(), 6);
    EXPECT_TRUE(file._SetLength(9));
    EXPECT_EQ(file.GetLength(), 9);
    EXPECT_EQ(std::memcmp(file.GetData(), "abXYef\0\0\0", 9), 0);
}

TEST(CKwzMemFile, DetachHandsOutExactlyTheContentAndClosesTheStream)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    file.Write("hello", 5);
    uint32_t size = 0;
    void* block = file.Detach(&size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(std::memcmp(block, "hello", 5), 0);
    // The detached block belongs to the caller, who releases it with free.
    std::free(block);
    EXPECT_FALSE(file.IsOpen());
    uint8_t byte = 0;
    EXPECT_EQ(file._Read(&byte, 1), -1);
    EXPECT_EQ(file._Write(&byte, 1), -1);
    EXPECT_FALSE(file._SetLength(4));
    EXPECT_EQ(file._GetLength(), 0);

    CKwzMemFile empty;
    empty.Create(KWZ_ACCESS_WRITE);
    // The pointer is not checked, since free accepts null.
    void* none = empty.Detach(&size);
    EXPECT_EQ(size, 0u);
    std::free(none);
}

TEST(CKwzMemFile, ClosedStreamThrowsOnlyInThrowMode)
{
    CKwzMemFile file;
    uint8_t byte = 0;
    {
        ThrowModeGuard mode(false);
        EXPECT_EQ(file.Read(&byte, 1), -1);
    }
    {
        ThrowModeGuard mode(true);
        EXPECT_THROW(file.Read(&byte, 1), uint32_t);
        EXPECT_THROW(file.Seek(0, 0), uint32_t);
    }
    // Both guards have put the earlier mode back by now.
    EXPECT_FALSE(KwzGetThrowMode());
}

class CKwzMemFileTemp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears path variables left by an earlier test before adding this one; TearDown clears
        // again so none points at a deleted folder.
        _IntSystemReleasePath();
        ASSERT_TRUE(_IntAddPathVar(L"Temp", m_temp.Path().wstring().c_str()));
    }
    void TearDown() override { _IntSystemReleasePath(); }

    // Casts each character on its own, so it is right only for ASCII paths.
    static std::string Narrow(const wchar_t* path) { return std::string(path, path + std::wcslen(path)); }

    PlvTempFolder m_temp;
};

TEST_F(CKwzMemFileTemp, FilePathIsWrittenOnceAndRemovedWithTheStream)
{
    std::string path;
    {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        file.Write("content", 7);
        const wchar_t* first = file.GetFilePath();
        ASSERT_NE(first, nullptr);
        // Copied because the path is needed after the stream is gone.
        path = Narrow(first);
        EXPECT_NE(path.find("/mem"), std::string::npos);
        EXPECT_EQ(path.substr(path.size() - 4), ".tmp");
        file.Write("more", 4);
        EXPECT_EQ(Narrow(file.GetFilePath()), path);
        // The file keeps the 7 bytes from the first call; the four written later are not added,
        // and the same path is answered.
        EXPECT_EQ(std::filesystem::file_size(path), 7u);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(CKwzMemFileTemp, ExtensionChoice)
{
    struct Case {
        const wchar_t* extension;
        int32_t image;
        const char* suffix;
    };
    // Without an extension an image gets .gif, a given "png" is used as it stands, and "jpeg" on a
    // non-image falls back to .tmp.
    const Case cases[] = {{nullptr, 1, ".gif"}, {L"png", 1, ".png"}, {L"jpeg", 0, ".tmp"}};
    for (const Case& c : cases) {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        file.SetImage(c.image);
        file.SetExtension(c.extension);
        const wchar_t* path = file.GetFilePath();
        ASSERT_NE(path, nullptr);
        const std::string narrow = Narrow(path);
        EXPECT_EQ(narrow.substr(narrow.size() - 4), c.suffix);
    }
}

TEST_F(CKwzMemFileTemp, PlantedLinksAtTheNextNamesAreNeverWrittenThrough)
{
    // Learn the naming, then plant links at the names that come next.
    std::string probe;
    {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        ASSERT_NE(file.GetFilePath(), nullptr);
        probe = Narrow(file.GetFilePath());
    }
    const std::string victim = (m_temp / "victim").string();
    {
        FILE* f = fopen(victim.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fputs("keep", f);
        fclose(f);
    }
    // Names are ".../mem<counter:8 hex>0000.tmp"; the counter only grows.
    const size_t at = probe.rfind("/mem") + 4;
    // Eight hex digits follow "/mem". If the probe had 0000000a, links are planted at 0000000b,
    // 0000000c and 0000000d, each followed by 0000.tmp.
    const unsigned long counter = std::stoul(probe.substr(at, 8), nullptr, 16);
    std::vector<std::string> links;
    for (unsigned long next = counter + 1; next <= counter + 3; ++next) {
        char name[32];
        std::snprintf(name, sizeof name, "%08lx0000.tmp", next);
        links.push_back(probe.substr(0, at) + name);
        ASSERT_EQ(symlink(victim.c_str(), links.back().c_str()), 0);
    }
    {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        file.Write("evil", 4);
        const wchar_t* path = file.GetFilePath();
        ASSERT_NE(path, nullptr);
        // The stream must pick a name that is not taken by a link.
        for (const std::string& link : links)
            EXPECT_NE(Narrow(path), link);
    }
    std::string kept(4, '\0');
    {
        FILE* f = fopen(victim.c_str(), "rb");
        fread(kept.data(), 1, 4, f);
        fclose(f);
    }
    // Writing through a link would have turned this into "evil".
    EXPECT_EQ(kept, "keep");
    for (const std::string& link : links)
        unlink(link.c_str());
}
