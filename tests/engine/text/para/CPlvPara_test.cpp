// Paragraphs: shape ids and their references, outline level numbers, copying ranges
// with their shapes, tags and controls, splitting and joining, character styles,
// range-tag shapes, control and hyphen widths.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/text/char/CKwzCharStyleRangeTag.h"
#include "engine/text/char/CPlvRangeTagShape.h"
#include "foundation/CKwzStringW.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvParaDoubles.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

// Every test builds its paragraphs in `list` and takes its shapes from the global character and
// paragraph shape tables. The helpers that create shapes hand back an id together with one table
// reference owned by the test, so a count checked after the paragraphs are gone should be back at
// 1. `env` is declared before `list`, so it is constructed first and destroyed last. Ranges are
// cell indexes: a control group fills eight cells, and the paragraph end is a cell of its own.
struct Para : ::testing::Test {
    ParaShapeEnv env;
    TestParaList list;

    // A character shape of the table with that height, one reference for the caller.
    static uint32_t CharShape(uint32_t height, uint32_t ratio = 100)
    {
        CPlvCharShape shape;
        shape._Init(0);
        shape._SetHeight(height);
        shape._SetRatio(ratio);
        return static_cast<uint32_t>(GetPlvCharShapeTbl()->_New(shape));
    }
    // Reads the count straight from the table entry, so it covers the test's own reference as well
    // as those held by paragraphs.
    static int32_t CharRefs(uint32_t id) { return GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(id))->_GetRefCnt(); }
    // Works like CharShape: the reference taken by _New belongs to the caller, who gives it back
    // with _Dec once the paragraphs are deleted.
    static uint32_t ParaShapeOfLevel(uint32_t level)
    {
        CPlvParaShape shape;
        shape._Init(0);
        shape._SetLevel(level);
        return static_cast<uint32_t>(GetPlvParaShapeTbl()->_New(shape));
    }
    // Lists each run as (first cell, shape id). A run has no stored end here: it reaches to the
    // start of the next pair, so two lists are equal only if the runs are merged in the same way.
    static std::vector<std::pair<uint32_t, uint32_t>> Runs(CPlvPara* para)
    {
        // The flush comes first, because the count and the runs are read directly from the buffer
        // afterwards.
        para->_FlushCharShapeBuf();
        std::vector<std::pair<uint32_t, uint32_t>> runs;
        for (uint32_t k = 0; k < para->_GetCharShapeCount(); ++k)
            runs.emplace_back(para->_GetCharShapeBuf(k)->_GetStart(), para->_GetCharShapeBuf(k)->_GetID());
        return runs;
    }
    // The paragraph end is not part of the result: a paragraph of four cells gives three
    // characters.
    static std::wstring Plain(const CPlvPara* para)
    {
        CKwzStringW text;
        para->_GetText(text, 1);
        return std::wstring(static_cast<const wchar_t*>(text));
    }
};

}  // namespace

TEST_F(Para, ShapeIdsHoldOneReferenceEach)
{
    CPlvParaShape indented;
    indented._Init(0);
    indented._SetLeftMargin(201);
    const uint32_t big = CharShape(2400);
    {
        CPlvPara* para = list.Append(Text(L"abcdef"));
        EXPECT_EQ(para->_GetParaShapeID(), 0u);
        ASSERT_TRUE(para->_SetParaShape(indented));
        const uint32_t id = para->_GetParaShapeID();
        EXPECT_NE(id, 0u);
        EXPECT_EQ(para->_GetParaShape()->_GetLeftMargin(), 201);
        // Only the paragraph refers to this entry: the local `indented` was copied into the table
        // and holds no reference, unlike `big`, which the test owns.
        EXPECT_EQ(GetPlvParaShapeTbl()->_Get(static_cast<int32_t>(id))->_GetRefCnt(), 1);
        CPlvPara* other = list.Append({});
        other->_SetParaShapeID(id);
        EXPECT_EQ(GetPlvParaShapeTbl()->_Get(static_cast<int32_t>(id))->_GetRefCnt(), 2);

        CPlvCharShape shape(*GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(big)));
        // The end index is exclusive: cells 1 and 2 get height 2400 and cell 3 keeps 1000.
        ASSERT_TRUE(para->_SetCharShape(1, 3, shape));
        EXPECT_EQ(para->_GetCharShape(2)->_GetHeight(), 2400u);
        EXPECT_EQ(para->_GetCharShape(3)->_GetHeight(), 1000u);
        // An equal shape finds the existing entry instead of adding one, so the count is the
        // test's reference plus one for the run.
        EXPECT_EQ(CharRefs(big), 2);
        // Deleting the paragraphs returns what they held: the paragraph shape falls from 2 to 0,
        // the character shape from 2 to 1.
        list._DeleteAllParas(nullptr);
        EXPECT_EQ(GetPlvParaShapeTbl()->_Get(static_cast<int32_t>(id))->_GetRefCnt(), 0);
    }
    EXPECT_EQ(CharRefs(big), 1);
    GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(big));
}

