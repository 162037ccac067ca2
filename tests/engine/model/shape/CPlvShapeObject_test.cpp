/*
 * Checks the behaviour shared by shape objects through CPlvGenShapeObject: defaults, reading from
 * records, exchange with parameter sets, conversion between stored sizes and lengths, cloning,
 * numbering, stacking order and the caption list. Most tests start from a Defaulted, which pairs
 * an object with its own root nerve context, then change a few fields and look at one result. The
 * context's m_shapeCount links several of them: it hands out the next z-order, and initialising,
 * reading and some kinds of cloning raise it. The parameterised tests build a fresh object for
 * each row, so no state passes between rows.
 */
#include "engine/model/shape/CPlvShapeObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/nerve/CPlvCaretPos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/IKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"
#include "tests/engine/model/support/DocumentRun.h"
#include "tests/engine/model/support/ShapeObjectDoubles.h"
#include "tests/engine/support/PlvBlockTestDocs.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// A generic object with the defaults, z-order taken from a context.
struct Defaulted {
    Defaulted() { EXPECT_TRUE(object._InitCtrl(&ctx, nullptr)); }
    // Declared before the object, so the context is destroyed after it.
    CPlvRootNerveCtx ctx{nullptr, nullptr};
    CPlvGenShapeObject object;
};

CKwzParameterSet NewSet()
{
    return CKwzParameterSet(KwzCreateParameterSet(1), false);
}

TEST(CPlvShapeObject, DefaultsTakeTheNextZOrder)
{
    CPlvRootNerveCtx ctx(nullptr, nullptr);
    // The count is also the next free z-order: with 4 objects counted, the new one gets 4 and the
    // count becomes 5.
    ctx.m_shapeCount = 4;
    CPlvGenShapeObject object;
    ASSERT_TRUE(object._InitCtrl(&ctx, nullptr));
    EXPECT_EQ(object._GetWidth(), 7200);
    EXPECT_EQ(object._GetHeight(), 7200);
    EXPECT_EQ(object._GetVertRelTo(), PLVSO_VREL_PARA);
    EXPECT_EQ(object._GetHorzRelTo(), PLVSO_HREL_COLUMN);
    EXPECT_TRUE(object._GetFlowWithText());
    EXPECT_EQ(object._GetTextWrap(), PLVSO_WRAP_TOP_BOTTOM);
    EXPECT_FALSE(object._IsInline());
    EXPECT_EQ(object._GetNumber(), 1);
    EXPECT_EQ(object._GetZOrder(), 4);
    EXPECT_EQ(ctx.m_shapeCount, 5);
    EXPECT_TRUE(object._GetHasInvalidPlacement());
    EXPECT_FALSE(object._IsProcessed());
}

TEST(CPlvShapeObject, ReadingKeepsTheZOrderAndCountsTheObjectInItsSheet)
{
    Defaulted source;
    source.object._SetZOrder(3);
    const RecordBytes bytes = WritePlvRecords([&](CPlvDataBlock& block) {
        block.BeginRecord(40);
        source.object._Archive(block, true);
        block.EndRecord();
    });
    DocumentRun document;
    CPlvRootNerveCtx* ctx = document.sheet._GetRootNerve()->_GetRootNerveCtx();
    ASSERT_NE(ctx, nullptr);
    const int32_t before = ctx->m_shapeCount;
    CPlvGenShapeObject read;
    // No context is passed, so the object is not counted in the document here; the rise by one
    // checked below comes from reading it.
    ASSERT_TRUE(read._InitCtrl(nullptr, nullptr));
    ReadPlvRecords(
        bytes,
        [&](CPlvDataBlock& block) {
            // The count that goes up is the one in this sheet's root nerve context, so the block
            // has to know the sheet before _Archive runs.
            block._SetCurrentSheet(&document.sheet);
            // A failed ASSERT only leaves this lambda, not the test, so the expectations after
            // ReadPlvRecords still run.
            ASSERT_EQ(block.ReadRecord(40), 40u);
            read._Archive(block, true);
            block.EndRecord();
        },
        nullptr, &document);
    EXPECT_EQ(read._GetZOrder(), 3);
    EXPECT_EQ(ctx->m_shapeCount, before + 1);
    EXPECT_TRUE(read._GetHasInvalidPlacement());
    read._ReleaseCtrl(nullptr);
}

