/*
 * Checks how a text list answers questions about its kind, climbs through owners to the lists and
 * containers around it, and passes on what has become stale. Kind is a bit mask, while the
 * surroundings are reached through the owner: its anchor list leads to the next list and its nerve
 * to the container. Invalidation splits one flag word between the list and that container, so
 * those tests clear both sides before looking at the result. The remaining tests cover attaching
 * and detaching controls and finding paragraphs by number.
 */
#include "engine/text/list/CPlvList.h"

#include <gtest/gtest.h>

#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

class ListTest : public ::testing::Test {
protected:
    ParaShapeEnv env;
};

TEST_F(ListTest, KindMaskAnswersOnlyItsOwnBits)
{
    struct Case {
        uint32_t kindMask;
        bool topLevel;
        bool onSpot;
        uint32_t paginatedOrNote;
    };
    // Bit 0x2 makes a list top-level and 0x8 makes it on-spot. The able query returns the matching
    // bits, not a yes or no: 0x112 yields 0x110, while 0x92 yields just 0x10.
    const Case cases[] = {
        {0x22, true, false, 0x0},     // a topic's text
        {0x112, true, false, 0x110},  // a note
        {0x92, true, false, 0x10},    // the note bundle
        {0x20, false, false, 0x0},    // a caption
        {0x8, false, true, 0x0},      // an on-spot list
        {0x0, false, false, 0x0},
    };
    for (const Case& c : cases) {
        TestList list(c.kindMask);
        EXPECT_EQ(list._IsTopLevelList(), c.topLevel) << c.kindMask;
        EXPECT_EQ(list._IsOnSpotList(), c.onSpot) << c.kindMask;
        EXPECT_EQ(list._IsListAble(PLVLISTABLE_PAGINATED | PLVLISTABLE_NOTE), c.paginatedOrNote) << c.kindMask;
        EXPECT_EQ(list._IsListAble(PLVLISTABLE_STOP | PLVLISTABLE_ANCHORHOST), 0u) << c.kindMask;
    }
}

TEST_F(ListTest, ClimbStopsAtTheFirstListOfEitherSet)
{
    // A topic text holds an object whose on-spot list holds another object's caption.
    TestOwner topicOwner;
    // The owners are declared before the lists that point to them, so they are destroyed after
    // them.
    TestOwner onSpotOwner;
    TestOwner captionOwner;
    TestList topic(0x22);
    topic._Init(nullptr, &topicOwner);
    TestList onSpot(0x8);
    onSpotOwner.m_anchorList = &topic;
    onSpot._Init(nullptr, &onSpotOwner);
    TestList caption(0x20);
    captionOwner.m_anchorList = &onSpot;
    caption._Init(nullptr, &captionOwner);

    // The climb goes from the caption through its owner's anchor list to the on-spot list, and
    // from there the same way to the topic.
    EXPECT_EQ(caption._GetTopLevelList(), &topic);
    EXPECT_EQ(caption._GetOnSpotList(), &onSpot);
    EXPECT_EQ(topic._GetOnSpotList(), nullptr);
    EXPECT_EQ(topic._GetTopLevelList(), &topic);
    EXPECT_TRUE(caption._IsChildOf(&topic));
    EXPECT_TRUE(caption._IsChildOf(&onSpot));
    // A list is not its own child, although it can be its own top-level list.
    EXPECT_FALSE(topic._IsChildOf(&topic));
    EXPECT_FALSE(onSpot._IsChildOf(&caption));

    // A list whose owner is anchored nowhere ends the climb with null.
    captionOwner.m_anchorList = nullptr;
    EXPECT_EQ(caption._GetTopLevelList(), nullptr);
}

TEST_F(ListTest, CaptionIsNeitherTextBoxNorShapeText)
{
    TestOwner shape(&TestOwner::s_shapeInfo);
    TestList text(0x20);
    TestList caption(0x20);
    // Both lists have the same mask and owner, so their place in m_lists tells them apart: the
    // first is the shape's text, the second its caption.
    shape.m_lists = {&text, &caption};
    text._Init(nullptr, &shape);
    caption._Init(nullptr, &shape);
    EXPECT_EQ(caption._AsCaption(), &caption);
    EXPECT_FALSE(caption._IsShapeText());
    EXPECT_EQ(text._AsCaption(), nullptr);
    EXPECT_TRUE(text._IsShapeText());
    EXPECT_EQ(text._AsTextBox(), nullptr);
}

// Connects the list to a container through its owner, so that the flags reaching each side can be
// read separately.
class ListInvalidateTest : public ListTest {
protected:
    void SetUp() override
    {
        owner.m_nerve = &nerve;
        list._Init(nullptr, &owner);
        // Clears whatever initialising the list has marked, so a test sees the effect of its own
        // call alone.
        Reset();
    }
    void Reset()
    {
        nerve._ClearUpdateFlags(0xFFFF);
        list._SetUpdateFlags(0);
        nerve._GetRootNerveCtx()->m_changedItemMask = 0;
    }

    // The container outlives the owner and the owner outlives the list, since members are
    // destroyed in reverse order.
    CPlvMarkerNerve nerve;
    TestOwner owner;
    TestList list;
};