TEST_F(Para, LevelNumbersFollowTheLinksUpwards)
{
    const uint32_t level1 = ParaShapeOfLevel(1);
    const uint32_t level2 = ParaShapeOfLevel(2);
    CPlvPara* parent = list.Append(Text(L"one"));
    CPlvPara* child = list.Append(Text(L"two"));
    parent->_SetParaShapeID(level1);
    child->_SetParaShapeID(level2);
    // The pair holds the previous paragraph and a start number, followed by the paragraph's own
    // number: no link, start 5, number 2.
    parent->_SetLevInfo0({nullptr, 5}, 2);
    child->_SetLevInfo({parent, 0}, 3);
    EXPECT_TRUE(child->_HasLevPrev());
    EXPECT_EQ(child->_GetLevPrev(), parent);

    std::array<uint16_t, PLVPARA_LEVELS> numbers{};
    child->_GetLevNumbers(numbers.data());
    // The walk fills one slot per level. The child is at level 2 with number 3, its link leads to
    // the parent at level 1 with number 2, and the parent has no link, so its start number 5 fills
    // level 0. Levels below the child read 1.
    EXPECT_EQ(numbers, (std::array<uint16_t, PLVPARA_LEVELS>{5, 2, 3, 1, 1, 1, 1, 1, 1}));

    // A link to a deeper paragraph ends the walk; level 0 then starts at 1.
    parent->_SetLevInfo0({child, 0}, 0);
    // The number was set to 0, yet it reads back as 1.
    EXPECT_EQ(parent->_GetLevNumber(), 1u);
    parent->_GetLevNumbers(numbers.data());
    EXPECT_EQ(numbers, (std::array<uint16_t, PLVPARA_LEVELS>{1, 1, 1, 1, 1, 1, 1, 1, 1}));

    // Level 0 takes its own number, whatever the start number.
    child->_SetParaShapeID(0);
    // Shape 0 puts the child at level 0, so its number 4 fills the first slot and the 7 goes
    // unused.
    child->_SetLevInfo0({nullptr, 7}, 4);
    child->_GetLevNumbers(numbers.data());
    EXPECT_EQ(numbers, (std::array<uint16_t, PLVPARA_LEVELS>{4, 1, 1, 1, 1, 1, 1, 1, 1}));
    // The paragraphs go first, as they hold references of their own; then the test returns the two
    // it got from ParaShapeOfLevel.
    list._DeleteAllParas(nullptr);
    GetPlvParaShapeTbl()->_Dec(static_cast<int32_t>(level1));
    GetPlvParaShapeTbl()->_Dec(static_cast<int32_t>(level2));
}