TEST(CPlvShapeObject, WritesEveryRowWithItsTypeCode)
{
    Defaulted d;
    CKwzParameterSet set = NewSet();
    ASSERT_TRUE(d.object._GetProperty(set));
    struct Row {
        uint32_t id;
        uint16_t type;
    };
    // The type code of an item is checked as well as its presence, so storing the same value under
    // another integer type fails here. A row's id is printed in hexadecimal on failure to match
    // this table.
    const Row rows[] = {{0x4000, 6}, {0x4001, 6}, {0x4002, 6}, {0x4003, 6}, {0x4004, 4}, {0x4005, 6}, {0x4006, 6},
                        {0x4007, 4}, {0x4008, 6}, {0x4009, 6}, {0x400A, 6}, {0x400B, 4}, {0x400C, 6}, {0x400D, 4},
                        {0x400E, 6}, {0x400F, 6}, {0x4010, 6}, {0x4015, 6}, {0x4011, 3}, {0x4012, 3}, {0x4013, 3},
                        {0x4014, 3}, {0x4032, 4}, {0x4033, 4}, {0x4034, 6}, {0x4035, 5}};
    for (const Row& row : rows)
        EXPECT_EQ(set.GetType(row.id), row.type) << std::hex << row.id;
    EXPECT_EQ(set.GetUInt(0x400F), PLVSO_WRAP_TOP_BOTTOM);
    EXPECT_EQ(set.GetInt(0x400B), 7200);
    EXPECT_EQ(set.GetUInt(0x4008), 1u);
}

struct ReadCase {
    const char* name;
    uint32_t id;
    uint32_t value;
    bool accepted;
};

class ReadRow : public ::testing::TestWithParam<ReadCase> {};

