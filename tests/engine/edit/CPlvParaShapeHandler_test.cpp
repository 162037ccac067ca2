// The paragraph shape handler over a controller's selection: groups of paragraphs of one
// shape read, applied and restored together, the group cap, numbering and bullets.
#include "engine/edit/CPlvParaShapeHandler.h"

#include <gtest/gtest.h>

#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

// Drives the paragraph shape handler through a real controller: a test places text, shapes
// paragraphs directly, selects topics or sets a caret, then calls the handler and checks
// paragraphs and undo list. GoogleTest builds the fixture anew for each test, so each starts with
// three paragraphs in A and one in B. Previews run in a fixed order: snapshot, live preview,
// release, where releasing with true puts the old shapes back. Previews must leave the undo list
// empty, while applying records items.
class ParaShapeHandlerTest : public TextHandlerTest {
protected:
    // A: three paragraphs of one shape; B: one paragraph.
    ParaShapeHandlerTest()
    {
        Write(a, L"one|two|three");
        Write(b, L"four");
        handler = marker->_GetParaShapeHandler();
    }
    // Gives the paragraph a shape of its own, numbered, bulleted or plain with the left
    // margin.
    static void Shape(CPlvPara* para, int32_t margin, uint32_t heading = 0, uint32_t id = 0, uint32_t level = 0)
    {
        // The id counts only together with a numbering or bullet heading. For any other heading
        // value it is ignored and the paragraph gets just margin and level.
        CPlvParaShape shape;
        shape._Init(0);
        shape._SetLeftMargin(margin);
        shape._SetLevel(level);
        if (heading == KWZ_HEADING_NUMBERING) {
            shape._SetHeadingType(heading);
            shape._SetNumberingID(id);
        } else if (heading == KWZ_HEADING_BULLET) {
            shape._SetHeadingType(heading);
            shape._SetBulletID(id);
        }
        // A fatal assertion leaves only this helper, so the calling test goes on after a failure
        // here.
        ASSERT_TRUE(para->_SetParaShape(shape));
    }
    static CKwzParameterSet Margin(int32_t margin)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
        // This has to be EXPECT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(set.SetInt(PLV_PSP_LEFTMARGIN, KWZ_PARAM_INT32, margin));
        return set;
    }
    static bool Has(IKwzParameterSet* set, uint32_t id) { return CKwzParameterSet(set, true).ItemExist(id); }
    static int32_t MarginOf(CPlvPara* para) { return para->_GetParaShape()->_GetLeftMargin(); }

    CPlvParaShapeHandler* handler = nullptr;
};

TEST_F(ParaShapeHandlerTest, ParagraphsOfOneShapeAreReadAppliedAndRestoredTogether)
{
    SelectTopics({a});
    IKwzParameterSet* set = handler->_GetProperties();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(Has(set, PLV_PSP_LEFTMARGIN));
    ASSERT_TRUE(handler->_SetSnapshot());
    EXPECT_EQ(handler->_GetPreviewbus()._GetItemCount(), 3) << "one record per paragraph of the group";
    // The set holds the left margin alone, so the same object serves both the preview and the
    // later apply.
    CKwzParameterSet wide = Margin(500);
    ASSERT_TRUE(handler->_LivePreview(wide.GetInterface()));
    for (uint32_t n = 0; n < 3; ++n)
        EXPECT_EQ(MarginOf(Para(a, n)), 500) << n;
    // The three paragraphs already show 500 here, yet nothing may be recorded, since a preview can
    // still be taken back.
    EXPECT_TRUE(Undo().items.empty());
    ASSERT_TRUE(handler->_ReleaseSnapshot(true));
    for (uint32_t n = 0; n < 3; ++n)
        EXPECT_EQ(MarginOf(Para(a, n)), 0) << n;
    // Applied: one group, one 'pshp' item for the topic's paragraphs.
    ASSERT_TRUE(handler->_SetProperties(wide.GetInterface()));
    EXPECT_EQ(MarginOf(Para(a, 2)), 500);
    // The first code comes from the topic selection. Three changed paragraphs add one item rather
    // than three because they form one group.
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{0x73656C74, 0x70736870}));
    EXPECT_EQ(Undo().depth, 0);
}

