/*
 * Checks what the list kinds have in common: the mask of abilities each kind answers, and a
 * property word that packs text direction, line wrap and vertical alignment. The word can be
 * changed through setters, parameter sets and snapshots, and these differ in how they treat a
 * value out of range and in whether they mark the paragraphs for a new layout. SubListTest runs
 * the shared behaviour on a CPlvSomaTextList, whose _Init leaves direction 0, wrap 2 and alignment
 * 1, the values the tests start from.
 */
#include "engine/text/list/CPlvSubList.h"

#include <gtest/gtest.h>

#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/list/CPlvCaption.h"
#include "engine/text/list/CPlvNoteList.h"
#include "engine/text/list/CPlvSomaTextList.h"
#include "engine/text/list/CPlvTempList.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/text/support/ListKindFixtures.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

class SubListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(list._Init(nullptr, &owner)); }
    void TearDown() override { list._ReleaseList(nullptr); }

    ParaShapeEnv env;
    TestOwner owner;
    CPlvSomaTextList list;
};

TEST(ListKinds, EachKindAnswersItsMask)
{
    CPlvSomaTextList text;
    CPlvCaption caption;
    CPlvTempList temp;
    CPlvNoteList note;
    EXPECT_EQ(text._GetListAbleMask(), 34u);
    EXPECT_EQ(caption._GetListAbleMask(), 32u);
    EXPECT_EQ(temp._GetListAbleMask(), 0u);
    EXPECT_EQ(note._GetListAbleMask(), 274u);
    // The answer is the matching bits and not a plain yes or no: 274 is 256 + 16 + 2, and the two
    // bits asked for are 256 + 16, or 0x110.
    EXPECT_TRUE(note._IsListAble(PLVLISTABLE_PAGINATED | PLVLISTABLE_NOTE) == 0x110u);
}

TEST(ListKinds, SingleAndMultiPageKindsAnswerTheSectionsColumnDefinition)
{
    ParaShapeEnv env;
    TestOwner owner;
    CPlvSomaTextList text;
    CPlvNoteList note;
    ASSERT_TRUE(text._Init(nullptr, &owner));
    ASSERT_TRUE(note._Init(nullptr, &owner));
    // No section surrounds these lists, so both kinds fall back to the default column definition.
    EXPECT_EQ(text._GetColDef(text._GetHeadPara()), PlvGetDefaultColDef());
    EXPECT_EQ(note._GetColDef(note._GetHeadPara()), PlvGetDefaultColDef());
    text._ReleaseList(nullptr);
    note._ReleaseList(nullptr);
    PlvGetDefaultColDef(true);
}

TEST_F(SubListTest, AccessorsKeepOnlyTheirBits)
{
    // The setters mask their argument and do not refuse it: 0xF keeps three bits and gives 7, and
    // an alignment of 6 keeps two bits and gives 2.
    list._SetTextDirection(0xF);
    list._SetLineWrap(3);
    list._SetVertAlign(6);
    EXPECT_EQ(list._GetTextDirection(), 7u);
    EXPECT_EQ(list._GetLineWrap(), 3u);
    EXPECT_EQ(list._GetVertAlign(), 2u);
    // Direction lies in bits 0 to 2, wrap in bits 3 and 4 and alignment from bit 5 on, so the word
    // is 7 + 24 + 64 = 95.
    EXPECT_EQ(list._GetPropertyWord(), 0x7u | (3u << 3) | (2u << 5));
    EXPECT_EQ(list._GetDirection(), 7);
}

