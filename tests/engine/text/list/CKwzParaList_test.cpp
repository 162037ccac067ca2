// The paragraph list base: the ring kept through its head, emptiness, deleting and
// replacing text with the shapes kept, and the release of controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/para/CKwzParaPos.h"
#include "foundation/CKwzStringW.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvParaDoubles.h"

namespace {

// Works on the list base without an owner control. The helpers turn the ring and the text into
// plain values, so one comparison covers order, count and content.
struct ParaList : ::testing::Test {
    ParaShapeEnv env;

    // Collects the paragraphs from the head forward; a list without a head gives an empty vector.
    static std::vector<CKwzPara*> Ring(const CKwzParaList& list)
    {
        std::vector<CKwzPara*> paras;
        CKwzPara* head = list._GetHeadPara();
        if (!head)
            return paras;
        CKwzPara* para = head;
        // The body runs before the test because the head is its own successor in a ring of one.
        // The limit of 100 ends the walk when damaged links never lead back to the head, so the
        // test fails instead of hanging.
        do {
            paras.push_back(para);
            // The backward links agree with the forward ones.
            EXPECT_EQ(para->_GetNext()->_GetPrev(), para);
            para = para->_GetNext();
        } while (para != head && paras.size() < 100);
        return paras;
    }
    static std::wstring Plain(const CKwzParaList& list)
    {
        CKwzStringW text;
        EXPECT_TRUE(list._GetText(text, 1));
        return std::wstring(static_cast<const wchar_t*>(text));
    }
};

}  // namespace

// A new list counts as stale for two separate reasons, its update flags and its invalid page, and
// _UpdateRequired stays true until both are cleared.
TEST_F(ParaList, NewListStateAndKindTests)
{
    TestParaList list;
    EXPECT_EQ(list._GetHeadPara(), nullptr);
    EXPECT_EQ(list._GetLastPara(), nullptr);
    EXPECT_EQ(list._GetUpdateFlags(), KWZ_LISTUPDATE_PARAINFO);
    EXPECT_TRUE(list._HasInvalidPage());
    EXPECT_FALSE(list._HasSuspendedPagination());
    EXPECT_TRUE(list._UpdateRequired());
    list._SetUpdateFlags(0);
    EXPECT_TRUE(list._UpdateRequired());
    list._SetInvalidPage(false);
    EXPECT_FALSE(list._UpdateRequired());
    // Of the bits in 0x3D03 just the low two reach the list's own flags, hence 0x3.
    list._Invalidate(0x3D03, 0, nullptr);
    EXPECT_EQ(list._GetUpdateFlags(), 0x3);

    EXPECT_FALSE(list._ColumnPossible());
    list.m_mask = KWZ_LISTABLE_TOPLEVEL | KWZ_LISTABLE_ONSPOT;
    EXPECT_TRUE(list._IsTopLevelList());
    EXPECT_TRUE(list._IsOnSpotList());
    EXPECT_TRUE(list._ColumnPossible());
    // The direction alone does not make the text vertical; _IsVertText answers 1 once m_shapeText
    // is set as well.
    list.m_direction = 1;
    EXPECT_EQ(list._IsVertText(), 0);
    list.m_shapeText = true;
    EXPECT_EQ(list._IsVertText(), 1);
}

TEST_F(ParaList, RingNavigationAndUnlinking)
{
    TestParaList list;
    CPlvPara* a = list.Append(Text(L"a"));
    EXPECT_EQ(list._GetHeadPara(), a);
    EXPECT_EQ(list._GetLastPara(), a);
    CPlvPara* c = list.Append(Text(L"c"));
    // The paragraph is reset and filled while still outside the ring; _InsertPara then links it
    // behind a, between a and c.
    auto* b = static_cast<CPlvPara*>(list._CreatePara());
    b->_Reset();
    b->_InsertText(0, 1, L"b", false);
    list._InsertPara(nullptr, a, b);
    EXPECT_EQ(Ring(list), (std::vector<CKwzPara*>{a, b, c}));
    EXPECT_EQ(list._GetLastPara(), c);
    EXPECT_EQ(Plain(list), L"abc");

    // Deleting the head hands the head on; without destroying, the previous paragraph
    // is the answer and the paragraph is a ring of one.
    EXPECT_EQ(list._DeletePara(nullptr, a, false), c);
    EXPECT_EQ(list._GetHeadPara(), b);
    EXPECT_EQ(a->_GetNext(), a);
    EXPECT_EQ(Ring(list), (std::vector<CKwzPara*>{b, c}));
    // Taking out c leaves b alone. Taking out b then answers b itself, since a ring of one has no
    // other neighbour, and the head becomes null.
    EXPECT_EQ(list._DeleteLink(c), b);
    EXPECT_EQ(list._DeleteLink(b), b);
    EXPECT_EQ(list._GetHeadPara(), nullptr);
    EXPECT_TRUE(list._IsEmpty());
    // Linking into the empty list makes b the head and answers it; linking behind an existing
    // paragraph answers null.
    EXPECT_EQ(list._InsertLink(nullptr, b), b);
    EXPECT_EQ(list._InsertLink(b, c), nullptr);
    EXPECT_EQ(Ring(list), (std::vector<CKwzPara*>{b, c}));
    // Unlinked without being destroyed, a belongs to the test. The paragraphs b and c are back in
    // the ring and go with the list.
    delete a;
}

