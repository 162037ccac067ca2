/*
 * Checks the binary form of a parameter set by saving sets into a memory file, comparing the bytes
 * and loading them back. Save and Load wrap the archive calls, so the tests deal with byte vectors
 * and sets. They cover the record layout, the limits of its fields, cut or oversized data, and the
 * path of payload ids through manager and mapper.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "params/forms/KwzParamSetBinary.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/params/support/NewParameterSet.h"
#include "tests/params/support/TestBinDataManager.h"
#include "tests/params/support/TestShapeMapper.h"
#include "tests/storage/support/RecordBlockBytes.h"

namespace {

// A manager that maps payload ids for a file: memory id m is file id m + 1000. Saving
// and loading without a mapper keep the id, as the engine's manager does.
class MappingManager : public TestBinDataManager {
public:
    // Changes the id in place. Without a mapper the reference is added on save, with one on load,
    // so a save and a load together add one reference either way.
    bool MapID(IKwzShapeMapperCtx* mapper, uint32_t* id, bool saving) override
    {
        if (!mapper) {
            if (saving)
                AddRefData(*id);
            return true;
        }
        if (saving) {
            // The mapper must get the memory id, so this comes before the shift: 7 is noted and
            // 1007 written.
            mapper->AddID(KWZ_IDMAP_BINDATA, *id);
            *id += 1000;
        } else {
            *id -= 1000;
            AddRefData(*id);
        }
        return true;
    }
};

struct Saved {
    bool ok;
    Bytes bytes;
};

Saved Save(const CKwzParameterSet& set, IKwzBinDataManager* manager, IKwzShapeMapperCtx* mapper = nullptr,
           void* target = nullptr)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzArchive archive(&file, 64);
    const bool ok = KwzParamSetSave(archive, set, manager, mapper, target);
    // The archive is closed before the file is read, so that nothing is still on its way there;
    // the bytes are copied out because the file ends with this function.
    archive.Close();
    return {ok, Bytes(file.GetData(), file.GetData() + file.GetLength())};
}

bool Load(const Bytes& bytes, CKwzParameterSet& set, IKwzBinDataManager* manager, IKwzShapeMapperCtx* mapper = nullptr)
{
    // The extra byte gives an empty input a real block too, since malloc(0) may return null. The
    // block goes to the memory file and is not freed here.
    void* block = std::malloc(bytes.size() + 1);
    if (!bytes.empty())
        std::memcpy(block, bytes.data(), bytes.size());
    CKwzMemFile file(block, static_cast<uint32_t>(bytes.size()));
    CKwzArchive archive(&file, 64);
    return KwzParamSetLoad(archive, set, manager, mapper, nullptr);
}

TEST(KwzParamSetBinary, RecordsHaveTheirByteLayout)
{
    TestBinDataManager manager;
    CKwzParameterSet set = NewSet(0x1234);
    set.SetUInt(0x10, KWZ_PARAM_UINT32, 5);
    set.SetString(0x11, L"ab");
    set.SetFloat(0x12, KWZ_PARAM_FLOAT, 1.0f);
    CKwzParameterArray array;
    ASSERT_TRUE(set.CreateItemArray(0x13, 1, array));
    set.SetBinData(0x14, 9, &manager);
    const Saved saved = Save(set, nullptr);
    ASSERT_TRUE(saved.ok);
    // Numbers are stored low byte first, text in four bytes per character. Each item starts with a
    // two-byte id and a two-byte type; the type words 0x8001 and 0x8002 stand for array and binary
    // data. 1.0f is 0x3F800000, hence the bytes 00 00 80 3F.
    const Bytes expected = {
        0x34, 0x12, 5,    0,    0, 0,                                  // set id, item count
        0x10, 0,    8,    0,    5, 0, 0,    0,                         // id, type 8, value
        0x11, 0,    1,    0,    2, 0, 'a',  0,    0, 0, 'b', 0, 0, 0,  // id, text of 2
        0x12, 0,    12,   0,    0, 0, 0x80, 0x3F, 0, 0, 0,   0,        // float in the 8-byte word
        0x13, 0,    0x01, 0x80, 1, 0, 0,    0,    0, 0, 0,   0, 0, 0,  // array of one empty element
        0x14, 0,    0x02, 0x80,                                        // binary data without a manager
    };
    EXPECT_EQ(saved.bytes, expected);

    CKwzParameterSet read;
    ASSERT_TRUE(Load(saved.bytes, read, nullptr));
    // Saved without a manager, the item keeps its type but loses its payload id: 9 went in, 0
    // comes out.
    EXPECT_EQ(read.GetType(0x14), KWZ_PARAM_BINDATA);
    EXPECT_EQ(read.GetBinData(0x14), 0u);
}

TEST(KwzParamSetBinary, ASetTreeRoundTripsToAnEquivalentSet)
{
    TestBinDataManager manager;
    CKwzParameterSet set = NewSet(538);
    set.SetString(1, L"text \U0001F600");
    set.SetString(2, L"");
    set.SetGUID(3, {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}});
    set.SetDouble(4, KWZ_PARAM_DOUBLE, -0.1);
    set.SetUInt64(5, KWZ_PARAM_UINT64, 0xff0000ff000000ULL);
    set.SetInt(6, KWZ_PARAM_INT8, -1);
    set.SetBinData(7, 44, &manager);
    CKwzParameterSet nested;
    ASSERT_TRUE(set.CreateItemSet(8, 600, nested));
    nested.SetString(1, L"inner");
    CKwzParameterArray array;
    ASSERT_TRUE(nested.CreateItemArray(2, 2, array));
    array.SetUInt64(0, KWZ_PARAM_INT64, 5);
    CKwzParameterSet inArray(KwzCreateParameterSet(9), false);
    inArray.GetInterface()->AddRef();  // the array takes over this reference
    ASSERT_TRUE(array.GetInterface()->SetItemSet(1, inArray.GetInterface()));

    const Saved saved = Save(set, &manager);
    ASSERT_TRUE(saved.ok);
    CKwzParameterSet read;
    ASSERT_TRUE(Load(saved.bytes, read, &manager));
    EXPECT_TRUE(read.IsEquivalent(set, nullptr));
    EXPECT_TRUE(set.IsEquivalent(read, nullptr));
}

TEST(KwzParamSetBinary, ValuesTooWideForTheirFieldsRefuseTheWholeWrite)
{
    struct Case {
        const char* name;
        uint32_t setId;
        uint32_t itemId;
        size_t textLength;
        bool nested;
    };
    // Ids and text length each have a 16-bit field, so 65535 is the largest that fits: 65536
    // characters or item id 0x10000 must refuse the save.
    const Case cases[] = {
        {"item id", 1, 0x12345, 1, false},   {"set id", 70000, 1, 1, false},
        {"text length", 1, 1, 70000, false}, {"nested item id", 1, 0x10000, 1, true},
        {"nested text", 1, 1, 65536, true},  {"widest that fit", 0xFFFF, 0xFFFF, 65535, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKwzParameterSet set = NewSet(c.nested ? 1 : c.setId);
        // Shares the set object rather than copying it, so a value written through target ends up
        // in set; in the nested case it goes to the inner set instead.
        CKwzParameterSet target = set;
        if (c.nested) {
            CKwzParameterArray array;
            ASSERT_TRUE(set.CreateItemArray(2, 1, array));
            CKwzParameterSet inner(KwzCreateParameterSet(c.setId), false);
            inner.GetInterface()->AddRef();
            ASSERT_TRUE(array.GetInterface()->SetItemSet(0, inner.GetInterface()));
            target = inner;
        }
        target.SetString(c.itemId, std::wstring(c.textLength, L'x').c_str());
        const bool fits = c.setId <= 0xFFFF && c.itemId <= 0xFFFF && c.textLength <= 0xFFFF;
        const Saved saved = Save(set, nullptr);
        EXPECT_EQ(saved.ok, fits);
        if (!fits) {
            // Not even the outer header may be written, also when the value that does not fit sits
            // in a nested set; the whole tree has to be checked before the first byte goes out.
            EXPECT_TRUE(saved.bytes.empty());
            continue;
        }
        CKwzParameterSet read;
        ASSERT_TRUE(Load(saved.bytes, read, nullptr));
        EXPECT_TRUE(read.IsEquivalent(set, nullptr));
    }
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzArchive archive(&file, 64);
    EXPECT_FALSE(KwzParamSetSave(archive, CKwzParameterSet(), nullptr, nullptr, nullptr));
}

TEST(KwzParamSetBinary, BrokenDataIsRefusedAndTheHeldSetKept)
{
    CKwzParameterSet set = NewSet(5);
    set.SetString(1, L"abc");
    CKwzParameterArray array;
    ASSERT_TRUE(set.CreateItemArray(2, 2, array));
    array.SetGUID(1, {1, 2, 3, {}});
    set.SetDouble(3, KWZ_PARAM_DOUBLE, 2.0);
    const Bytes whole = Save(set, nullptr).bytes;

    CKwzParameterSet held = NewSet(77);
    held.SetUInt(9, KWZ_PARAM_UINT32, 9);
    // Each prefix from 0 bytes up to one byte short must fail. The same target is used throughout,
    // so a partly applied load would show in its id 77 or item 9.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(Load(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)), held, nullptr));
        EXPECT_EQ(held.GetSetID(), 77u);
        EXPECT_EQ(held.GetUInt(9), 9u);
    }

    // Counts far beyond the data are refused before anything is made.
    const Bytes hugeSet = {1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0};
    const Bytes hugeArray = {1, 0, 1, 0, 0, 0, 1, 0, 0x01, 0x80, 0xFF, 0xFF, 0xFF, 0x7F};
    const Bytes hugeText = {1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0xFF, 0xFF, 'a', 0, 0, 0};
    for (const Bytes& bytes : {hugeSet, hugeArray, hugeText})
        EXPECT_FALSE(Load(bytes, held, nullptr));

    // Nesting deeper than the reader follows.
    const auto nestedSets = [](int depth) {
        // One set with one item; each turn adds an item of type 0x8000 holding another such set,
        // and the last item is a plain value of type 4. Depth 2 therefore means two sets below the
        // outer one.
        Bytes bytes = {1, 0, 1, 0, 0, 0};
        for (int i = 0; i < depth; ++i)
            bytes.insert(bytes.end(), {1, 0, 0x00, 0x80, 1, 0, 1, 0, 0, 0});
        bytes.insert(bytes.end(), {1, 0, 4, 0, 0, 0, 0, 0});
        return bytes;
    };
    // A load that succeeds replaces its target, so it goes elsewhere and held still has item 9 for
    // the check below.
    CKwzParameterSet scratch;
    EXPECT_TRUE(Load(nestedSets(KWZ_PARAM_BINARY_MAX_DEPTH), scratch, nullptr));
    EXPECT_FALSE(Load(nestedSets(KWZ_PARAM_BINARY_MAX_DEPTH + 1), held, nullptr));

    // The whole record reads into the held set object.
    IKwzParameterSet* object = held.GetInterface();
    ASSERT_TRUE(Load(whole, held, nullptr));
    // The object is refilled, not exchanged, so its other holders see the new content. Old items
    // go: 9 is not in the record.
    EXPECT_EQ(held.GetInterface(), object);
    EXPECT_EQ(held.GetSetID(), 5u);
    EXPECT_FALSE(held.ItemExist(9));
    EXPECT_TRUE(held.IsEquivalent(set, nullptr));
}

TEST(KwzParamSetBinary, BinaryDataIdsGoThroughTheManagerAndMapper)
{
    MappingManager manager;
    TestShapeMapper mapper;
    CKwzParameterSet set = NewSet(1);
    set.SetBinData(1, 7, &manager);
    ASSERT_EQ(manager.Refs(7), 1);

    const Saved saved = Save(set, &manager, &mapper);
    ASSERT_TRUE(saved.ok);
    const Bytes expected = {1, 0, 1, 0, 0, 0, 1, 0, 0x02, 0x80, 0, 0xEF, 0x03, 0, 0};  // flag 0, id 1007
    EXPECT_EQ(saved.bytes, expected);
    EXPECT_EQ(mapper.used, (std::vector<std::pair<uint32_t, uint32_t>>{{KWZ_IDMAP_BINDATA, 7}}));

    CKwzParameterSet read;
    ASSERT_TRUE(Load(saved.bytes, read, &manager, &mapper));
    EXPECT_EQ(read.GetBinData(1), 7u);
    EXPECT_EQ(read.GetBinDataManager(1), &manager);
    EXPECT_EQ(manager.Refs(7), 2);  // the mapper's reference, taken over by the item

    // A transfer reference (flag 1) is consumed whole; without a transfer it names
    // no payload, and the item after it still reads.
    const Bytes transfer = {1, 0, 2, 0, 0, 0, 1, 0, 0x02, 0x80, 1, 1, 2, 3, 4, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0, 2, 0, 4, 0, 6, 0, 0, 0};
    CKwzParameterSet other;
    // Twenty bytes follow the flag. The second item reads as 6 only if exactly these are skipped,
    // as its header 2, 0, 4, 0 comes right behind them.
    ASSERT_TRUE(Load(transfer, other, &manager));
    EXPECT_EQ(other.GetType(1), KWZ_PARAM_BINDATA);
    EXPECT_EQ(other.GetBinData(1), 0u);
    EXPECT_EQ(other.GetUInt(2), 6u);
}

}  // namespace
