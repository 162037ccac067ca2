// The shape sets: one context given to every run or paragraph group of a stretch, only
// its specified properties taken.
#include "engine/select/scan/CPlvTextShapeSets.h"

#include <gtest/gtest.h>

#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/char/CPlvRangeTagShape.h"
#include "engine/text/char/CPlvRangeTagShapeCtx.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// The list starts as two paragraphs, "abcdef" (characters at 0-5) and "gh", and each test's
// indices count from the start of one of them.
class ShapeSetTest : public ::testing::Test {
protected:
    ShapeSetTest() { FillList(list, nullptr, L"abcdef|gh"); }
    CPlvPara* Para(uint32_t n) { return static_cast<CPlvPara*>(list.Para(n)); }
    // The shape object goes in carrying the kind to look for and comes back with the value found.
    // A value of 0xFFFFFFFF reads as -1 after the cast, which is what a place without a tag of
    // that kind gives.
    static int32_t TagAt(CPlvPara* para, uint32_t index, uint32_t kind)
    {
        CPlvRangeTagShape shape;
        shape._SetRangeTagType(kind);
        para->_GetRangeTagShape(index, shape);
        return static_cast<int32_t>(shape._GetRangeTagShape());
    }
    // The end is exclusive, while the paragraph takes a length: 1 to 3 is passed on as start 1,
    // length 2. A failed assertion here leaves this helper but not the calling test.
    static void Tag(CPlvPara* para, uint32_t start, uint32_t end, uint32_t kind, uint32_t value)
    {
        CPlvRangeTagShape shape;
        shape._SetRangeTagType(kind);
        shape._SetRangeTagShape(value);
        ASSERT_TRUE(para->_SetRangeTagShape(start, end - start, shape));
    }

    // Members are built in this order and destroyed in reverse, so the environment exists for the
    // whole life of the list.
    ParaShapeEnv env;
    TestList list;
};

TEST_F(ShapeSetTest, ARangeTagSetGivesEveryRunOfItsKindTheValue)
{
    Tag(Para(0), 1, 3, 2, 4);
    // The two kinds overlap at character 2, so the set meets untagged text, its own kind and a
    // foreign kind within one paragraph.
    Tag(Para(0), 2, 5, 5, 9);
    CPlvRangeTagShapeCtx context(PLV_CS_UNSET);
    context._SetRangeTagType(2);
    context._SetRangeTagShape(7);
    context._SetState(PLV_RTSP_SHAPE, PLV_CS_SPECIFIED);
    CPlvRangeTagShapeSet set(&context);
    // The end index is exclusive too: in "gh" the 'g' at 0 gets the value and the 'h' at 1 does
    // not.
    set._SetRange(&list, list.Para(0), 0, list.Para(1), 1);
    ASSERT_TRUE(set._DoScan(0));
    EXPECT_TRUE(set._GetShapeChanged());
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(TagAt(Para(0), i, 2), 7) << i;
    EXPECT_EQ(TagAt(Para(1), 0, 2), 7);
    EXPECT_EQ(TagAt(Para(1), 1, 2), -1) << "past the stretch";
    EXPECT_EQ(TagAt(Para(0), 3, 5), 9) << "another kind is left alone";
    // Value -1 takes the kind's tags off.
    context._SetRangeTagShape(0xFFFFFFFF);
    CPlvRangeTagShapeSet clear(&context);
    clear._SetRange(&list, list.Para(0), 0, 6);
    ASSERT_TRUE(clear._DoScan(0));
    EXPECT_EQ(TagAt(Para(0), 2, 2), -1);
}

TEST_F(ShapeSetTest, ACharacterSetTakesOnlyTheSpecifiedProperties)
{
    CPlvCharShape tall;
    tall._Init(0);
    tall._SetHeight(2000);
    ASSERT_TRUE(Para(0)->_SetCharShape(4, 6, tall));
    CPlvCharShapeCtx context;
    context._SetBold(1);
    context._SetState(PLV_CSP_BOLD, PLV_CS_SPECIFIED);
    CPlvCharShapeSet set(&context);
    // The stretch covers characters 2, 3 and 4 and crosses into the tall run at 4. Bold must
    // therefore be merged into two different shapes, and the height, never marked as specified,
    // must survive in the second.
    set._SetRange(&list, list.Para(0), 2, 5);
    ASSERT_TRUE(set._DoScan(0));
    EXPECT_EQ(Para(0)->_GetCharShape(1)->_GetBold(), 0u);
    EXPECT_EQ(Para(0)->_GetCharShape(2)->_GetBold(), 1u);
    EXPECT_EQ(Para(0)->_GetCharShape(4)->_GetBold(), 1u);
    EXPECT_EQ(Para(0)->_GetCharShape(4)->_GetHeight(), 2000u) << "the run's own height stays";
    EXPECT_EQ(Para(0)->_GetCharShape(5)->_GetBold(), 0u);
}

// A stretch that ends inside a paragraph still gives the whole paragraph the shape.
TEST_F(ShapeSetTest, AParagraphSetCoversWholeParagraphs)
{
    CPlvParaShapeCtx context(PLV_CS_UNSET);
    context._SetLeftMargin(400);
    context._SetState(PLV_PSP_LEFTMARGIN, PLV_CS_SPECIFIED);
    CPlvParaShapeSet set(&context);
    // Both ends are partial: the start lies at index 3 of "abcdef", the end at index 1 of "gh".
    set._SetRange(&list, list.Para(0), 3, list.Para(1), 1);
    ASSERT_TRUE(set._DoScan(0));
    EXPECT_EQ(Para(0)->_GetParaShape()->_GetLeftMargin(), 400);
    EXPECT_EQ(Para(1)->_GetParaShape()->_GetLeftMargin(), 400);
}

}  // namespace
