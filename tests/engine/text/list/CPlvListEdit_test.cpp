/*
 * Exercises editing of a paragraph list: splitting and joining, copying ranges from another list,
 * inserting and deleting paragraphs and controls, and setting breaks. Most results are read as
 * text, with bars between paragraphs and controls shown by their code in angle brackets. Edits
 * also leave update bits in two places, the list itself and the nerve its owner points to. Tests
 * of those bits clear both just before the edit, so that the bits found afterwards belong to it.
 */
#include "engine/text/list/CPlvList.h"

#include <gtest/gtest.h>

#include "engine/text/field/CPlvFieldEnd.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// A control that refuses to stay in text and counts its destructions.
class RefusedCtrl : public CPlvCtrl {
public:
    static inline int s_destroyed = 0;
    static inline int s_released = 0;
    static inline bool s_initFails = false;
    // _InsertCtrl is given an id and no object; this function, reached through the registered info
    // below, is what creates the control.
    static CPlvCtrl* Create(const PLVCTRLINFO*) { return new RefusedCtrl(); }
    static inline PLVCTRLINFO s_info{1, nullptr, PlvMakeCtrlID("#tre"), 0, &RefusedCtrl::Create, nullptr, {}};

    ~RefusedCtrl() override { ++s_destroyed; }
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_info; }
    // The two ways to be turned away: initialisation fails when the flag is set, otherwise the
    // control starts but reports itself invalid.
    bool _InitCtrl(CPlvRootNerveCtx*, IKwzParameterSet*) override { return !s_initFails; }
    bool _IsCtrlValid() override { return false; }
    void _ReleaseCtrl(CPlvRootNerveCtx*) override { ++s_released; }
};

class ListEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Connects the owner to the nerve, so that edits in the list can set bits there.
        owner.m_nerve = &nerve;
        // The counters and the flag are static and would otherwise carry over from one test to the
        // next.
        RefusedCtrl::s_destroyed = RefusedCtrl::s_released = 0;
        RefusedCtrl::s_initFails = false;
        PLVCTRLINFO::_Register(&RefusedCtrl::s_info);
    }
    void ClearFlags()
    {
        list._SetUpdateFlags(0);
        nerve._ClearUpdateFlags(0xFFFF);
    }
    // A paragraph shape with numbering (heading type 2), one reference for the caller.
    static uint32_t NumberedShape(uint32_t level)
    {
        CPlvParaShape shape;
        shape._Init(0);
        shape._SetHeadingType(KWZ_HEADING_NUMBERING);
        shape._SetLevel(level);
        // The caller has to give the reference back with _Dec on the table.
        return static_cast<uint32_t>(GetPlvParaShapeTbl()->_New(shape));
    }

    ParaShapeEnv env;
    CPlvMarkerNerve nerve;
    TestOwner owner;
    TestList list;
};

TEST_F(ListEditTest, SplitAndJoin)
{
    // Text before, the cell to split at, and the text after splitting and after joining again; the
    // join must restore the original.
    struct Case {
        const wchar_t* text;
        uint32_t index;
        const wchar_t* split;
        const wchar_t* joined;
    };
    const Case cases[] = {
        {L"ab", 1, L"a|b", L"ab"},
        {L"ab", 0, L"|ab", L"ab"},
        {L"ab", 2, L"ab|", L"ab"},
        {L"a[b]c", 9, L"a<3>|b<4>c", L"a<3>b<4>c"},
    };
    for (const Case& c : cases) {
        TestList split;
        FillList(split, &owner, c.text);
        ASSERT_TRUE(split._SplitPara(split.Para(0), c.index)) << c.index;
        EXPECT_EQ(split.Text(), c.split);
        // Both halves have the same paragraph shape.
        EXPECT_EQ(split.Para(1)->_GetParaShapeID(), split.Para(0)->_GetParaShapeID());
        ASSERT_TRUE(split._LinkNextPara(split.Para(0), 0));
        EXPECT_EQ(split.Text(), c.joined);
        EXPECT_EQ(split._GetParaCount(), 1u);
    }
    TestList one;
    FillList(one, &owner, L"ab");
    // "ab" has cells 0 to 2 with its end. Splitting at 2 gives an empty second paragraph, but 3
    // lies past the end. The join fails as well, because there is no next paragraph.
    EXPECT_FALSE(one._SplitPara(one.Para(0), 3));
    EXPECT_FALSE(one._LinkNextPara(one.Para(0), 0));
}