TEST_F(ParaShapeHandlerTest, MoreThan129GroupsReadAsUnset)
{
    std::wstring text = L"p";
    for (int i = 0; i < 130; ++i)
        text += L"|p";
    Write(c, text);
    // The text has 131 paragraphs, 0 to 130. Giving every even one margin 100 leaves no two
    // neighbours alike, so there are 131 groups although only two different shapes occur: groups
    // are runs of neighbours, not distinct shapes.
    for (uint32_t n = 0; n <= 130; n += 2)
        Shape(Para(c, n), 100);
    SelectTopics({c});
    EXPECT_EQ(CKwzParameterSet(handler->_GetProperties(), true).GetItemCount(), 0);
    // 129 groups still read: their right margins agree.
    Shape(Para(c, 128), 0);
    Shape(Para(c, 130), 0);
    // The paragraphs were reshaped directly, not through the handler, so the marker is told of a
    // change before the properties are read again.
    CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), 0, 0);
    marker->_OnUpdate(&update);
    EXPECT_TRUE(Has(handler->_GetProperties(), PLV_PSP_RIGHTMARGIN));
}

TEST_F(ParaShapeHandlerTest, ANumberedAndABulletedParagraphReportNeither)
{
    const int32_t numbering = ParaShapeEnv::NewNumbering(1);
    const int32_t bullet = ParaShapeEnv::NewBullet(L'*');
    // A's other two paragraphs stay plain, so the selection mixes numbered, plain and bulleted
    // paragraphs and has no heading value in common.
    Shape(Para(a, 0), 0, KWZ_HEADING_NUMBERING, static_cast<uint32_t>(numbering));
    Shape(Para(b, 0), 0, KWZ_HEADING_BULLET, static_cast<uint32_t>(bullet));
    SelectTopics({a, b});
    IKwzParameterSet* set = handler->_GetProperties();
    EXPECT_FALSE(Has(set, PLV_PSP_HEADINGTYPE));
    EXPECT_FALSE(Has(set, PLVSET_NUMBERING));
    EXPECT_FALSE(Has(set, PLVSET_BULLET));
    GetPlvNumberingShapeTbl()->_Dec(numbering);
    GetPlvBulletShapeTbl()->_Dec(bullet);
}

TEST_F(ParaShapeHandlerTest, HeadingInformationNamesTheNeighbours)
{
    const int32_t numbering = ParaShapeEnv::NewNumbering(1);
    const auto id = static_cast<uint32_t>(numbering);
    Shape(Para(a, 0), 0, KWZ_HEADING_NUMBERING, id);
    Shape(Para(a, 1), 0, KWZ_HEADING_NUMBERING, id, 1);
    // The shapes were set directly on the paragraphs, so the numbering is brought up to date
    // before the neighbours are queried.
    root->_UpdateNumbering();
    struct Case {
        const char* name;
        uint32_t para;
        uint32_t flags;
        int16_t heading, prevNumbering, nextNumbering;
    };
    const auto n = static_cast<int16_t>(numbering);
    // An id of -1 means none. Paragraph 0 has no predecessor but sees paragraph 1 as next;
    // paragraph 1 sees 0 before it and plain paragraph 2 after it, hence n and -1; paragraph 2 has
    // no heading itself but still reports the numbering before it.
    const Case cases[] = {
        {"first of its level", 0, PLVHEADINGINFO_FIRSTOFLEVEL, n, -1, n},
        {"a level below, right after it", 1, PLVHEADINGINFO_PREVADJACENT, n, n, -1},
        {"plain right after them", 2, PLVHEADINGINFO_PREVADJACENT, -1, n, -1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CaretAt(a, row.para, 0);
        PLVHEADINGINFO info;
        handler->_GetHeadingInfo(&info);
        // The whole flag word is compared, so a stray extra bit fails too. Paragraph 1 is the only
        // one on its level, yet expects just the adjacency flag.
        EXPECT_EQ(info.flags, row.flags);
        EXPECT_EQ(info.headingID, row.heading);
        EXPECT_EQ(info.prevNumberingID, row.prevNumbering);
        EXPECT_EQ(info.nextNumberingID, row.nextNumbering);
        EXPECT_EQ(info.prevBulletID, -1);
    }
    GetPlvNumberingShapeTbl()->_Dec(numbering);
}

TEST_F(ParaShapeHandlerTest, NumberingIsReplacedFromTheCaretOnUnlessAll)
{
    const int32_t oldID = ParaShapeEnv::NewNumbering(1);
    const int32_t newID = ParaShapeEnv::NewNumbering(5);
    // Paragraph 1 of A stays plain. The caret goes there, leaving one numbered paragraph before it
    // and two after it, the last in another topic.
    for (CPlvPara* para : {Para(a, 0), Para(a, 2), Para(b, 0)})
        Shape(para, 0, KWZ_HEADING_NUMBERING, static_cast<uint32_t>(oldID));
    auto numberingOf = [](CPlvPara* para) { return para->_GetParaShape()->_GetNumberingID(); };
    CaretAt(a, 1, 0);
    uint32_t to = static_cast<uint32_t>(oldID);
    ASSERT_TRUE(handler->_ChangeNumbering(static_cast<uint32_t>(oldID), nullptr, &to, false));
    EXPECT_TRUE(Undo().items.empty()) << "equal ids change nothing";
    to = static_cast<uint32_t>(newID);
    ASSERT_TRUE(handler->_ChangeNumbering(static_cast<uint32_t>(oldID), nullptr, &to, false));
    EXPECT_EQ(numberingOf(Para(a, 0)), oldID) << "before the caret's paragraph";
    EXPECT_EQ(numberingOf(Para(a, 2)), newID);
    EXPECT_EQ(numberingOf(Para(b, 0)), newID);
    // The change reached two paragraphs in two topics but is recorded as a single item. The
    // earlier call with equal ids added none.
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{0x706E756D}));
    // With true the caret no longer limits the replacement, so paragraph 0 of A, the last one
    // still on the old id, changes as well.
    ASSERT_TRUE(handler->_ChangeNumbering(static_cast<uint32_t>(oldID), nullptr, &to, true));
    EXPECT_EQ(numberingOf(Para(a, 0)), newID);
    GetPlvNumberingShapeTbl()->_Dec(oldID);
    GetPlvNumberingShapeTbl()->_Dec(newID);
}