TEST_F(SubListTest, SetPropertyAppliesOnlyAcceptedItems)
{
    struct Case {
        uint32_t item;
        uint32_t value;
        uint32_t direction, wrap, align;
    };
    // After _Init: direction 0, wrap 2, alignment 1.
    const Case cases[] = {
        {PLVSUBLIST_ITEM_DIRECTION, 9, 1, 2, 1},                                          // low three bits only
        {PLVSUBLIST_ITEM_LINEWRAP, 0, 0, 0, 1},  {PLVSUBLIST_ITEM_LINEWRAP, 3, 0, 2, 1},  // out of range: kept
        {PLVSUBLIST_ITEM_VERTALIGN, 2, 0, 2, 2}, {PLVSUBLIST_ITEM_VERTALIGN, 5, 0, 2, 1},
    };
    for (const Case& c : cases) {
        // Every case starts from the same three values, so a change made by one case cannot pass
        // for the result of the next.
        list._SetTextDirection(0);
        list._SetLineWrap(2);
        list._SetVertAlign(1);
        CKwzParameterSet set(PlvCreateParameterSetInline(1), false);
        set.SetUInt(c.item, 6, c.value);
        // A refused value still returns true; only the unchanged property tells that it was not
        // applied. For direction, 9 is not refused but cut to its low three bits, 1.
        EXPECT_TRUE(list._SetProperty(set));
        EXPECT_EQ(list._GetTextDirection(), c.direction) << c.item << " " << c.value;
        EXPECT_EQ(list._GetLineWrap(), c.wrap) << c.item << " " << c.value;
        EXPECT_EQ(list._GetVertAlign(), c.align) << c.item << " " << c.value;
    }
}

TEST_F(SubListTest, ChangedWrapRelaysEveryParagraph)
{
    RecordingFormatter formatter;
    // A layout leaves nothing pending, which the assertion confirms, so an update required later
    // can only come from the property set.
    list._Formatting(-1, CKwzSize(2000, 1000), false, false);
    ASSERT_FALSE(list._UpdateRequired());

    CKwzParameterSet same(PlvCreateParameterSetInline(1), false);
    // Wrap is already 2 after _Init, and setting an equal value must not cost a new layout.
    same.SetUInt(PLVSUBLIST_ITEM_LINEWRAP, 6, 2);
    list._SetProperty(same);
    EXPECT_FALSE(list._UpdateRequired());

    CKwzParameterSet changed(PlvCreateParameterSetInline(1), false);
    changed.SetUInt(PLVSUBLIST_ITEM_LINEWRAP, 6, 0);
    list._SetProperty(changed);
    EXPECT_EQ(list._GetLineWrap(), 0u);
    EXPECT_TRUE(list._UpdateRequired());
}

TEST_F(SubListTest, GetPropertyWritesTheWordAndAcceptsNoSet)
{
    // A missing set is accepted and counts as success.
    EXPECT_TRUE(list._GetProperty(nullptr));
    list._SetTextDirection(3);
    CKwzParameterSet set(PlvCreateParameterSetInline(1), false);
    ASSERT_TRUE(list._GetProperty(&set));
    EXPECT_EQ(set.GetUInt(PLVSUBLIST_ITEM_DIRECTION), 3u);
    EXPECT_EQ(set.GetUInt(PLVSUBLIST_ITEM_LINEWRAP), 2u);
    EXPECT_EQ(set.GetUInt(PLVSUBLIST_ITEM_VERTALIGN), 1u);
}

TEST_F(SubListTest, SnapshotRestoresTheWordAndRelays)
{
    RecordingFormatter formatter;
    list._SetVertAlign(2);
    MemArchive bytes;
    bytes.Write([&](CKwzArchive& a) { list._SaveSnapshot(a, nullptr); });
    // The snapshot is four bytes long, the size of the property word.
    EXPECT_EQ(bytes.Size(), 4u);
    // Laid out after the snapshot was taken, so that the restore has a finished layout to mark as
    // stale.
    list._Formatting(-1, CKwzSize(2000, 1000), false, false);
    list._SetVertAlign(0);
    bytes.Read([&](CKwzArchive& a) { list._RestoreSnapshot(a, nullptr); });
    EXPECT_EQ(list._GetVertAlign(), 2u);
    EXPECT_TRUE(list._UpdateRequired());
}

TEST_F(SubListTest, UserDescIsTheOwnersCutToTheBuffer)
{
    wchar_t full[PLVCTRL_USERDESC_SIZE];
    list._GetUserDesc(full, PLVCTRL_USERDESC_SIZE);
    EXPECT_STREQ(full, L"{#tso}");
    // Room for three characters and the terminator, so the description is cut after "{#t".
    wchar_t small[4];
    list._GetUserDesc(small, 4);
    EXPECT_STREQ(small, L"{#t");

    CPlvSomaTextList orphan;
    // Filled beforehand, so the empty result shows that a list without an owner still writes a
    // terminator.
    wchar_t none[8] = L"x";
    orphan._GetUserDesc(none, 8);
    EXPECT_STREQ(none, L"");
}

}  // namespace