TEST_F(ListEditTest, ARangeOfAnotherListIsCopiedAsNewParagraphsOrNotAtAll)
{
    TestList source;
    FillList(source, &owner, L"ab|cde|fg");
    const uint32_t numbered = NumberedShape(1);
    source._SetParaShapeID(source.Para(1), numbered);
    struct Case {
        const char* name;
        uint32_t beginPara, beginIndex, endPara, endIndex;
        bool copied;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"across paragraphs", 0, 1, 2, 1, true, L"x|b|cde|f"},
        {"inside one paragraph", 2, 0, 2, 2, true, L"x|fg"},
        {"an empty range", 0, 1, 0, 1, true, L"x|"},
        {"end before begin", 2, 1, 0, 1, false, L"x"},
        {"backwards in one paragraph", 0, 2, 0, 1, false, L"x"},
        {"end past its paragraph", 0, 0, 0, 3, false, L"x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestList target;
        FillList(target, &owner, L"x");
        // Passed in as the paragraph to insert after and handed back as the last one added. When
        // nothing is copied it stays where it was.
        CKwzPara* last = target.Para(0);
        EXPECT_EQ(target._CopyText(nullptr, &last, &source, source.Para(c.beginPara), c.beginIndex,
                                   source.Para(c.endPara), c.endIndex),
                  c.copied);
        EXPECT_EQ(target.Text(), c.text);
        EXPECT_EQ(last, target._GetLastPara());
        // The middle paragraph "cde" is copied whole and arrives as paragraph 2 behind "x", so its
        // numbered shape must come along.
        if (c.beginPara == 0 && c.endPara == 2 && c.copied) {
            EXPECT_EQ(target.Para(2)->_GetParaShapeID(), numbered) << "a paragraph keeps its shape";
        }
    }
    EXPECT_EQ(source.Text(), L"ab|cde|fg");
    // Returns the reference that NumberedShape took for the test.
    GetPlvParaShapeTbl()->_Dec(static_cast<int32_t>(numbered));

    // A control that cannot be copied takes back the paragraphs already added.
    TestList fields;
    FillList(fields, &owner, L"a|b[c]");
    TestList target;
    FillList(target, &owner, L"x");
    CKwzPara* last = target.Para(0);
    // The first paragraph, "a", can be copied. The range in the second goes up to index 9 and so
    // includes the field start at cells 1 to 8, where the copy fails, and "a" has to be removed
    // again.
    EXPECT_FALSE(target._CopyText(nullptr, &last, &fields, fields.Para(0), 0, fields.Para(1), 9));
    EXPECT_EQ(target.Text(), L"x");
    EXPECT_EQ(last, target.Para(0));
}

TEST_F(ListEditTest, SplitKeepsControlsAttachedToTheirNewParagraph)
{
    FillList(list, &owner, L"ab");
    auto* inner = new TestOwner(&TestOwner::s_shapeInfo);
    list._InsertCtrlEx(list.Para(0), 1, inner);
    // The control sits at cell 1 and becomes the first cell of the new paragraph. Its anchor must
    // follow, or it would still name the paragraph it has left.
    ASSERT_TRUE(list._SplitPara(list.Para(0), 1));
    EXPECT_EQ(inner->m_anchorPara, list.Para(1));
    EXPECT_EQ(list.Para(1)->_GetCtrl(0), inner);
}

TEST_F(ListEditTest, JoinWithAnEmptyNextMovesNothing)
{
    FillList(list, &owner, L"ab|");
    ASSERT_TRUE(list._LinkNextPara(list.Para(0), 0));
    EXPECT_EQ(list.Text(), L"ab");
}

