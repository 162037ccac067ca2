/*
 * Checks a text list with four margins, a cached maximum width and a cached layout height, where
 * -1 means that no value is known. Layout is skipped while the width stays the same, so several
 * tests first give a list a size and then look at which cached value survives. Margins, width and
 * alignment are followed through parameter sets, binary records, copies and XML, while the height
 * is dropped on reading and has to come from a new layout. Most tests use a formatter that only
 * records requests; the extents test uses one that produces real line sizes.
 */
#include "engine/text/list/CPlvSomaTextList.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/shell/host/PlvParameterSetBridge.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "tests/engine/text/support/ListKindFixtures.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/TextLayoutFormatter.h"
#include "tests/support/XmlTestDoc.h"

namespace {

class SomaTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(text._Init(nullptr, &owner));
        // Four different values, so that a swapped side shows up. Indexes 0 and 1 are the
        // horizontal margins, 10 + 20 = 30 together, and 2 and 3 the vertical ones, 30 + 40 = 70.
        const int16_t margins[4] = {10, 20, 30, 40};
        for (uint32_t i = 0; i < 4; ++i)
            text._SetMargin(i, margins[i]);
    }
    void TearDown() override { text._ReleaseList(nullptr); }

    ParaShapeEnv env;
    TestOwner owner;
    CPlvSomaTextList text;
};

TEST_F(SomaTextTest, InitCentresAndWraps)
{
    CPlvSomaTextList fresh;
    EXPECT_EQ(fresh._GetMaxWidth(), -1);
    ASSERT_TRUE(fresh._Init(nullptr, &owner));
    EXPECT_EQ(fresh._GetVertAlign(), PLVVERTALIGN_CENTER);
    EXPECT_EQ(fresh._GetLineWrap(), PLVLINEWRAP_AUTO);
    EXPECT_EQ(fresh._CalcHorzMargin(), 0);
    EXPECT_EQ(fresh._GetLayoutHeight(), -1);
    fresh._ReleaseList(nullptr);
}

TEST_F(SomaTextTest, LayoutRunsOnlyWhenTheWidthChangesOrIsForced)
{
    RecordingFormatter formatter;
    // The formatter gets the size without the margins, 2000 - 30 by 1000 - 70, while the first
    // argument passes through unchanged as the limit.
    text._Formatting(700, CKwzSize(2000, 1000), false, true);
    ASSERT_EQ(formatter.calls.size(), 1u);
    EXPECT_EQ(formatter.calls[0].width, 2000 - 30);
    EXPECT_EQ(formatter.calls[0].height, 1000 - 70);
    EXPECT_EQ(formatter.calls[0].margins[2], 30);
    EXPECT_EQ(formatter.calls[0].limit, 700);
    EXPECT_TRUE(formatter.calls[0].fixed);

    text._Formatting(700, CKwzSize(2000, 1000), false, true);
    text._Formatting(700, CKwzSize(2000, 1500), false, true);  // a new height alone
    EXPECT_EQ(formatter.calls.size(), 1u);
    EXPECT_EQ(text._GetLayoutHeight(), 1500);
    // The forced layout at an unchanged size and the one with the new width each add a call to the
    // first, which gives three.
    text._Formatting(700, CKwzSize(2000, 1500), true, true);
    text._Formatting(700, CKwzSize(2100, 1500), false, true);
    EXPECT_EQ(formatter.calls.size(), 3u);
    EXPECT_EQ(text._GetMaxWidth(), 2100);
}

// Only the text of a shape object can run vertically.
TEST_F(SomaTextTest, VerticalTextSwapsOnlyTheCachedSize)
{
    RecordingFormatter formatter;
    TestOwner shape(&TestOwner::s_shapeInfo);
    shape.m_lists.push_back(&text);
    text._SetParentCtrl(&shape);
    text._SetTextDirection(1);
    text._Formatting(-1, CKwzSize(2000, 1000), false, false);
    // The cache holds the size turned round, 1000 wide and 2000 high, but the formatter is still
    // asked for the unturned width less the margins.
    EXPECT_EQ(text._GetMaxWidth(), 1000);
    EXPECT_EQ(text._GetLayoutHeight(), 2000);
    ASSERT_EQ(formatter.calls.size(), 1u);
    EXPECT_EQ(formatter.calls[0].width, 2000 - 30);
}

TEST_F(SomaTextTest, MarginsTravelThroughParameterSets)
{
    CKwzParameterSet out(PlvCreateParameterSetInline(1), false);
    ASSERT_TRUE(text._GetProperty(&out));
    EXPECT_EQ(out.GetInt(0x4003), 10);
    EXPECT_EQ(out.GetInt(0x4006), 40);
    EXPECT_EQ(out.GetUInt(PLVSUBLIST_ITEM_VERTALIGN), PLVVERTALIGN_CENTER);

    CKwzParameterSet in(PlvCreateParameterSetInline(1), false);
    // The items 0x4003 to 0x4006 stand for margins 0 to 3. Only the second is in this set, so
    // margin 1 becomes -5 and margin 0 keeps its 10.
    in.SetInt(0x4004, 3, -5);
    ASSERT_TRUE(text._SetProperty(in));
    EXPECT_EQ(text._GetMargin(0), 10);
    EXPECT_EQ(text._GetMargin(1), -5);
}