TEST_F(Para, CopyingARangeClosesItWithTheShapeOfItsLastCell)
{
    const uint32_t a = CharShape(1100);
    const uint32_t b = CharShape(1200);
    CPlvPara* para = list.Append(Text(L"012345678"));  // ten cells with the end
    // Cells 0 to 2 keep shape 0, cells 3 and 4 get a, and cells 5 to 9, the paragraph end among
    // them, get b.
    para->_SetCharShapeID(3, 5, a, true, true);
    para->_SetCharShapeID(5, 10, b, true, true);
    para->_SetRangeTag(1, 8, CKwzRangeTagBuf::_MakeTag(2, 9));
    para->_SetBreak(0x1F);
    para->_SetInstID(0x1234);

    CPlvPara* part = para->_CopyRange(nullptr, 2, 5);
    ASSERT_NE(part, nullptr);
    // Cells 2, 3 and 4 are copied and a new paragraph end is added, which makes four.
    EXPECT_EQ(part->_GetCharCount(), 4u);
    EXPECT_EQ(part->_GetChar(3), KWZ_CH_PARAEND);
    EXPECT_EQ(Plain(part), L"234");
    // Cell 2 becomes cell 0 with shape 0, cells 3 and 4 become 1 and 2 with a. The added end also
    // takes a, the shape of the last copied cell, and not b from the source's end, so no third run
    // appears.
    EXPECT_EQ(Runs(part), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {1, a}}));
    ASSERT_EQ(part->_GetRangeTagCount(), 1u);
    // The tag over [1, 8) is cut to the copied range [2, 5) and moved back by 2, which gives [0,
    // 3).
    EXPECT_EQ(part->_GetRangeTagBuf(0)->_GetStart(), 0u);
    EXPECT_EQ(part->_GetRangeTagBuf(0)->_GetEnd(), 3u);
    // A partial copy loses the two lowest break bits (0x1F becomes 0x1C), while the whole copy
    // below keeps them all.
    EXPECT_EQ(part->_GetBreak(), 0x1C);
    // The copy's id is the source's with the top bit set: 0x1234 becomes 0x80001234.
    EXPECT_EQ(part->_GetInstID(), 0x80001234u);

    CPlvPara* whole = para->_CopyRange(nullptr, 0, para->_GetCharCount());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(Plain(whole), L"012345678");
    EXPECT_EQ(Runs(whole), Runs(para));
    EXPECT_EQ(whole->_GetRangeTagCount(), 1u);
    EXPECT_EQ(whole->_GetBreak(), 0x1F);

    // An empty range still gives a valid paragraph holding just its end cell. Its shape is b,
    // which covers cells 5 and 6 alike.
    CPlvPara* empty = para->_CopyRange(nullptr, 6, 6);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->_GetCharCount(), 1u);
    EXPECT_EQ(Runs(empty), (std::vector<std::pair<uint32_t, uint32_t>>{{0, b}}));
    // The paragraph has ten cells, so an end index of 11 is refused with null instead of being cut
    // to fit.
    EXPECT_EQ(para->_CopyRange(nullptr, 4, 11), nullptr);

    // The copies were never put into the list, so they are deleted by hand, and before the counts
    // are checked, since their runs hold references to a and b too.
    delete part;
    delete whole;
    delete empty;
    list._DeleteAllParas(nullptr);
    EXPECT_EQ(CharRefs(a), 1);
    EXPECT_EQ(CharRefs(b), 1);
    GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(a));
    GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(b));
}

TEST_F(Para, SplitAndJoinKeepTheShapes)
{
    const uint32_t bold = CharShape(1300);
    CPlvPara* para = list.Append(Text(L"Hello World"));
    // Bold covers "World" in cells 6 to 10. The paragraph end in cell 11 stays in shape 0, which
    // matters for the runs of the tail.
    para->_SetCharShapeID(6, 11, bold, true, true);
    para->_SetRangeTag(0, 8, CKwzRangeTagBuf::_MakeTag(2, 4));
    const auto before = Runs(para);

    // Split after "Hello " : the tail moves into a new paragraph.
    CPlvPara* tail = para->_CopyRange(nullptr, 6, para->_GetCharCount());
    ASSERT_NE(tail, nullptr);
    // The tail must be copied before the source cells are deleted, because it is made from them.
    list._InsertPara(nullptr, para, tail);
    // The arguments are a start and a count: five cells from 6 on go, and the paragraph end behind
    // them stays.
    ASSERT_TRUE(para->_DeleteBuf(6, 5, false));
    EXPECT_EQ(Plain(para), L"Hello ");
    EXPECT_EQ(Plain(tail), L"World");
    // This range included the source's own end cell, so the end keeps shape 0 at cell 5 instead of
    // taking the shape of the last letter.
    EXPECT_EQ(Runs(tail), (std::vector<std::pair<uint32_t, uint32_t>>{{0, bold}, {5, 0}}));
    ASSERT_EQ(tail->_GetRangeTagCount(), 1u);
    // The tag over [0, 8) reaches two cells into the tail, so [6, 8) becomes [0, 2).
    EXPECT_EQ(tail->_GetRangeTagBuf(0)->_GetEnd(), 2u);

    // Join them again.
    ASSERT_TRUE(para->_InsertBlank(6, 5, false));
    ASSERT_TRUE(para->_CopyText(nullptr, 6, tail, 0, 5, 0));
    list._DeletePara(nullptr, tail, true);
    EXPECT_EQ(Plain(para), L"Hello World");
    EXPECT_EQ(Runs(para), before);
    // The tail's piece [0, 2) lands on [6, 8) and joins the part in front of it: one tag ending at
    // 8 is left, not two adjacent ones.
    ASSERT_EQ(para->_GetRangeTagCount(), 1u);
    EXPECT_EQ(para->_GetRangeTagBuf(0)->_GetEnd(), 8u);
    list._DeleteAllParas(nullptr);
    EXPECT_EQ(CharRefs(bold), 1);
    GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(bold));
}

