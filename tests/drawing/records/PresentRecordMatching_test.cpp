// Find-or-insert over the eight format tables: which candidates share an entry, what a
// stored entry counts of its sub-records, and the reserved entries answered uncounted.
#include <gtest/gtest.h>

#include <functional>

#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

// Inserts a and then b into T's table; answers whether b found a's entry, releasing both.
template <class T>
bool SharesEntry(CKwzShapeTbl<T>* table, const T& a, const T& b)
{
    // A pair expected to share must not equal a reserved record: those are answered without
    // counting, and the count + 1 check below would fail.
    const int32_t first = table->_New(a);
    const int32_t count = table->_Get(first)->m_nRefCnt;
    const int32_t second = table->_New(b);
    const bool shared = second == first;
    // Finding a's entry adds exactly one reference to it, and an insert elsewhere must leave it
    // alone.
    EXPECT_EQ(table->_Get(first)->m_nRefCnt, shared ? count + 1 : count);
    // Each _New is paired with one _Dec, also when both gave the same id, so no row leaves an
    // entry behind for the next to match.
    table->_Dec(second);
    table->_Dec(first);
    return shared;
}

TEST_F(RecordTest, MatchingOverTheEightTables)
{
    const uint32_t payload = binData.NewPayload();
    // A new id on the same payload. With ids from 100 up, 100 and 101 both lead to payload 100,
    // while the next NewPayload gives 102 a payload of its own.
    const uint32_t samePayload = binData.AddRefData(payload);
    const uint32_t otherPayload = binData.NewPayload();
    const uint64_t black = 0x00FF0000FF000000ull;

    struct Row {
        const char* name;
        std::function<bool()> shares;
        bool expected;
    };
    // The rows hold lambdas, so nothing is inserted until the loop below calls them, one at a
    // time.
    const Row rows[] = {
        {"gradients equal up to their stop count",
         [&] {
             CPresentGradient a = SampleGradient(black);
             a.m_fields.stopCount = 2;
             CPresentGradient b = a;
             // With two stops only indexes 0 and 1 are in use, so a different colour at index 2
             // must not keep the gradients apart.
             b.m_fields.colors[2] = 0x00FF0000FF123456ull;
             return SharesEntry(GetPresentGradientTbl(), a, b);
         },
         true},
        {"gradients differing in a used stop",
         [&] {
             CPresentGradient a = SampleGradient(black);
             CPresentGradient b = a;
             // Index 1 is within the stops in use, so this difference does count.
             b.m_fields.positions[1] = 333;
             return SharesEntry(GetPresentGradientTbl(), a, b);
         },
         false},
        {"textures by picture id",
         [&] { return SharesEntry(GetPresentTextureTbl(), SampleTexture(0), SampleTexture(1)); }, false},
        {"hatches differing in style",
         [&] {
             CPresentHatch b = SampleHatch(black);
             b.m_fields.style = 3;
             return SharesEntry(GetPresentHatchTbl(), SampleHatch(black), b);
         },
         false},
        {"fills differing only in their hatch id",
         [&] {
             CPresentFill a;
             // This makes a the reserved fill 1, which _New answers uncounted. That is fine here
             // because b is expected to get an entry of its own.
             a._Init(1);
             CPresentFill b(a);
             // Stores the hatch in its own table and leaves b holding its id. Fills are told apart
             // by that id.
             b.m_hatch._New(SampleHatch(black));
             return SharesEntry(GetPresentFillTbl(), a, b);
         },
         false},
        {"lines of one fill id",
         [&] {
             CPresentFill fill;
             fill._Init(1);
             // Both lines are built from equal fills and so end up with the same fill id, which
             // lets them match.
             return SharesEntry(GetPresentLineTbl(), SampleLine(fill), SampleLine(fill));
         },
         true},
        {"shadows differing in distance",
         [&] {
             CPresentShadow b = SampleShadow(black);
             b.m_fields.distance += 1;
             return SharesEntry(GetPresentShadowTbl(), SampleShadow(black), b);
         },
         false},
        {"pictures of the same data by the manager",
         [&] {
             // The image ids differ, yet the entry is shared because the data manager's
             // IsEquivalent finds the same payload behind both.
             return SharesEntry(GetPresentPictureTbl(), SamplePicture(payload, black),
                                SamplePicture(samePayload, black));
         },
         true},
        {"pictures of other data",
         [&] {
             return SharesEntry(GetPresentPictureTbl(), SamplePicture(payload, black),
                                SamplePicture(otherPayload, black));
         },
         false},
        {"3D formats differing in distance",
         [&] {
             CPresent3DFormat b = Sample3D(black);
             b.m_fields.objectDistance = 1;
             return SharesEntry(GetPresent3DFormatTbl(), Sample3D(black), b);
         },
         false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.shares(), row.expected) << row.name;
    for (uint32_t id : {payload, samePayload, otherPayload})
        binData.ReleaseData(id);
    // Once the test's three ids are back, anything still held would be an id kept by a picture
    // entry that was released.
    EXPECT_EQ(binData.Held(), 0u);
}

// Checks the chain from fill to texture to picture: each stored entry counts what it names
// directly, and gives that back when its own count reaches 0.
TEST_F(RecordTest, StoredEntriesCountTheirSubRecords)
{
    const uint32_t payload = binData.NewPayload();
    const int32_t picture = GetPresentPictureTbl()->_New(SamplePicture(payload, 0));
    binData.ReleaseData(payload);
    const int32_t pictureCount = GetPresentPictureTbl()->_Get(picture)->m_nRefCnt;
    {
        CPresentFill fill = SampleFill(0, static_cast<uint32_t>(picture));
        const int32_t texture = static_cast<int32_t>(static_cast<uint32_t>(fill.m_texture));
        const int32_t hatch = static_cast<int32_t>(static_cast<uint32_t>(fill.m_hatch));
        // The fill adds nothing to the picture itself. The one extra reference is the texture
        // entry's, however many fills name that texture.
        EXPECT_EQ(GetPresentPictureTbl()->_Get(picture)->m_nRefCnt, pictureCount + 1) << "the texture's";
        const int32_t textureCount = GetPresentTextureTbl()->_Get(texture)->m_nRefCnt;
        const int32_t hatchCount = GetPresentHatchTbl()->_Get(hatch)->m_nRefCnt;
        const int32_t stored = GetPresentFillTbl()->_New(fill);
        // The table keeps its own copy of the fill, which counts the texture and the hatch once
        // more beside the local fill.
        EXPECT_EQ(GetPresentTextureTbl()->_Get(texture)->m_nRefCnt, textureCount + 1);
        EXPECT_EQ(GetPresentHatchTbl()->_Get(hatch)->m_nRefCnt, hatchCount + 1);
        GetPresentFillTbl()->_Dec(stored);
        EXPECT_EQ(GetPresentHatchTbl()->_Get(hatch)->m_nRefCnt, hatchCount) << "the release gave them back";
    }
    // The local fill is gone here, so its texture entry was released and dropped the picture in
    // turn.
    EXPECT_EQ(GetPresentPictureTbl()->_Get(picture)->m_nRefCnt, pictureCount);

    // Reserved entries answer their ids and count nothing.
    CPresentFill typed;
    typed._Init(1);
    CPresentLine empty;
    empty._Init(0);
    EXPECT_EQ(GetPresentFillTbl()->_New(typed), 1);
    EXPECT_EQ(GetPresentLineTbl()->_New(empty), 0);
    // Still 1 after being answered by _New, so the caller has no reference to give back.
    EXPECT_EQ(GetPresentFillTbl()->_Get(1)->m_nRefCnt, 1);
    GetPresentPictureTbl()->_Dec(picture);
}

}  // namespace