TEST_F(ListEditTest, InsertingAndDeletingNumberedParagraphs)
{
    list._Init(nullptr, &owner);
    const uint32_t numbered = NumberedShape(1);
    struct Case {
        uint32_t shape;
        uint8_t breaks;
        uint16_t listBits;
        uint16_t nerveBits;
    };
    // Any paragraph sets 0x1 in the list and 0x800 in the nerve. A numbered shape adds 0x400 in
    // the nerve, giving 0xC00; a column break adds 0x2 in the list, giving 0x3.
    const Case cases[] = {
        {0, 0, 0x1, 0x800},
        {numbered, 0, 0x1, 0xC00},
        {0, PLVPARABREAK_COLUMN, 0x3, 0x800},
    };
    for (const Case& c : cases) {
        auto* para = static_cast<CPlvPara*>(list._CreatePara());
        para->_Reset();
        para->_SetParaShapeID(c.shape);
        para->_SetBreak(c.breaks);
        // Cleared once the shape and break are set, so that the insertion alone is measured.
        ClearFlags();
        list._InsertPara(nerve._GetRootNerveCtx(), list._GetHeadPara(), para);
        EXPECT_EQ(list._GetUpdateFlags(), c.listBits);
        EXPECT_EQ(nerve._GetUpdateFlags(), c.nerveBits);
        ClearFlags();
        // Deleting leaves the same bits as inserting, since the paragraphs behind are affected
        // either way. With the paragraph destroyed the answer is null.
        EXPECT_EQ(list._DeletePara(nerve._GetRootNerveCtx(), para, true), nullptr);
        EXPECT_EQ(list._GetUpdateFlags(), c.listBits);
        EXPECT_EQ(nerve._GetUpdateFlags(), c.nerveBits);
    }
    GetPlvParaShapeTbl()->_Dec(static_cast<int32_t>(numbered));
}

TEST_F(ListEditTest, InsertingWithoutContextStillRenumbers)
{
    FillList(list, &owner, L"a|b");
    // Brings the numbers up to date first, so that the later update has to be caused by the
    // insertion.
    list._UpdateParaInfo();
    ClearFlags();
    CKwzPara* para = list._NewParaAfter(nullptr, list.Para(0), 1, 1, 1, 0);
    ASSERT_NE(para, nullptr);
    // The new paragraph has a single cell, which is given the paragraph end here.
    para->_FillTextBuf(0, 1, KWZ_CH_PARAEND);
    // With no context passed the nerve hears nothing, but the list still marks its own numbers as
    // stale. The update then gives the new paragraph 1 and moves b from 1 to 2.
    EXPECT_EQ(nerve._GetUpdateFlags(), 0);
    list._UpdateParaInfo();
    EXPECT_EQ(list._GetParaWithNum(1), para);
    EXPECT_EQ(list._GetParaWithNum(2), list.Para(2));
}

TEST_F(ListEditTest, ChangingANumberedShapeRefreshesNumbering)
{
    FillList(list, &owner, L"a");
    const uint32_t first = NumberedShape(1);
    const uint32_t second = NumberedShape(2);
    list._SetParaShapeID(list.Para(0), first);
    ClearFlags();
    list._SetParaShapeID(list.Para(0), second);
    EXPECT_EQ(list.Para(0)->_GetParaShapeID(), second);
    // Both shapes are numbered and differ in level, so the numbering has to be worked out again.
    EXPECT_EQ(list._GetUpdateFlags(), 0x1);
    EXPECT_EQ(nerve._GetUpdateFlags(), 0xC00);
    // The same id changes nothing; a plain shape change renumbers nothing.
    ClearFlags();
    // Setting the id already present does nothing. Going from the numbered shape to 0 is what sets
    // 0xC00, because the old shape was numbered, and repeating 0 adds nothing.
    list._SetParaShapeID(list.Para(0), second);
    list._SetParaShapeID(list.Para(0), 0);
    list._SetParaShapeID(list.Para(0), 0);
    EXPECT_EQ(nerve._GetUpdateFlags(), 0xC00);
    ClearFlags();
    TestList plain;
    FillList(plain, &owner, L"b");
    plain._SetUpdateFlags(0);
    // The paragraph already has shape 0, so not even the list's own bits are set.
    plain._SetParaShapeID(plain.Para(0), 0);
    EXPECT_EQ(plain._GetUpdateFlags(), 0);
    GetPlvParaShapeTbl()->_Dec(static_cast<int32_t>(first));
    GetPlvParaShapeTbl()->_Dec(static_cast<int32_t>(second));
}

// Whether the control fails to start or turns out invalid, it is released once and destroyed once,
// and the text is left without a trace of it.
TEST_F(ListEditTest, InsertCtrlRefusedControlIsDestroyed)
{
    FillList(list, &owner, L"ab");
    const uint32_t id = RefusedCtrl::s_info._GetCtrlID();
    EXPECT_FALSE(list._InsertCtrl(list.Para(0), 1, id, nullptr, nullptr, 0));
    EXPECT_EQ(list.Text(), L"ab");
    EXPECT_EQ(RefusedCtrl::s_destroyed, 1);
    EXPECT_EQ(RefusedCtrl::s_released, 1);

    RefusedCtrl::s_initFails = true;
    EXPECT_FALSE(list._InsertCtrl(list.Para(0), 1, id, nullptr, nullptr, 0));
    EXPECT_EQ(RefusedCtrl::s_destroyed, 2);
    EXPECT_EQ(RefusedCtrl::s_released, 2);
    EXPECT_EQ(list.Text(), L"ab");

    // No control is registered under this id, so nothing can be created.
    EXPECT_FALSE(list._InsertCtrl(list.Para(0), 1, PlvMakeCtrlID("#zzz"), nullptr, nullptr, 0));
}