TEST_F(ListInvalidateTest, ListKeepsLowBitsAndContainerGetsTheRest)
{
    struct Case {
        uint32_t flags;
        uint32_t mask;
        uint16_t listBits;
        uint16_t nerveBits;
        uint32_t changedMask;
    };
    // The list keeps bits 0x1 and 0x2. Bit 0x1 also raises 0x800 in the container, so 0x401 leaves
    // 0x1 here and 0x400 + 0x800 = 0xC00 there. In the last row 0x3D00 already contains 0x800, so
    // nothing is added. The changed mask has one bit per control code: 1 << 3 is 0x8.
    const Case cases[] = {
        {0x400, 0, 0x0, 0x0, 0},        // numbering alone reaches nobody
        {0x1, 0, 0x1, 0x800, 0},        // stale paragraph information re-maps
        {0x401, 0, 0x1, 0xC00, 0},      // a numbered paragraph came or went
        {0x2, 0, 0x2, 0x0, 0},          // section links stay on the list
        {0x101, 0x8, 0x1, 0x900, 0x8},  // relink the controls of code 3
        {0x3D03, 0, 0x3, 0x3D00, 0},
    };
    for (const Case& c : cases) {
        // Flags accumulate, so without this each row would also see the bits of the rows before
        // it.
        Reset();
        list._Invalidate(c.flags, c.mask, nullptr);
        EXPECT_EQ(list._GetUpdateFlags(), c.listBits) << std::hex << c.flags;
        EXPECT_EQ(nerve._GetUpdateFlags(), c.nerveBits) << std::hex << c.flags;
        EXPECT_EQ(nerve._GetRootNerveCtx()->m_changedItemMask, c.changedMask) << std::hex << c.flags;
    }
}

TEST_F(ListInvalidateTest, DetachedListOnlyMarksItself)
{
    // Without a nerve on the owner there is no container to climb to: the list still keeps its own
    // bit, and 0x400 and 0x800 go nowhere.
    owner.m_nerve = nullptr;
    list._Invalidate(0x401, 0, nullptr);
    EXPECT_EQ(list._GetUpdateFlags(), 0x1);
    EXPECT_EQ(nerve._GetUpdateFlags(), 0x0);
    EXPECT_EQ(list._GetRootNerve(), nullptr);
    EXPECT_EQ(list._GetSheet(), nullptr);
}

TEST_F(ListInvalidateTest, RootClimbFindsTheOwnersContainer)
{
    // With a single container in play, the root and the top-level nerve are the same object.
    EXPECT_EQ(list._GetRootNerve(), &nerve);
    EXPECT_EQ(list._GetRootNerveCtxSafe(), nerve._GetRootNerveCtx());
    EXPECT_EQ(list._GetTopLevelNerve(), &nerve);
}

TEST_F(ListInvalidateTest, FieldEndChangeMarksParagraphInformationWithoutCallingControls)
{
    CKwzPara* para = list._GetHeadPara();
    // The "]" stands for a field end, which takes 8 units from position 1. Writing it raises flags
    // of its own, so both sides are cleared afterwards.
    WriteText(list, para, L"a]b");
    list._SetUpdateFlags(0);
    nerve._ClearUpdateFlags(0xFFFF);
    // Only the notification is sent and the text stays in place. Units 1 to 8 cover the field end;
    // the second call covers just the "a" and must mark nothing.
    list._OnTextChanged(nullptr, para, 1, 8, KWZ_TEXTCHANGE_REMOVE);
    EXPECT_EQ(list._GetUpdateFlags(), 0x1);
    EXPECT_EQ(nerve._GetUpdateFlags(), 0x800);

    list._SetUpdateFlags(0);
    list._OnTextChanged(nullptr, para, 0, 1, KWZ_TEXTCHANGE_REMOVE);
    EXPECT_EQ(list._GetUpdateFlags(), 0x0);
}

TEST_F(ListTest, ControlsAreAttachedWhenWrittenAndDetachedWhenRemoved)
{
    TestList list;
    list._Init(nullptr, nullptr);
    CKwzPara* para = list._GetHeadPara();
    auto* inner = new TestOwner(&TestOwner::s_shapeInfo);
    ASSERT_TRUE(list._InsertCtrlEx(para, 0, inner));
    EXPECT_EQ(inner->m_anchorList, &list);
    EXPECT_EQ(inner->m_anchorPara, para);
    // A control occupies several character units, so the whole span is removed; one unit, the
    // paragraph's end, is left.
    list._RemoveText(CKwzParaPos(para, 0), KWZ_CTRL_CHAR_UNITS, KWZ_TEXTCHANGE_REMOVE);
    // Removed in mode 1 the control survives, detached, for the caller.
    EXPECT_EQ(inner->m_anchorList, nullptr);
    EXPECT_EQ(para->_GetCharCount(), 1u);
    // The removal handed the control back to the caller, so the test has to free it.
    delete inner;
}

TEST_F(ListTest, ParaWithNumberAfterRefresh)
{
    TestList list;
    FillList(list, nullptr, L"a|b|c");
    // Paragraph numbers are refreshed before the lookup. They count from zero, so 2 is the last of
    // three and 3 finds nothing.
    list._UpdateParaInfo();
    EXPECT_EQ(list._GetParaWithNum(2), list.Para(2));
    EXPECT_EQ(list._GetParaWithNum(3), nullptr);
    EXPECT_EQ(list._GetParaCount(), 3u);
}

}  // namespace