TEST_F(Para, CopyingARangeClonesItsControls)
{
    CtrlLog log;
    auto* first = new TestTextCtrl(log, 1);
    auto* second = new TestTextCtrl(log, 2);
    // Cell layout: a 0, first group 1 to 8, b 9, second group 10 to 17, c 18, paragraph end 19.
    // Controls are looked up by the first cell of their group.
    CPlvPara* para = list.Append(Text(L"a") + Group(KWZ_CH_FIELDBEGIN, first) + Text(L"b") +
                                 Group(KWZ_CH_FIELDBEGIN, second) + Text(L"c"));
    CPlvPara* copy = para->_CopyRange(nullptr, 0, para->_GetCharCount());
    ASSERT_NE(copy, nullptr);
    auto* firstClone = dynamic_cast<TestTextCtrl*>(copy->_GetCtrl(1));
    auto* secondClone = dynamic_cast<TestTextCtrl*>(copy->_GetCtrl(10));
    ASSERT_NE(firstClone, nullptr);
    ASSERT_NE(secondClone, nullptr);
    // A clone's tag is its source's plus 100, which tells clones from originals.
    EXPECT_EQ(firstClone->_GetTag(), 101);
    EXPECT_EQ(secondClone->_GetTag(), 102);
    EXPECT_EQ(copy->_FindCtrlPos(secondClone), 10);
    // The search compares the control itself, so the copy does not report the source's control
    // although an equal one sits at the same place.
    EXPECT_EQ(copy->_FindCtrlPos(second), -1);
    EXPECT_EQ(para->_FindCtrlPos(second), 10);

    // The second clone fails: the copy is dropped with the clone already made.
    log.failAt = log.clones + 1;
    // Cells 0 to 17 hold both groups. failAt lets one more clone succeed and stops the next, so a
    // single clone exists to be released and destroyed.
    EXPECT_EQ(para->_CopyRange(nullptr, 0, 18), nullptr);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.releases, 1);

    // Copying text in place answers false and leaves the later group empty.
    log.failAt = log.clones;
    CPlvPara* target = list.Append(Text(L"0123456789012345678"));
    // With failAt equal to the clones made so far, the very next one fails, so neither group of
    // the target receives a control.
    EXPECT_FALSE(target->_CopyText(nullptr, 0, para, 0, 18, 0));
    EXPECT_EQ(target->_GetCtrl(1), nullptr);
    EXPECT_EQ(target->_GetCtrl(10), nullptr);

    delete copy;  // its controls belong to the list that would hold it
    list._ReleaseCtrls(nullptr, para, 0, para->_GetCharCount(), true);
    list._DeleteAllParas(nullptr);
    // Two source controls plus the one clone dropped earlier. The clones in the deleted copy are
    // not counted, as deleting a paragraph directly leaves its controls alive; they are deleted
    // below.
    EXPECT_EQ(log.destroyed, 2 + 1);
    delete firstClone;
    delete secondClone;
}

