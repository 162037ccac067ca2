/*
 * Exercises the directory tree of a compound file in memory, with no file on disk. Test records
 * are turned into the 128-byte binary form, loaded into a tree and then looked up by path or
 * index, deleted, or saved back; one test adds entries to a new tree instead. Entries refer to
 * each other by index through previous, next and child links, so a deletion frees slots and
 * relinks siblings but moves no entry. Some records hold links that loop, and lookups and
 * deletions must still end on them.
 */
#include "storage/cfb/DirTreeT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tree = POLE::DirTreeT<void>;
using Entry = POLE::DirEntryT<void>;
constexpr uint32_t kNone = 0xFFFFFFFFu;

// prev, next and child are positions in the record list, with kNone for no link. Type 5 is the
// root, 1 a storage, 2 a stream and 0 a free slot.
struct Record {
    std::wstring name;
    uint8_t type;
    uint32_t prev = kNone;
    uint32_t next = kNone;
    uint32_t child = kNone;
};

void PutU32(unsigned char* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<unsigned char> Directory(const std::vector<Record>& records)
{
    std::vector<unsigned char> bytes(records.size() * 128, 0);
    for (size_t i = 0; i < records.size(); ++i) {
        unsigned char* at = bytes.data() + i * 128;
        const Record& r = records[i];
        for (size_t c = 0; c < r.name.size() && c < 32; ++c) {
            at[2 * c] = static_cast<unsigned char>(r.name[c]);
            at[2 * c + 1] = static_cast<unsigned char>(r.name[c] >> 8);
        }
        // The stored length counts bytes with the terminator: the name a gives 4. A 32-character
        // name would give 66 and is held to the 64 bytes of the name field.
        const size_t length = r.name.empty() ? 0 : std::min<size_t>((r.name.size() + 1) * 2, 64);
        at[64] = static_cast<unsigned char>(length);
        at[66] = r.type;
        PutU32(at + 68, r.prev);
        PutU32(at + 72, r.next);
        PutU32(at + 76, r.child);
        PutU32(at + 116, 0xFFFFFFFEu);
    }
    return bytes;
}

// Root with children DocumentCore, a (storage holding b and c) and Z.
//        root -> a
//        a: prev DocumentCore, next Z, child c
//        c: prev b
std::vector<Record> Sample()
{
    // The indexes run from 0 for the root to 5 for c. DocumentCore hangs on the previous side of a
    // although it sorts after it, so a lookup that trusted the sort order would go on to Z and
    // miss it.
    return {
        {L"Root Entry", 5, kNone, kNone, 2}, {L"DocumentCore", 2}, {L"a", 1, 1, 3, 5}, {L"Z", 2}, {L"b", 2},
        {L"c", 2, 4, kNone, kNone},
    };
}

Tree Load(const std::vector<Record>& records)
{
    Tree tree;
    const std::vector<unsigned char> bytes = Directory(records);
    EXPECT_TRUE(tree.load(bytes.data(), bytes.size()));
    return tree;
}

TEST(DirTreeT, PathLookupIgnoresCaseAndTrailingSlash)
{
    Tree tree = Load(Sample());
    struct Case {
        const wchar_t* path;
        int index;
    };
    // b alone is not found because a path starts at the root's children, and Z/b fails because Z
    // is a stream with nothing below it.
    const Case cases[] = {
        {L"/", 0},
        {L"Root Entry", 0},
        {L"documentcore", 1},
        {L"/DOCUMENTCORE", 1},
        {L"a", 2},
        {L"a/", 2},
        {L"a/b", 4},
        {L"/A/B/", 4},
        {L"a/C", 5},
        {L"z", 3},
        {L"", -1},
        {L"missing", -1},
        {L"a/missing", -1},
        {L"b", -1},
        {L"Z/b", -1},
        {L"missing/b", -1},
    };
    for (const Case& c : cases) {
        Entry* found = tree.entry(c.path, false);
        if (c.index < 0) {
            EXPECT_EQ(found, nullptr) << std::string(c.path, c.path + wcslen(c.path));
        } else {
            EXPECT_EQ(found, tree.entry(static_cast<uint64_t>(c.index)))
                << std::string(c.path, c.path + wcslen(c.path));
        }
    }
    // The records store no parent, so these indexes are worked out from the child and sibling
    // links.
    EXPECT_EQ(tree.entry(L"a/b", false)->parent(), 2u);
    EXPECT_EQ(tree.entry(L"Z", false)->parent(), 0u);
}

TEST(DirTreeT, LoadKeepsFreeSlotsAndSaveWritesTheRecordForm)
{
    // One 512-byte sector: root, a stream with a 32-character name, two free slots.
    const std::wstring longName(32, L'x');
    std::vector<unsigned char> bytes =
        Directory({{L"Root Entry", 5, kNone, kNone, 1}, {longName, 2}, {L"", 0}, {L"", 0}});
    bytes[128 + 64] = 64;  // no room for a terminator
    PutU32(bytes.data() + 128 + 120, 300);
    Tree tree;
    ASSERT_TRUE(tree.load(bytes.data(), bytes.size()));
    ASSERT_EQ(tree.entryCount(), 4u);
    EXPECT_EQ(tree.entry(1)->name(), longName);
    EXPECT_EQ(tree.entry(1)->size(), 300u);
    EXPECT_FALSE(tree.entry(2)->valid());
    EXPECT_EQ(tree.entry(L"", false), nullptr);

    // The 0xAA filling lets a byte that save leaves untouched stand out. A buffer one byte short
    // of the four 128-byte records is refused.
    std::vector<unsigned char> saved(512, 0xAA);
    EXPECT_FALSE(tree.save(saved.data(), 511));
    ASSERT_TRUE(tree.save(saved.data(), saved.size()));
    const unsigned char* record = saved.data() + 128;
    // Bytes 60 and 61 hold the 31st character, 62 and 63 the terminator; the length 64 is (31 + 1)
    // * 2. Byte 67 is the node colour, 0 when loaded and saved as 1, black.
    EXPECT_EQ(record[60], 'x');
    EXPECT_EQ(record[62], 0);  // cut to 31 characters
    EXPECT_EQ(record[64], 64);
    EXPECT_EQ(record[66], 2);
    EXPECT_EQ(record[67], 1);
    EXPECT_EQ(record[120] | (record[121] << 8), 300);
    EXPECT_EQ(saved[2 * 128 + 66], 0);
}

TEST(DirTreeT, DeleteRefusesTheRootAndMissingPaths)
{
    Tree tree = Load(Sample());
    EXPECT_FALSE(tree.delete_entry(L"/"));
    EXPECT_FALSE(tree.delete_entry(L"Root Entry"));
    EXPECT_FALSE(tree.delete_entry(L"missing"));
    EXPECT_NE(tree.entry(L"a/b", false), nullptr);
}

TEST(DirTreeT, DeletingAStorageTakesEverythingBelowIt)
{
    Tree tree = Load(Sample());
    ASSERT_TRUE(tree.delete_entry(L"a"));
    // The slots of the deleted entries remain, so the indexes of the others still hold.
    EXPECT_EQ(tree.entryCount(), 6u);
    for (uint64_t i : {2u, 4u, 5u})
        EXPECT_FALSE(tree.entry(i)->valid()) << i;
    // a had both siblings: Z takes its place and DocumentCore hangs below Z.
    EXPECT_EQ(tree.entry(0)->child(), 3u);
    EXPECT_EQ(tree.entry(3)->prev(), 1u);
    EXPECT_NE(tree.entry(L"documentcore", false), nullptr);
    EXPECT_NE(tree.entry(L"Z", false), nullptr);
}

TEST(DirTreeT, DeletingALeafClearsTheLinkToIt)
{
    Tree tree = Load(Sample());
    ASSERT_TRUE(tree.delete_entry(L"a/b"));
    EXPECT_EQ(tree.entry(5)->prev(), kNone);
    ASSERT_TRUE(tree.delete_entry(L"a/c"));
    EXPECT_EQ(tree.entry(2)->child(), kNone);
    EXPECT_EQ(tree.entry(L"a/c", false), nullptr);
}

TEST(DirTreeT, LoopingLinksEndWalksAndDeletions)
{
    // Storage s whose child t names itself as its next sibling; u and v name each
    // other below the root.
    Tree tree = Load({
        {L"Root Entry", 5, kNone, kNone, 1},
        {L"s", 1, kNone, 3, 2},
        {L"t", 2, kNone, 2, kNone},
        {L"u", 2, 4, 4, kNone},
        {L"v", 2, 3, 3, kNone},
    });
    EXPECT_EQ(tree.entry(L"s/t", false), tree.entry(2));
    EXPECT_EQ(tree.entry(L"v", false), tree.entry(4));
    // t leads back to itself, so the walk below s cannot finish and the deletion is refused. From
    // u the next links go 3, 4, 3 and reach no right end, hence kNone.
    EXPECT_FALSE(tree.delete_entry(L"s"));
    EXPECT_EQ(tree.find_rightmost_sibling(3), kNone);
}

}  // namespace