// The set holds a single item, so the result of _SetProperty depends on that value alone. For
// 0x4002, for example, 1 is accepted and 3 makes the whole call return false.
TEST_P(ReadRow, ValuesOutsideTheRangeFail)
{
    const ReadCase& c = GetParam();
    Defaulted d;
    // A value other than the one being set, to show that items missing from the set do not reset
    // their fields. It is positive because a negative one would read back as 0 with the default
    // paragraph reference.
    d.object._SetVertOffset(250);
    CKwzParameterSet set = NewSet();
    set.SetUInt(c.id, KWZ_PARAM_UINT8, c.value);
    EXPECT_EQ(d.object._SetProperty(set), c.accepted);
    // A set without the offset leaves it alone.
    EXPECT_EQ(d.object._GetVertOffset(), 250);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRow,
    ::testing::Values(ReadCase{"VertRelAbove", 0x4002, 3, false}, ReadCase{"VertRelTop", 0x4002, 1, true},
                      ReadCase{"VertAlignAbove", 0x4003, 5, false}, ReadCase{"HorzRelTop", 0x4005, 3, true},
                      ReadCase{"WidthRelAbove", 0x400A, 5, false}, ReadCase{"WrapAbove", 0x400F, 4, false},
                      ReadCase{"FlowTop", 0x4010, 3, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CPlvShapeObject, AspectRatioComesFromTheSizeBeforeTheChange)
{
    Defaulted d;
    CKwzParameterSet first = NewSet();
    first.SetInt(PLVSO_ITEM_HEIGHT, KWZ_PARAM_INT32, 3600);
    ASSERT_TRUE(d.object._SetProperty(first));
    CKwzParameterSet second = NewSet();
    // The ratio is height per 10000 of width. Before this change the size is 7200 by 3600, which
    // gives 3600 * 10000 / 7200 = 5000; using the new width of 9000 would give 4000.
    second.SetInt(PLVSO_ITEM_WIDTH, KWZ_PARAM_INT32, 9000);
    ASSERT_TRUE(d.object._SetProperty(second));
    EXPECT_EQ(d.object._GetAspectRatio(), 5000u);
    EXPECT_EQ(d.object._GetLayoutWidth(), 9000);
}

TEST(CPlvShapeObject, NegativeOffsetOnlyForObjectsOffTheParagraph)
{
    Defaulted d;
    // The limit applies when the offset is read, not when it is stored: -300 reads as 0 while the
    // object is relative to the paragraph, and comes back once the reference is the page, without
    // being set again.
    d.object._SetVertOffset(-300);
    EXPECT_EQ(d.object._GetVertOffset(), 0);
    d.object._SetVertRelTo(PLVSO_REL_PAGE);
    EXPECT_EQ(d.object._GetVertOffset(), -300);
}

// One stored size with its reference codes, and the lengths it should give. Relative sizes are in
// units of 1/10000 of the reference, so 5000 of a 36000 wide column is 18000. The aspect value is
// used only when keepAspect is set.
struct ConvertCase {
    const char* name;
    uint32_t widthRel;
    uint32_t heightRel;
    int32_t width;
    int32_t height;
    bool keepAspect;
    uint32_t aspect;
    int32_t columnWidth;
    int32_t wantWidth;
    int32_t wantHeight;
};

class ConvertSize : public ::testing::TestWithParam<ConvertCase> {};

// The paper width is the body plus the side margins: 50000 + 1000 + 2000 = 53000, half of which is
// 26500. With the aspect ratio kept, the relative side drives the absolute one in these rows: a
// height of 1028 gives 70000 * 1028 / 10000 = 7196, and 7196 * 10000 / 5000 = 14392 replaces the
// stored width of 9999. A column width of 0 offers nothing to scale by, so the stored value passes
// through.
TEST_P(ConvertSize, ToLengths)
{
    const ConvertCase& c = GetParam();
    Defaulted d;
    d.object._SetWidthRelTo(c.widthRel);
    d.object._SetHeightRelTo(c.heightRel);
    d.object._SetWidth(c.width);
    d.object._SetHeight(c.height);
    d.object._SetMaintainAspectRatio(c.keepAspect);
    d.object._SetAspectRatio(c.aspect);
    TestValidateCtx ctx;
    ctx.columnWidth = c.columnWidth;
    CKwzSize size(0, 0);
    // Passing false turns the stored values into lengths, so the zero size passed in is only a
    // place for the result. Passing true, as in the round trip test, converts the size passed in
    // back to stored units.
    d.object._ConvertSize(&ctx, &size, false);
    EXPECT_EQ(size.cx, c.wantWidth);
    EXPECT_EQ(size.cy, c.wantHeight);
}

// Page body 50000 × 70000, margins 1000, 2000, 3000, 4000.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertSize,
    ::testing::Values(ConvertCase{"Column", 2, 2, 5000, 3000, false, 0, 36000, 18000, 3000},
                      ConvertCase{"PaperAndPage", 0, 1, 5000, 5000, false, 0, 36000, 26500, 35000},
                      ConvertCase{"HeightDrivesTheWidth", 4, 1, 9999, 1028, true, 5000, 36000, 14392, 7196},
                      ConvertCase{"WidthDrivesTheHeight", 2, 2, 5000, 1, true, 5000, 36000, 18000, 9000},
                      ConvertCase{"ZeroColumnKeepsTheValue", 2, 2, 5000, 3000, false, 0, 0, 5000, 3000}),
    [](const auto& row) { return std::string(row.param.name); });

// The opposite direction to ConvertCase: width and height are lengths, and the wanted values are
// what belongs in the parameter set.
struct ToParamsCase {
    const char* name;
    uint32_t widthRel;
    uint32_t heightRel;
    uint32_t listMask;  // of the list the object is anchored in; 0: not anchored
    int32_t width;
    int32_t height;
    int32_t wantWidth;
    int32_t wantHeight;
};

class SizeToParams : public ::testing::TestWithParam<ToParamsCase> {};

// The caret's page: paper 21000 x 29700, body 18000 x 25000, column 9000 wide. A
// nested list (7200 square) measures the object for both paper and body.
TEST_P(SizeToParams, AgainstTheCaretsPage)
{
    const ToParamsCase& c = GetParam();
    ParaShapeEnv env;
    // The mask decides what the object is measured against once it is anchored: with 0x22 the
    // caret's page still applies, with 0x20 the list's own size replaces it.
    TestList list(c.listMask);
    ASSERT_TRUE(list._Init(nullptr, nullptr));
    Defaulted d;
    d.object._SetWidthRelTo(c.widthRel);
    d.object._SetHeightRelTo(c.heightRel);
    if (c.listMask != 0)
        d.object._SetAnchor(nullptr, &list, list.Para(0), 0, PLVANCHOR_ATTACH);
    CPlvCaretPos caret;
    caret.m_pageLayout.m_nPaperWidth = 21000;
    caret.m_pageLayout.m_nPaperHeight = 29700;
    caret.m_pageLayout.m_nContentWidth = 18000;
    caret.m_pageLayout.m_nContentHeight = 25000;
    caret.m_posCtx.m_colWidth = 9000;
    CKwzParameterSet set = NewSet();
    // The converted size comes back as the result and is also written to the set, so both are
    // compared. For the nested list, 3600 of 7200 gives 5000 and 720 of 7200 gives 1000.
    const CKwzSize size = d.object._SizeToParams(&set, c.width, c.height, caret);
    EXPECT_EQ(size.cx, c.wantWidth);
    EXPECT_EQ(size.cy, c.wantHeight);
    EXPECT_EQ(set.GetInt(PLVSO_ITEM_WIDTH), c.wantWidth);
    EXPECT_EQ(set.GetInt(PLVSO_ITEM_HEIGHT), c.wantHeight);
    // The list and the object are both locals, so the anchor is undone while both still exist.
    if (c.listMask != 0)
        d.object._SetAnchor(nullptr, nullptr, nullptr, 0, PLVANCHOR_DETACH);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SizeToParams,
    ::testing::Values(
        ToParamsCase{"Paper", PLVSO_REL_PAPER, PLVSO_REL_PAPER, 0, 5250, 2970, 2500, 1000},
        ToParamsCase{"Body", PLVSO_REL_PAGE, PLVSO_REL_PAGE, 0, 4500, 5000, 2500, 2000},
        ToParamsCase{"ColumnAndAbsolute", PLVSO_HREL_COLUMN, 2, 0, 4500, 77, 5000, 77},
        ToParamsCase{"Absolute", 4, 2, 0, 77, 88, 77, 88},
        ToParamsCase{"TopLevelListUsesThePage", PLVSO_REL_PAPER, PLVSO_REL_PAGE, 0x22, 5250, 5000, 2500, 2000},
        ToParamsCase{"NestedListUsesItsSize", PLVSO_REL_PAPER, PLVSO_REL_PAGE, 0x20, 3600, 720, 5000, 1000}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CPlvShapeObject, ConvertSizeRoundTripsAndDerivesTheWidth)
{
    Defaulted d;
    TestValidateCtx ctx;
    d.object._SetWidthRelTo(PLVSO_HREL_COLUMN);
    // A width of 18000 is half of the 36000 wide column, hence 5000. The height is not relative
    // here and stays as it is.
    CKwzSize back(18000, 7200);
    d.object._ConvertSize(&ctx, &back, true);
    EXPECT_EQ(back.cx, 5000);
    EXPECT_EQ(back.cy, 7200);

    // Maintain aspect ratio 5000 with an absolute width and a page height giving 7200.
    d.object._SetWidthRelTo(PLVSO_WIDTH_ABSOLUTE);
    d.object._SetHeightRelTo(PLVSO_REL_PAGE);
    d.object._SetHeight(_IntMulDiv(7200, PLVSO_RELATIVE_UNIT, ctx.pageHeight));
    // A page height of 72000 makes a stored height of 1000 exactly 7200. The width is then 7200 *
    // 10000 / 5000 = 14400, although its own reference is absolute.
    ctx.pageHeight = 72000;
    d.object._SetHeight(1000);
    d.object._SetMaintainAspectRatio(true);
    d.object._SetAspectRatio(5000);
    CKwzSize size(0, 0);
    d.object._ConvertSize(&ctx, &size, false);
    EXPECT_EQ(size.cy, 7200);
    EXPECT_EQ(size.cx, 14400);
}

// What a clone of an object with z-order 3 gets when the count is 10. Mode 1 keeps 3, mode 2 adds
// the count to give 13, and mode 0 takes 10 and raises the count. Mode 3 acts like mode 0, not
// like 1 and 2 combined.
struct CloneCase {
    const char* name;
    uint32_t mode;
    int32_t zOrder;
    int32_t countAfter;
};

class CloneZOrder : public ::testing::TestWithParam<CloneCase> {};

TEST_P(CloneZOrder, FollowsTheCloneMode)
{
    const CloneCase& c = GetParam();
    Defaulted d;
    d.object._SetZOrder(3);
    d.object._SetItemID(9);
    // Set after the object has been initialised, since that step already raised the count.
    d.ctx.m_shapeCount = 10;
    d.ctx.m_cloneMode = c.mode;
    CPlvCtrl* copy = d.object._Clone(&d.ctx);
    ASSERT_NE(copy, nullptr);
    auto* object = static_cast<CPlvGenShapeObject*>(copy);
    EXPECT_EQ(object->_GetZOrder(), c.zOrder);
    EXPECT_EQ(d.ctx.m_shapeCount, c.countAfter);
    // The clone keeps the item ID with its top bit set, so 9 becomes 0x80000009 and differs from
    // the source's ID.
    EXPECT_EQ(object->_GetItemID(), 0x80000009u);
    EXPECT_TRUE(object->_GetHasInvalidPlacement());
    // The caller owns the clone: it is released against the same context first, then deleted.
    object->_ReleaseCtrl(&d.ctx);
    delete object;
}

INSTANTIATE_TEST_SUITE_P(Cases, CloneZOrder,
                         ::testing::Values(CloneCase{"Keep", 1, 3, 10}, CloneCase{"Shift", 2, 13, 10},
                                           CloneCase{"Next", 0, 10, 11}, CloneCase{"NextOnThree", 3, 10, 11}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CPlvShapeObject, NumberingTakesTheCounterOfItsType)
{
    Defaulted d;
    PLVCTRLLINKINFO info;
    // Slot 2 is the counter for numbering type 2. The object takes 5 and leaves 6 for the next
    // one.
    info.m_nBaseNumbers[2] = 5;
    CKwzParameterSet set = NewSet();
    set.SetUInt(PLVSO_ITEM_NUMBERING, KWZ_PARAM_UINT8, 2);
    ASSERT_TRUE(d.object._SetProperty(set));
    d.object._ValidateID(&info);
    EXPECT_EQ(d.object._GetNumber(), 5);
    EXPECT_EQ(info.m_nBaseNumbers[2], 6);

    // Type 0 does not draw on slot 2: the number goes from 5 to 1 and the counter stays at 6.
    set.SetUInt(PLVSO_ITEM_NUMBERING, KWZ_PARAM_UINT8, 0);
    ASSERT_TRUE(d.object._SetProperty(set));
    d.object._ValidateID(&info);
    EXPECT_EQ(d.object._GetNumber(), 1);
    EXPECT_EQ(info.m_nBaseNumbers[2], 6);
}

TEST(CPlvShapeObject, ZOrderTypesComeBeforeZOrders)
{
    Defaulted behind;
    Defaulted inlined;
    Defaulted front;
    behind.object._SetTextWrap(PLVSO_WRAP_BEHIND);
    behind.object._SetZOrder(9);
    CKwzParameterSet set = NewSet();
    set.SetUInt(PLVSO_ITEM_TREAT_AS_CHAR, KWZ_PARAM_UINT8, 1);
    ASSERT_TRUE(inlined.object._SetProperty(set));
    // Being treated as a character outweighs the wrap, so this object has z-order type 0 despite
    // PLVSO_WRAP_BEHIND. The type is compared first: 9 behind the text sorts below it, and -4 in
    // front sorts above it.
    inlined.object._SetTextWrap(PLVSO_WRAP_BEHIND);
    front.object._SetTextWrap(PLVSO_WRAP_FRONT);
    front.object._SetZOrder(-4);
    EXPECT_LT(behind.object._CompareZOrder(inlined.object), 0);
    EXPECT_LT(inlined.object._CompareZOrder(front.object), 0);
    EXPECT_EQ(inlined.object._GetZOrderType(), 0);
    EXPECT_EQ(inlined.object._GetLayoutKind(), 2);
}

TEST(CPlvShapeObject, CaptionIsSubListOneAndTravelsInItsOwnSet)
{
    Defaulted d;
    // The third argument chooses between making the list and removing it. Removing a caption that
    // does not exist fails, as do making a second one and using sub-list index 2.
    EXPECT_FALSE(d.object._CreateList(true, PLVSO_SUBLIST_CAPTION, false, nullptr));
    EXPECT_FALSE(d.object._CreateList(true, 2, true, nullptr));
    ASSERT_TRUE(d.object._CreateList(false, PLVSO_SUBLIST_CAPTION, true, nullptr));
    EXPECT_FALSE(d.object._CreateList(true, PLVSO_SUBLIST_CAPTION, true, nullptr));
    CPlvList* caption = d.object._GetSubList(PLVSO_SUBLIST_CAPTION);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(d.object._GetSubListIndex(caption), PLVSO_SUBLIST_CAPTION);

    CKwzParameterSet set = NewSet();
    ASSERT_TRUE(d.object._GetProperty(set));
    EXPECT_TRUE(set.ItemExist(PLVSET_CAPTION));
    CKwzParameterSet selective = NewSet();
    // With store mode 2 in the set, _GetProperty still succeeds but leaves the caption's set out.
    selective.SetUInt(KWZ_PF_STORE_MODE_ID, KWZ_PARAM_UINT32, 2);
    ASSERT_TRUE(d.object._GetProperty(selective));
    EXPECT_FALSE(selective.ItemExist(PLVSET_CAPTION));

    ASSERT_TRUE(d.object._CreateList(false, PLVSO_SUBLIST_CAPTION, false, nullptr));
    EXPECT_FALSE(d.object._HasCaption());
}

}  // namespace
