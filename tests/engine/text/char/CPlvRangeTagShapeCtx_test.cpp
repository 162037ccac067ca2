// Range-tag shapes and their context: gathering a selection, the parameter-set exchange
// under the kind's property id, and writing a chosen value back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/text/char/CPlvRangeTagShapeCtx.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

CPlvRangeTagShape Shape(uint32_t kind, uint32_t value)
{
    CPlvRangeTagShape shape;
    shape._SetRangeTagType(kind);
    shape._SetRangeTagShape(value);
    return shape;
}

struct RangeTagShapeCtx : ::testing::Test {
    // Id 77 is looked for again after an exchange, which empties the set but must not change what
    // kind of set it is.
    CKwzParameterSet set{KwzCreateParameterSet(77), false};
};

TEST(RangeTagShape, ComparesKindAndValue)
{
    EXPECT_TRUE(Shape(2, 7) == Shape(2, 7));
    // A tag's kind is part of its identity: the same value 7 under kinds 2 and 129 makes two
    // different shapes.
    EXPECT_FALSE(Shape(2, 7) == Shape(129, 7));
    EXPECT_FALSE(Shape(2, 7) == Shape(2, 8));
    CPlvRangeTagShape copy;
    EXPECT_TRUE(copy._Assign(Shape(129, 9)));
    EXPECT_EQ(copy.GetRangeTagType(), 129u);
    EXPECT_EQ(copy.GetRangeTagShape(), 9u);
    // The pointer starts out non-null, so the check below proves that a refused query clears it.
    void* object = &copy;
    EXPECT_EQ(copy.QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

TEST_F(RangeTagShapeCtx, GatheringASelection)
{
    // The first value makes the state specified, and a different one makes it mixed for good: in
    // 3, 5, 3 the last value matches the first again, yet the state stays mixed. The value kept is
    // the first one seen. A 0 counts as a value like any other, so 4, 0 is mixed too.
    const struct {
        uint32_t kind;
        std::vector<uint32_t> values;
        uint8_t state;
        uint32_t value;
    } cases[] = {
        {2, {}, PLV_CS_UNSET, 0},        {2, {3, 3}, PLV_CS_SPECIFIED, 3}, {2, {3, 3, 5}, PLV_CS_MIXED, 3},
        {2, {3, 5, 3}, PLV_CS_MIXED, 3}, {129, {4}, PLV_CS_SPECIFIED, 4},  {129, {4, 0}, PLV_CS_MIXED, 4},
    };
    for (const auto& c : cases) {
        CPlvRangeTagShapeCtx ctx(PLV_CS_UNSET);
        ctx._SetRangeTagType(c.kind);
        // The two property ids must differ only in their lowest bit, because id ^ 1 below stands
        // for the property of the other kind.
        const uint32_t id = c.kind == 129 ? PLV_RTSP_SHAPE129 : PLV_RTSP_SHAPE;
        for (uint32_t value : c.values)
            ctx._Combine(Shape(c.kind, value));
        EXPECT_EQ(ctx._GetState(id), c.state) << c.kind << " " << c.values.size();
        EXPECT_EQ(ctx._GetRangeTagShape(), c.value) << c.kind << " " << c.values.size();
        // The other kind's property is never touched.
        EXPECT_EQ(ctx._GetState(id ^ 1), PLV_CS_UNSET);

        // Only a specified value reaches the user interface; the set keeps its id.
        set.SetUInt(0x4010, KWZ_PARAM_UINT8, 1);
        // The set is shared by the cases, so _GetParameterSet has to empty it before writing. The
        // stray item 0x4010 and the previous case's value would otherwise still be there and spoil
        // the item count.
        ASSERT_TRUE(ctx._GetParameterSet(set));
        EXPECT_EQ(set.GetSetID(), 77u);
        EXPECT_FALSE(set.ItemExist(0x4010));
        EXPECT_EQ(set.GetItemCount(), c.state == PLV_CS_SPECIFIED ? 1 : 0);
        if (c.state == PLV_CS_SPECIFIED) {
            EXPECT_EQ(set.GetType(id), KWZ_PARAM_UINT32);
            EXPECT_EQ(set.GetUInt(id), c.value);
        }
    }
}

TEST_F(RangeTagShapeCtx, ReplyIsReadAndAppliedUnderTheKindsId)
{
    CPlvRangeTagShapeCtx ctx(PLV_CS_UNSET);
    ctx._SetRangeTagType(129);
    ctx._SetRangeTagShape(11);
    // The reply carries a value only under the other kind's id. The call still succeeds, but
    // reports the value as not found and keeps the 11 set before.
    set.SetUInt(PLV_RTSP_SHAPE, KWZ_PARAM_UINT32, 40);
    bool notFound = false;
    EXPECT_TRUE(ctx._SetParameterSet(set, &notFound));
    EXPECT_TRUE(notFound);
    EXPECT_EQ(ctx._GetRangeTagShape(), 11u);
    // Setting the value directly doesn't mark it as specified, which is why _ApplyTo does nothing
    // at this point.
    EXPECT_EQ(ctx._GetState(PLV_RTSP_SHAPE129), PLV_CS_UNSET);

    // Unspecified, the context leaves a target alone.
    CPlvRangeTagShape target = Shape(129, 6);
    ctx._ApplyTo(target);
    EXPECT_EQ(target._GetRangeTagShape(), 6u);

    // The set now holds a value under both ids, and the one for kind 129 must win. 0xFFFFFFF0
    // needs the full 32 bits, so a narrower or signed step on the way would show.
    set.SetUInt(PLV_RTSP_SHAPE129, KWZ_PARAM_UINT32, 0xFFFFFFF0u);
    EXPECT_TRUE(ctx._SetParameterSet(set, &notFound));
    // The flag was left true by the call before, so it has to be written on success as well.
    EXPECT_FALSE(notFound);
    EXPECT_EQ(ctx._GetRangeTagShape(), 0xFFFFFFF0u);
    EXPECT_TRUE(ctx._IsSpecified(PLV_RTSP_SHAPE129));
    ctx._ApplyTo(target);
    EXPECT_EQ(target._GetRangeTagShape(), 0xFFFFFFF0u);
    EXPECT_EQ(target._GetRangeTagType(), 129u);
    // A missing flag pointer is allowed.
    EXPECT_TRUE(ctx._SetParameterSet(set));
}

TEST_F(RangeTagShapeCtx, StatesAssignmentAndShapeProperties)
{
    CPlvRangeTagShapeCtx ctx(Shape(2, 5));
    // Building a context from a shape marks both kinds' properties as specified, not just the one
    // belonging to the shape's kind 2.
    EXPECT_TRUE(ctx._IsSpecified(PLV_RTSP_SHAPE));
    EXPECT_TRUE(ctx._IsSpecified(PLV_RTSP_SHAPE129));
    ctx._SetTags(PLV_CS_MIXED);
    EXPECT_EQ(ctx._GetState(PLV_RTSP_SHAPE129), PLV_CS_MIXED);
    // Ids outside the kinds' range are neither stored nor specified.
    ctx._SetState(0x4002, PLV_CS_SPECIFIED);
    EXPECT_EQ(ctx._GetState(0x4002), PLV_CS_UNSET);
    EXPECT_EQ(ctx._GetState(0x3FFF), PLV_CS_UNSET);

    CPlvRangeTagShapeCtx copy(PLV_CS_UNSET);
    // Assignment carries over the states along with the value: 5 arrives still marked as mixed.
    EXPECT_TRUE(copy._Assign(ctx));
    EXPECT_EQ(copy._GetRangeTagShape(), 5u);
    EXPECT_EQ(copy._GetState(PLV_RTSP_SHAPE), PLV_CS_MIXED);

    // A shape hands out its value through a context with every state specified.
    CPlvRangeTagShape shape = Shape(129, 21);
    // This leftover under the other kind's id must be gone afterwards, leaving the shape's own
    // value as the single item.
    set.SetUInt(PLV_RTSP_SHAPE, KWZ_PARAM_UINT32, 1);
    ASSERT_TRUE(shape.GetProperties(set.GetInterface()));
    EXPECT_EQ(set.GetItemCount(), 1);
    EXPECT_EQ(set.GetUInt(PLV_RTSP_SHAPE129), 21u);
    EXPECT_FALSE(shape.GetProperties(nullptr));
    // A parameter set with no set behind it is refused, as is the null interface above.
    CKwzParameterSet none;
    EXPECT_FALSE(ctx._GetParameterSet(none));
}

}  // namespace