TEST_F(Para, ObjectGroupsNeverFollowCellsThatHoldNoLivingControl)
{
    // Groups whose code carries an object while their pointer cells came from text (the
    // characters after the code), or still name a control that is gone: no pointer is
    // taken from them, and letting the paragraph go touches none.
    CtrlLog log;
    auto* gone = new TestTextCtrl(log, 1);
    // The group is built while the control is alive and the control is deleted afterwards, so the
    // cells keep an address that is no longer valid.
    const std::vector<uint32_t> stale = Group(KWZ_CH_SHAPEOBJ, gone);
    delete gone;
    const std::vector<uint32_t> forged = {12, 'n', 'e', 'r', ' ', ':', ' ', 12};
    const std::vector<uint32_t> shape = {KWZ_CH_SHAPEOBJ, 'a', 'b', 'c', 'd', 'e', 'f', KWZ_CH_SHAPEOBJ};
    CPlvPara* para = list.Append(Text(L"o") + forged + shape + stale + Text(L"x"));
    // The three groups start at cells 1, 9 and 17: text behind the code 12, text behind the object
    // code, and the address of the deleted control.
    EXPECT_EQ(para->_GetCtrl(1), nullptr);
    EXPECT_EQ(para->_GetCtrl(9), nullptr);
    EXPECT_EQ(para->_GetCtrl(17), nullptr);
    EXPECT_FALSE(CPlvPara::_IsInlineCh(shape.data()));
    EXPECT_FALSE(CPlvPara::_IsInlineCh(stale.data()));
    // The stale group still holds this very address, but a match on the bits alone must not count
    // as a find.
    EXPECT_EQ(para->_FindCtrlPos(gone), -1);

    // A copy clones nothing for them, and releasing both destroys nothing.
    CPlvPara* copy = para->_CopyRange(nullptr, 0, para->_GetCharCount());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(log.clones, 0);
    delete copy;
    list._ReleaseCtrls(nullptr, para, 0, para->_GetCharCount(), true);
    list._DeleteAllParas(nullptr);
    EXPECT_EQ(log.releases, 0);
    // The one destruction is the explicit delete above; copying and releasing added none.
    EXPECT_EQ(log.destroyed, 1);
}

TEST_F(Para, MovingTextBlanksTheSourceAndKeepsItsEnd)
{
    CtrlLog log;
    auto* ctrl = new TestTextCtrl(log, 1);
    CPlvPara* source = list.Append(Text(L"x") + Group(KWZ_CH_FIELDBEGIN, ctrl));
    CPlvPara* target = list.Append(Text(L"0123456789"));
    // The ten cells are x, the eight of the group and the paragraph end, so the move reaches the
    // source's end cell as well.
    ASSERT_TRUE(target->_CopyText(nullptr, 0, source, 0, 10, KWZ_COPYTEXT_MOVE));
    // Moving hands over the same control instead of cloning it.
    EXPECT_EQ(target->_GetCtrl(1), ctrl);
    EXPECT_EQ(log.clones, 0);
    // Nine blanks: x and all eight group cells are overwritten, so the source no longer refers to
    // the control.
    EXPECT_EQ(Plain(source), L"         ");
    EXPECT_EQ(source->_GetChar(9), KWZ_CH_PARAEND);
    EXPECT_EQ(source->_CtrlExistMask(~1u), 0u);
    list._DeleteAllParas(nullptr);
    // One destruction for two deleted paragraphs shows that the control had a single owner after
    // the move.
    EXPECT_EQ(log.destroyed, 1);
}

TEST_F(Para, FieldEndsAreRenumberedByTheCopyMode)
{
    CPlvRootNerveCtx ctx(nullptr, nullptr);
    ctx._Init();
    // Mode 1 keeps the numbers 7 and 8. Mode 2 adds the context's next number: 7 + 40 = 47. Mode 0
    // looks each number up in the pairs, stored flat as old, new, so {8, 90, 7, 91} turns 7 into
    // 91 and 8 into 90. A number without a pair gets a fresh one from 40 on.
    const struct {
        uint32_t mode;
        std::vector<uint32_t> pairs;
        uint32_t expected[2];
        size_t pairsLeft;
    } cases[] = {
        {1, {}, {7, 8}, 0},        {2, {}, {7 + 40, 8 + 40}, 0}, {0, {8, 90, 7, 91}, {91, 90}, 0},
        {0, {8, 90}, {40, 90}, 0}, {0, {}, {40, 41}, 0},
    };
    CPlvPara* para = list.Append(Group(KWZ_CH_FIELDEND, nullptr, 7) + Group(KWZ_CH_FIELDEND, nullptr, 8));
    for (const auto& c : cases) {
        // The context is shared by all the cases, so mode, next number and pairs are set anew each
        // time; a copy uses pairs up.
        ctx.m_cloneMode = c.mode;
        ctx.m_nextFieldZOrder = 40;
        ctx.m_fieldZOrderPairs.SetSize(0);
        for (uint32_t value : c.pairs)
            ctx.m_fieldZOrderPairs.Add(value);
        CPlvPara* copy = para->_CopyRange(&ctx, 0, para->_GetCharCount());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->_GetCtrlCh(0)->_GetDWord(2), c.expected[0]) << c.mode;
        EXPECT_EQ(copy->_GetCtrlCh(8)->_GetDWord(2), c.expected[1]) << c.mode;
        // Pairs that were matched are removed from the context, so none are left in any case.
        EXPECT_EQ(static_cast<size_t>(ctx.m_fieldZOrderPairs.GetSize()), c.pairsLeft);
        // Even where 40 and 41 were handed out, the context's own number is unchanged after the
        // copy.
        EXPECT_EQ(ctx.m_nextFieldZOrder, 40);
        delete copy;
    }
    // Without a context the numbers stay.
    CPlvPara* copy = para->_CopyRange(nullptr, 0, para->_GetCharCount());
    EXPECT_EQ(copy->_GetCtrlCh(8)->_GetDWord(2), 8u);
    delete copy;
}