TEST_F(ListEditTest, InsertCtrlByCodeWritesItsValue)
{
    FillList(list, &owner, L"ab");
    ClearFlags();
    // The same parameter also takes a character code. No control object is involved: the last
    // argument is stored in the cells, and CPlvFieldEnd reads it back as the field id.
    ASSERT_TRUE(list._InsertCtrl(list.Para(0), 1, KWZ_CH_FIELDEND, nullptr, nullptr, 0x25123456));
    EXPECT_EQ(list.Text(), L"a<4>b");
    CPlvFieldEnd end(*list.Para(0)->_GetCtrlCh(1));
    EXPECT_EQ(end._GetFieldID(), 0x25123456u);
    EXPECT_EQ(list._GetUpdateFlags(), 0x1);
    ASSERT_TRUE(list._InsertCtrl(list.Para(0), 0, KWZ_CH_LINEBREAK, nullptr, nullptr, 0));
    EXPECT_EQ(list.Text(), L"<10>a<4>b");
}

TEST_F(ListEditTest, LeadingControlsMoveWithTheJoin)
{
    FillList(list, &owner, L"a|b");
    auto* own = new TestOwner(&TestOwner::s_shapeInfo);
    // Room for a control is made first, then its code and pointer are written into the new cells.
    list._InsertTextBuf(list.Para(0), 0, KWZ_CTRL_CHAR_UNITS);
    list._WriteCtrlCh(nullptr, list.Para(0), 0, KWZ_CH_COLDEF, own, 0);
    auto* first = new TestOwner(&TestOwner::s_shapeInfo);
    auto* second = new TestOwner(&TestOwner::s_shapeInfo);
    // Both go in at cell 0, so the one inserted last stands in front: first at 0, second at 8.
    for (TestOwner* ctrl : {second, first}) {
        list._InsertTextBuf(list.Para(1), 0, KWZ_CTRL_CHAR_UNITS);
        list._WriteCtrlCh(nullptr, list.Para(1), 0, KWZ_CH_COLDEF, ctrl, 0);
    }
    // With this flag the controls leading the next paragraph go to the front of the joined one, in
    // their order and in place of its own leading control, while the text b is appended after a.
    // Their anchors change to the paragraph that remains.
    ASSERT_TRUE(list._LinkNextPara(list.Para(0), PLVLINKNEXT_LEADINGCTRLS));
    EXPECT_EQ(list.Text(), L"<2><2>ab");
    EXPECT_EQ(list.Para(0)->_GetCtrl(0), first);
    EXPECT_EQ(list.Para(0)->_GetCtrl(8), second);
    EXPECT_EQ(first->m_anchorPara, list.Para(0));
}

// The two masks differ in the bit 0x2. With it a column break is allowed; without it a section
// break is refused, though 0x10 still passes. A page break is refused even with it.
TEST_F(ListEditTest, BreaksAllowed)
{
    TestList topLevel(0x22);
    TestList caption(0x20);
    EXPECT_TRUE(topLevel._IsBreakAllowed(PLVPARABREAK_COLUMN));
    EXPECT_FALSE(caption._IsBreakAllowed(PLVPARABREAK_SECTION));
    EXPECT_FALSE(topLevel._IsBreakAllowed(PLVPARABREAK_PAGE));
    EXPECT_TRUE(caption._IsBreakAllowed(0x10));

    FillList(list, &owner, L"a");
    // Of all eight bits just the editable ones are stored.
    list._SetParaBreak(list.Para(0), 0xFF, false);
    EXPECT_EQ(list.Para(0)->_GetBreak(), PLVPARABREAK_EDITABLE);
    // With true, a value of 0 leaves the breaks that are already set.
    list._SetParaBreak(list.Para(0), 0, true);
    EXPECT_EQ(list.Para(0)->_GetBreak(), PLVPARABREAK_EDITABLE);
}

}  // namespace