TEST_F(SomaTextTest, RecordKeepsMarginsAndWidthAndForgetsTheHeight)
{
    RecordingFormatter formatter;
    text._Formatting(-1, CKwzSize(2000, 1000), false, false);
    MemArchive record;
    record.Write<CKwzDataBlock>([&](CKwzDataBlock& b) {
        b.BeginRecord(122);
        text._ArchiveProperty(b, &owner);
        b.EndRecord();
    });

    CPlvSomaTextList read;
    // Gives the reader a known width and height of 1 first, so that the 2000 and the -1 below must
    // come from reading the record.
    read._Formatting(-1, CKwzSize(1, 1), false, false);
    record.Read<CKwzDataBlock>([&](CKwzDataBlock& b) {
        // The reader has to ask for the same record number the writer began.
        ASSERT_EQ(b.ReadRecord(122), 122u);
        read._ArchiveProperty(b, &owner);
    });
    EXPECT_EQ(read._GetMaxWidth(), 2000);
    EXPECT_EQ(read._GetLayoutHeight(), -1);
    EXPECT_EQ(read._GetMargin(3), 40);
    EXPECT_EQ(read._GetVertAlign(), PLVVERTALIGN_CENTER);
}

TEST_F(SomaTextTest, ResetParaLeavesOnlyTheEndMark)
{
    WriteText(text, text._GetHeadPara(), L"ab[c]");
    text._ResetPara(text._GetHeadPara());
    EXPECT_EQ(text._GetHeadPara()->_GetCharCount(), 1u);
    // The code 13 that ends a paragraph survives the reset, so an empty paragraph still counts one
    // character.
    EXPECT_EQ(text._GetHeadPara()->_GetChar(0), 13u);
    EXPECT_EQ(text._GetTextYS(), 70);  // nothing laid out: the margins alone

    CPlvSomaTextList copy;
    ASSERT_TRUE(copy._CopyProperty(nullptr, &text, &owner));
    EXPECT_EQ(copy._GetMargin(2), 30);
    EXPECT_EQ(copy._GetVertAlign(), PLVVERTALIGN_CENTER);
}

}  // namespace

namespace {

TEST_F(SomaTextTest, ExtentsAreTheLaidOutTextWithTheMargins)
{
    TextLayoutFormatter formatter;
    WriteText(text, text._GetHeadPara(), L"abcd");
    // The second paragraph is the longer one, which shows that the width follows the widest
    // paragraph and not the first or last. With this formatter seven characters come to 700 and
    // the two paragraphs to 2000 in height, before the margins are added.
    CKwzPara* second = text._NewParaAfter(nullptr, text._GetHeadPara(), 1, 0, 0, 0);
    ASSERT_NE(second, nullptr);
    WriteText(text, second, L"abcdefg");
    text._Formatting(-1, CKwzSize(5000, 1000), false, false);
    EXPECT_EQ(text._GetTextXS(), 700 + 10 + 20);
    EXPECT_EQ(text._GetTextYS(), 2000 + 30 + 40);
}

// The width and margins go on the owner's element, the margins in front of the text.
TEST_F(SomaTextTest, XmlPutsWidthAndMarginsOnTheOwnersElement)
{
    RecordingFormatter formatter;
    // At 7200 units to the inch, 100 mm is 100 / 25.4 * 7200 = 28346.46, so 28346 is written as
    // 100mm and comes back as the same number.
    text._Formatting(-1, CKwzSize(28346, 1000), false, false);
    XmlTestDoc out;
    ASSERT_TRUE(text._SerializePLVX(out.block, &owner));
    const std::string written = out.Out();
    EXPECT_NE(written.find("<m:root m:maxWidth=\"100mm\"><m:textMargin"), std::string::npos) << written;
    EXPECT_LT(written.find("<m:textMargin"), written.find("<m:paraList")) << written;

    // Turns the block that was just written round for reading, so the second list reads what the
    // first one wrote.
    out.block.SetAccessMode(1);
    CPlvSomaTextList read;
    // A stale size of 10 by 10 that reading must replace: the width by the stored one, the height
    // by -1.
    read._Formatting(-1, CKwzSize(10, 10), false, false);
    ASSERT_TRUE(read._SerializePLVX(out.block, &owner));
    EXPECT_EQ(read._GetMaxWidth(), 28346);
    EXPECT_EQ(read._GetLayoutHeight(), -1);
    // Margins may come back one unit off after the trip through their written form.
    for (uint32_t side = 0; side < 4; ++side)
        EXPECT_NEAR(read._GetMargin(side), text._GetMargin(side), 1) << side;
    read._ReleaseList(nullptr);
}

TEST_F(SomaTextTest, XmlWithoutWidthOrMarginsKeepsThem)
{
    XmlTestDoc in("<m:root><m:paraList/></m:root>");
    CPlvSomaTextList read;
    // Set beforehand because an element without margins must leave the present ones alone, and
    // likewise the width of -1.
    read._SetMargin(1, 55);
    ASSERT_TRUE(read._SerializePLVX(in.block, &owner));
    EXPECT_EQ(read._GetMaxWidth(), -1);
    EXPECT_EQ(read._GetMargin(1), 55);
    read._ReleaseList(nullptr);
}

}  // namespace