namespace {

TEST(DirTreeT, AddedEntriesAreFoundAndGoWithTheirStorage)
{
    Tree tree;
    Entry* storage = tree.add_entry(0, L"BookMain", Entry::kStorage);
    ASSERT_NE(storage, nullptr);
    const uint64_t storageIndex = storage->index();
    // More sheets than a deletion may walk deep: the siblings are linked balanced first.
    for (int i = 0; i < 3000; ++i)
        ASSERT_NE(tree.add_entry(storageIndex, L"Sheet" + std::to_wstring(i), Entry::kStream), nullptr) << i;
    ASSERT_NE(tree.add_entry(0, L"BookData", Entry::kStream), nullptr);
    EXPECT_EQ(tree.entry(std::wstring(L"bookmain/sheet2999"), false)->parent(), storageIndex);
    EXPECT_EQ(tree.entry(std::wstring(L"/BookMain"), false), storage) << "pointers stay valid as entries are added";

    // storageIndex + 1 is Sheet0, the first stream added after BookMain, so the fifth row asks for
    // a child below a stream.
    const struct {
        const char* name;
        uint64_t parent;
        std::wstring leaf;
    } refused[] = {
        {"same name, other case", 0, L"BOOKDATA"},
        {"empty name", 0, L""},
        {"name beyond 31 characters", 0, std::wstring(32, L'x')},
        {"name with a slash", 0, L"a/b"},
        {"below a stream", storageIndex + 1, L"Child"},
        {"below no entry", 99999, L"Child"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(tree.add_entry(r.parent, r.leaf, Entry::kStream), nullptr) << r.name;

    ASSERT_TRUE(tree.delete_entry(L"BookMain"));
    EXPECT_EQ(tree.entry(std::wstring(L"BookMain/Sheet7"), false), nullptr);
    // valid() must agree with the name at each index past the root: BookData stays, and the 3001
    // slots of BookMain and its sheets are free.
    for (uint64_t i = 1; i < tree.entryCount(); ++i)
        EXPECT_EQ(tree.entry(i)->valid(), tree.entry(i)->name() == L"BookData") << i;
}

}  // namespace