TEST_F(ParaShapeHandlerTest, SettingANumberingOrBulletGivesTheHeadingType)
{
    const int32_t numbering = ParaShapeEnv::NewNumbering(1);
    const int32_t bullet = ParaShapeEnv::NewBullet(L'*');
    SelectTopics({b});
    ASSERT_TRUE(handler->_SetNumbering(static_cast<uint32_t>(numbering)));
    EXPECT_EQ(Para(b)->_GetParaShape()->_GetNumberingID(), numbering);
    ASSERT_TRUE(handler->_SetBullet(static_cast<uint32_t>(bullet)));
    EXPECT_EQ(Para(b)->_GetParaShape()->_GetBulletID(), bullet);
    // A paragraph has one heading at a time: setting the bullet drops the numbering set just
    // before, and its id reads -1.
    EXPECT_EQ(Para(b)->_GetParaShape()->_GetNumberingID(), -1);
    GetPlvNumberingShapeTbl()->_Dec(numbering);
    GetPlvBulletShapeTbl()->_Dec(bullet);
}

TEST_F(ParaShapeHandlerTest, ABareCaretFormatsItsParagraphAndPreviewsWithoutUndo)
{
    CaretAt(a, 1, 1);
    EXPECT_TRUE(Has(handler->_GetProperties(), PLV_PSP_LEFTMARGIN));
    ASSERT_TRUE(handler->_SetSnapshot());
    EXPECT_EQ(handler->_GetPreviewbus()._GetItemCount(), 1);
    CKwzParameterSet wide = Margin(300);
    ASSERT_TRUE(handler->_LivePreview(wide.GetInterface()));
    EXPECT_EQ(MarginOf(Para(a, 1)), 300);
    // Paragraph 0 had the same shape as paragraph 1, but with a bare caret the change does not
    // spread to such neighbours.
    EXPECT_EQ(MarginOf(Para(a, 0)), 0);
    EXPECT_TRUE(Undo().items.empty());
    ASSERT_TRUE(handler->_ReleaseSnapshot(true));
    EXPECT_EQ(MarginOf(Para(a, 1)), 0);
    ASSERT_TRUE(handler->_SetProperties(wide.GetInterface()));
    EXPECT_EQ(MarginOf(Para(a, 1)), 300);
    // Without a selection there is no selection item to record, so the paragraph shape item stands
    // alone.
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{0x70736870}));
}

}  // namespace
