// Gradients: only the used stops count, stop counts from every outside form are kept
// within the ten stops, and the context's stop arrays merge as wholes.
#include <gtest/gtest.h>

#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/IKwzParameterArray.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

TEST_F(RecordTest, StopsBeyondTheCountAreIgnored)
{
    CPresentGradient a = SampleGradient(0);
    a.m_fields.stopCount = 3;
    CPresentGradient b = a;
    // With three stops in use, indexes 0 to 2 count and index 5 is leftover data. The table must
    // treat both gradients as equal, which is why one id is given back twice below.
    b.m_fields.positions[5] = 123;
    b.m_fields.colors[5] = 0x00FF0000FF123456ull;
    const int32_t id = GetPresentGradientTbl()->_New(a);
    EXPECT_EQ(GetPresentGradientTbl()->_New(b), id);
    GetPresentGradientTbl()->_Dec(id);
    GetPresentGradientTbl()->_Dec(id);
}

TEST_F(RecordTest, GradientXmlForm)
{
    CPresentGradient none = SampleGradient(0);
    none.m_fields.stopCount = 0;
    none.m_fields.angle = 450;
    CPresentGradient read;
    // The 77 marks the first stop before reading. A count of 0 brings no stop elements, so the
    // reader must leave the arrays alone and the mark has to survive.
    read.m_fields.positions[0] = 77;
    const std::string text = XmlRoundTrip(none, read, &mapper);
    EXPECT_NE(text.find(R"(<m:stopCount m:val="0")"), std::string::npos) << text;
    EXPECT_EQ(text.find("m:presentGradientstop"), std::string::npos) << text;
    // Angles are held in tenths of a degree, so 450 is written as 45°.
    EXPECT_NE(text.find(R"(m:angle="45°")"), std::string::npos) << text;
    EXPECT_EQ(read.GetStopCount(), 0);
    EXPECT_EQ(read.GetStopPosition(0), 77) << "the stop arrays are left";
    EXPECT_EQ(read.GetAngle(), 450);

    struct Row {
        const char* count;
        int expected;
    };
    // 12 is cut to the ten stops, while 200 ends at 0 like a negative count; that fits a signed
    // byte, where 200 becomes -56. The count 2 stands although the element holds a single stop, so
    // it is not derived from the stops found.
    for (const Row& row : {Row{"12", 10}, Row{"-3", 0}, Row{"200", 0}, Row{"2", 2}}) {
        SCOPED_TRACE(row.count);
        const std::string xml = std::string(R"(<m:root><m:presentGradient><m:stopCount m:val=")") + row.count +
                                R"("/><m:presentGradientstop m:stopPosition="40"/></m:presentGradient></m:root>)";
        XmlTestDoc doc(xml.c_str());
        CPresentGradient g;
        g._SerializePLVX(doc.block, 0);
        EXPECT_EQ(g.GetStopCount(), row.expected);
    }
}

// A table or self-contained record whose stop count byte is out of range.
Bytes GradientWithCount(bool full, int8_t count)
{
    CPresentGradient g = SampleGradient(0);
    Bytes bytes = WrittenBlock([&](CKwzDataBlock& b) { full ? g._SerializeFull(b) : g._Serialize(b); });
    // Byte 8 holds the count in both forms: four header bytes come first, then four bytes of type,
    // direction and angle. A field added before the count would move it and this index with it.
    bytes[4 + 4] = static_cast<uint8_t>(count);  // header, type, direction, angle
    return bytes;
}

TEST_F(RecordTest, StopCountIsClampedInEveryForm)
{
    for (bool full : {false, true}) {
        for (int8_t count : {int8_t{12}, int8_t{-3}, int8_t{127}}) {
            SCOPED_TRACE(testing::Message() << (full ? "self-contained " : "table ") << int{count});
            CPresentGradient g;
            ReadRecord(GradientWithCount(full, count), nullptr,
                       [&](CKwzDataBlock& b) { EXPECT_TRUE(full ? g._SerializeFull(b) : g._Serialize(b)); });
            EXPECT_EQ(g.GetStopCount(), count > 0 ? 10 : 0);
        }
    }
    IKwzParameterSet* set = KwzCreateParameterSet(PLVSET_GRADIENT);
    // This form promises just the range 0 to 10. The test does not say which end 200 lands on,
    // unlike the XML rows above.
    for (int32_t count : {12, 200, -1}) {
        SCOPED_TRACE(count);
        CKwzParam value(KWZ_PARAM_INT32, count);
        set->SetItemValue(0x7003, value);
        CPresentGradientCtx ctx;
        ASSERT_TRUE(ctx._SetParameterSet(set, nullptr));
        EXPECT_GE(ctx.GetStopCount(), 0);
        EXPECT_LE(ctx.GetStopCount(), 10);
    }
    set->Release();
}

TEST_F(RecordTest, GradientContextStopArrays)
{
    CPresentGradient a = SampleGradient(0);
    CPresentGradient b = a;
    // Stop 2 lies within the four used stops, so this one colour makes the whole colour array
    // mixed, while the positions, equal in both gradients, stay specified.
    b.m_fields.colors[2] = 0x00FF0000FF000001ull;
    CPresentGradientCtx ctx;
    ctx._Merge(a);
    ctx._Merge(a);
    EXPECT_EQ(ctx._GetState(CPresentGradientCtx::kColors), PRESENT_STATE_SPECIFIED);
    ctx._Merge(b);
    EXPECT_EQ(ctx._GetState(CPresentGradientCtx::kColors), PRESENT_STATE_MIXED);
    EXPECT_EQ(ctx._GetState(CPresentGradientCtx::kPositions), PRESENT_STATE_SPECIFIED);
    // The context still holds the colours of a, yet b matches because a mixed array is not
    // compared.
    EXPECT_TRUE(ctx._IsMatch(b));

    IKwzParameterSet* set = KwzCreateParameterSet(PLVSET_GRADIENT);
    ASSERT_TRUE(ctx._GetParameterSet(set));
    IKwzParameterArray* positions = set->GetArray(0x7004);
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(positions->GetCount(), 4);
    EXPECT_EQ(set->GetArray(0x7005), nullptr) << "mixed colours are not written";
    CPresentGradientCtx read;
    ASSERT_TRUE(read._SetParameterSet(set, nullptr));
    EXPECT_EQ(read.GetStopPosition(3), 750);

    CPresentGradientCtx empty(a);
    empty.m_fields.stopCount = 0;
    ASSERT_TRUE(empty._GetParameterSet(set));
    // The set still held the positions array from the earlier write, so five items also means that
    // the old contents were cleared.
    EXPECT_EQ(set->GetItemCount(), 5) << "no arrays for a gradient without stops";
    set->Release();
}

}  // namespace