TEST_F(Para, CharacterStyleSets)
{
    const uint32_t red = CharShape(1000, 90);
    CPlvPara* para = list.Append(Text(L"abcdef"));
    CPlvCharStyleSet set;
    EXPECT_TRUE(set._IsEmpty());
    set._SetStyleIndex(3);
    set._SetCharShapeID(red);
    ASSERT_TRUE(para->_ApplyCharStyleSet(1, 3, set, true));
    EXPECT_TRUE(para->_IsCharStyleSet(1, 3, set));
    // Cell 0 lacks the style, and one differing cell is enough for the answer false.
    EXPECT_FALSE(para->_IsCharStyleSet(0, 3, set));

    CPlvCharStyleSet read;
    para->_GetCharStyleSet(2, read);
    EXPECT_FALSE(read != set);
    // Cell 5 lies outside the styled range: the set is overwritten with style 0 and shape 0, not
    // left with the values of the read before.
    para->_GetCharStyleSet(5, read);
    EXPECT_EQ(read._GetStyleIndex(), 0);
    EXPECT_EQ(read._GetCharShapeID(), 0u);

    // A set without a shape tests and applies the style alone.
    CPlvCharStyleSet styleOnly;
    styleOnly._SetStyleIndex(3);
    EXPECT_TRUE(para->_IsCharStyleSet(1, 3, styleOnly));
    styleOnly._SetStyleIndex(0);
    // Style 0 takes the style tag away. Equal bounds are not an empty range here: (1, 1) still
    // reaches cell 1.
    ASSERT_TRUE(para->_ApplyCharStyleSet(1, 1, styleOnly, true));
    EXPECT_EQ(para->_GetRangeTag(1, CKwzCharStyleRangeTag::kType), nullptr);
    // The set carried no shape, so the character shape applied earlier outlives the style.
    EXPECT_EQ(para->_GetCharShapeID(1), red);
    // The sets are cleared before the count is checked, so that only the test's own reference to
    // the shape should be left.
    set._Clear();
    EXPECT_TRUE(set._IsEmpty());
    read._Clear();
    list._DeleteAllParas(nullptr);
    EXPECT_EQ(CharRefs(red), 1);
    GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(red));
}

TEST_F(Para, RangeTagShapes)
{
    CPlvPara* para = list.Append(Text(L"abcdefgh"));
    CPlvRangeTagShape shape;
    shape._SetRangeTagType(2);
    shape._SetRangeTagShape(0x42);
    ASSERT_TRUE(para->_SetRangeTagShape(2, 4, shape));
    CPlvRangeTagShape read;
    // The type is an input that selects which tag to look for; the shape is filled in by the call.
    read._SetRangeTagType(2);
    EXPECT_TRUE(para->_GetRangeTagShape(3, read));
    EXPECT_TRUE(read == shape);
    EXPECT_FALSE(para->_GetRangeTagShape(1, read));
    // Where no tag of that type exists, the shape is reset to 0xFFFFFFFF, so the 0x42 from the
    // read before does not linger.
    EXPECT_EQ(read._GetRangeTagShape(), 0xFFFFFFFFu);

    shape._SetRangeTagShape(0xFFFFFFFEu);  // negative but not -1: nothing happens
    EXPECT_TRUE(para->_SetRangeTagShape(2, 4, shape));
    EXPECT_TRUE(para->_GetRangeTagShape(3, read));
    // 0xFFFFFFFF, which is -1 when signed, removes the tags of this type. The range 0 to 8 is
    // wider than the tag, which goes completely.
    shape._SetRangeTagShape(0xFFFFFFFFu);
    EXPECT_TRUE(para->_SetRangeTagShape(0, 8, shape));
    EXPECT_FALSE(para->_GetRangeTagShape(3, read));
}