// A list with no paragraph and a list with one bare paragraph both count as empty. Two bare
// paragraphs do not, because the break between them is content.
TEST_F(ParaList, EmptinessNeedsOneParagraphWithOnlyItsEnd)
{
    TestParaList list;
    EXPECT_TRUE(list._IsEmpty());
    list.Append({});
    EXPECT_TRUE(list._IsEmpty());
    list.Append({});
    EXPECT_FALSE(list._IsEmpty());
    TestParaList text;
    text.Append(Text(L"x"));
    EXPECT_FALSE(text._IsEmpty());
}

TEST_F(ParaList, ReplacingKeepsTheShapesOfTheCellsInPlace)
{
    const struct {
        uint32_t oldCount;
        const wchar_t* replacement;
        const wchar_t* text;
        // Expected runs as pairs of start cell and shape id, where 5 stands for the shape made in
        // the loop. The final run at 0 covers the paragraph end, which lies outside the replaced
        // range.
        std::vector<std::pair<uint32_t, uint32_t>> runs;
    } cases[] = {
        // "ab|cde|fg" with cells 2 to 4 in shape 5: the first three keep it, and the
        // two added after them take the shape before them.
        {3, L"VWXYZ", L"abVWXYZfg", {{0, 0}, {2, 5}, {7, 0}}},
        // Five cells "cdefg" replaced by three: the last two go.
        {5, L"XYZ", L"abXYZ", {{0, 0}, {2, 5}, {5, 0}}},
        {3, L"", L"abfg", {{0, 0}}},
    };
    for (const auto& c : cases) {
        TestParaList list;
        CPlvPara* para = list.Append(Text(L"abcdefg"));
        CPlvCharShape shape;
        shape._Init(0);
        shape._SetHeight(1500);
        // The end is exclusive: the shape covers cells 2 to 4 when three cells are replaced and 2
        // to 6 when five are, exactly the range handed to _ReplaceText.
        ASSERT_TRUE(para->_SetCharShape(2, c.oldCount == 5 ? 7 : 5, shape));
        const uint32_t shapeId = para->_GetCharShapeID(2);
        const std::vector<uint32_t> cells = Text(c.replacement);
        EXPECT_TRUE(list._ReplaceText(CKwzParaPos(para, 2), c.oldCount, cells.data(),
                                      static_cast<uint32_t>(cells.size()), nullptr));
        EXPECT_EQ(Plain(list), c.text) << c.text;
        // Flushed first, so that the runs read below include the replacement. In the case with no
        // new text the shaped run vanishes and its two neighbours of shape 0 become one run.
        para->_FlushCharShapeBuf();
        std::vector<std::pair<uint32_t, uint32_t>> runs;
        for (uint32_t k = 0; k < para->_GetCharShapeCount(); ++k) {
            const CKwzCharShapeBuf* run = para->_GetCharShapeBuf(k);
            // The table hands out the real id at run time, so it is mapped to 5 to match the
            // expected pairs.
            runs.emplace_back(run->_GetStart(), run->_GetID() == shapeId ? 5u : run->_GetID());
        }
        EXPECT_EQ(runs, c.runs) << c.text;
    }
}

TEST_F(ParaList, ReplacingPastTheParagraphFailsAndChangesNothing)
{
    TestParaList list;
    CPlvPara* para = list.Append(Text(L"abc"));
    const std::vector<uint32_t> cells = Text(L"x");
    // "abc" has four cells with its end, so nine cells from cell 2 run past the paragraph. The
    // call refuses as a whole instead of replacing the part that would fit.
    EXPECT_FALSE(list._ReplaceText(CKwzParaPos(para, 2), 9, cells.data(), 1, nullptr));
    EXPECT_EQ(Plain(list), L"abc");
}

TEST_F(ParaList, DeletingTextAndParagraphsReleasesTheirControls)
{
    // Declared outside the block so that it outlives the list and still counts the control
    // destroyed with it.
    CtrlLog log;
    {
        TestParaList list;
        CPlvPara* plain = list.Append(Text(L"plain"));
        auto* first = new TestTextCtrl(log, 1);
        auto* second = new TestTextCtrl(log, 2);
        // A control takes eight cells: x is cell 0, the first control 1 to 8, y cell 9, the second
        // control 10 to 17.
        CPlvPara* holder =
            list.Append(Text(L"x") + Group(KWZ_CH_FIELDBEGIN, first) + Text(L"y") + Group(KWZ_CH_FIELDBEGIN, second));
        // Drops whatever the setup noted, so that the checks below see the notices of the calls
        // under test alone.
        list.m_notices.clear();

        // A paragraph without controls asks its kind nothing.
        EXPECT_TRUE(list._DeleteText(CKwzParaPos(plain, 0), 2));
        list._ReleaseCtrls(nullptr, plain, 0, plain->_GetCharCount(), true);
        EXPECT_TRUE(list.m_notices.empty());
        EXPECT_EQ(Plain(list), L"ainxy");

        // The nine cells 0 to 8 hold x and the whole first control. One notice covers the range,
        // and that control is released and destroyed once.
        list._ReleaseCtrls(nullptr, holder, 0, 9, true);
        EXPECT_EQ(list.m_notices, (std::vector<TestParaList::Notice>{{0, 9, KWZ_TEXTCHANGE_REMOVE}}));
        EXPECT_EQ(log.releases, 1);
        EXPECT_EQ(log.destroyed, 1);
        // Releasing empties the control's place but removes no cells, so the second control is
        // still found at cell 10.
        EXPECT_EQ(holder->_GetCtrl(1), nullptr);
        EXPECT_EQ(holder->_GetCtrl(10), second);
    }
    // The list's end deleted every paragraph and with them the remaining control.
    EXPECT_EQ(log.releases, 2);
    EXPECT_EQ(log.destroyed, 2);
}