TEST_F(Para, ControlWidths)
{
    const uint32_t big = CharShape(1200, 50);
    CtrlLog log;
    auto* ctrl = new TestTextCtrl(log);
    ctrl->_SetWidth(777);
    std::vector<uint32_t> tab = Group(KWZ_CH_TAB);
    // A tab's width is kept in the first double word of its group, and the width lookup below
    // returns it unchanged.
    reinterpret_cast<CPlvCtrlCh*>(tab.data())->_SetDWord(0, 2500);
    CPlvPara* para =
        list.Append(std::vector<uint32_t>{KWZ_CH_NBSPACE, KWZ_CH_FWSPACE, 'a'} + tab + Group(KWZ_CH_FIELDBEGIN, ctrl));
    para->_SetCharShapeID(0, 2, big, false, true);
    const struct {
        uint32_t index;
        int32_t width;
    } cases[] = {{0, 300}, {1, 150}, {2, 0}, {3, 2500}, {11, 777}, {19, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(para->_GetCtrlWidth(c.index), c.width) << c.index;

    // The double negative expects true: the control is a caret stop until it is set not to be
    // inline. The tab at cell 3 does not depend on that.
    EXPECT_FALSE(para->_IsCaretStopCtrl(11) != true);
    ctrl->_SetInline(false);
    EXPECT_FALSE(para->_IsCaretStopCtrl(11));
    EXPECT_TRUE(para->_IsCaretStopCtrl(3));
}

TEST_F(Para, HyphenWidthTakesTheShapeBeforeTheIndex)
{
    ScriptedDesigner designer;
    PresentServices services(&designer);
    ASSERT_TRUE(services._IsReady());
    // Cells: a 0, b 1, a tab 2-9, c 10, the paragraph end 11; "b" and the tab are in a
    // shape of width ratio 50, which halves the hyphen's 100.
    const uint32_t narrow = CharShape(1000, 50);
    CPlvPara* para = list.Append(Text(L"ab") + Group(KWZ_CH_TAB) + Text(L"c"));
    para->_SetCharShapeID(1, 10, narrow, false, true);
    const struct {
        uint32_t index;
        int32_t width;
    } cases[] = {{0, 100}, {1, 100}, {2, 50}, {10, 50}, {11, 100}, {99, 100}};
    // Index 2 looks at cell 1 and index 10 at cell 9, both narrow, so 100 becomes 50. Index 11
    // looks at c, which is not. Index 0 has no cell before it and 99 lies past the end; both get
    // the full width.
    for (const auto& c : cases)
        EXPECT_EQ(para->_GetHyphenWidth(nullptr, 0, c.index), c.width) << c.index;
}

TEST_F(Para, InlineCodes)
{
    CtrlLog log;
    TestTextCtrl object(log);
    std::vector<uint32_t> shape = Group(KWZ_CH_SHAPEOBJ, &object);
    // For an object code the answer comes from the control itself, so it changes with the
    // control's flag while the cells stay the same.
    EXPECT_TRUE(CPlvPara::_IsInlineCh(shape.data()));
    object._SetInline(false);
    EXPECT_FALSE(CPlvPara::_IsInlineCh(shape.data()));
    for (uint32_t code = 0; code < 32; ++code) {
        // This code needs its whole group to find the control, and the array below has a single
        // cell.
        if (code == KWZ_CH_SHAPEOBJ)
            continue;
        // For the other codes the code alone decides, so nothing behind the first cell may be
        // read.
        const uint32_t group[1] = {code};
        const bool expected = code == 3 || code == 4 || code == 9 || code == 10 || code == 13 || code == 17 ||
                              code == 18 || code == 24 || code == 30 || code == 31;
        EXPECT_EQ(CPlvPara::_IsInlineCh(group), expected) << code;
    }
    const uint32_t letter[1] = {'A'};
    EXPECT_TRUE(CPlvPara::_IsInlineCh(letter));
}
