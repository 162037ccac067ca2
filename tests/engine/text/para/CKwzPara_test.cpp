// Paragraph text storage: character-shape runs through edits and settings, control
// groups kept whole, the control mask, plain text, copying and the ring of a list.
// Every test ends by checking that the runs gave back exactly the references they took.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/text/char/CKwzCharShapeRun.h"
#include "engine/text/para/CKwzParaPos.h"
#include "foundation/CKwzStringW.h"
#include "tests/engine/text/support/KwzParaDoubles.h"

namespace {

using Runs = std::vector<std::pair<uint32_t, uint32_t>>;
using Tag = TestPara::Tag;

constexpr uint32_t A = 1;
constexpr uint32_t B = 2;
constexpr uint32_t X = 5;

class ParaTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        para.reset();
        other.reset();
        for (const auto& [id, count] : table.refs)
            EXPECT_EQ(count, 0) << "references left on id " << id;
        EXPECT_EQ(table.overReleased, 0);
    }

    // Builds text with run A over all of it.
    static void Build(TestPara& p, const std::vector<uint32_t>& cells)
    {
        ASSERT_TRUE(p._Build(cells));
        ASSERT_TRUE(p._SetCharShapeID(0, p._GetCharCount(), A, true, false));
    }

    std::vector<uint32_t> Text(const TestPara& p) const
    {
        return std::vector<uint32_t>(p._GetTextBuf(0), p._GetTextBuf(0) + p._GetCharCount());
    }

    CountingCharShapeTbl table;
    std::unique_ptr<TestPara> para = std::make_unique<TestPara>(table);
    std::unique_ptr<TestPara> other = std::make_unique<TestPara>(table);
};

TEST_F(ParaTest, InsertedTextTakesTheShapeOfTheRunBefore)
{
    const struct {
        uint32_t at;
        uint32_t shape;
        Runs after;
    } cases[] = {
        {0, A, {{0, A}, {8, B}}},   // at 0: run 0's shape
        {5, A, {{0, A}, {8, B}}},   // at run 1's start: the run before
        {6, B, {{0, A}, {5, B}}},   // inside run 1
        {10, B, {{0, A}, {5, B}}},  // before the paragraph end
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Build(*para, Cells(L"0123456789")));
        ASSERT_TRUE(para->_SetCharShapeID(5, 11, B, true, false));
        para->_FlushCharShapeBuf();
        ASSERT_EQ(para->RunList(), (Runs{{0, A}, {5, B}}));
        ASSERT_TRUE(para->_InsertText(c.at, 3, L"xyz", false));
        para->_FlushCharShapeBuf();
        EXPECT_EQ(para->_GetCharShapeID(c.at), c.shape) << "at " << c.at;
        EXPECT_EQ(para->_GetCharShapeID(c.at + 2), c.shape) << "at " << c.at;
        EXPECT_EQ(para->RunList(), c.after) << "at " << c.at;
    }
}

TEST_F(ParaTest, SettingShapesSplitsAndNormalises)
{
    ASSERT_NO_FATAL_FAILURE(Build(*para, std::vector<uint32_t>(9, 'a')));
    ASSERT_EQ(para->_GetCharCount(), 10u);
    ASSERT_TRUE(para->_SetCharShapeID(2, 5, X, true, false));
    EXPECT_EQ(para->RunList(), (Runs{{0, A}, {2, X}, {5, A}}));
    EXPECT_EQ(table.refs[X], 1);
    EXPECT_EQ(table.refs[A], 2);
    EXPECT_FALSE(para->_IsCharShape(0, 10, A));
    EXPECT_TRUE(para->_IsCharShape(2, 5, X));
    EXPECT_FALSE(para->_IsCharShape(1, 5, X));

    // Setting A back leaves equal neighbours until the runs are normalised.
    ASSERT_TRUE(para->_SetCharShapeID(2, 5, A, true, false));
    para->_FlushCharShapeBuf();
    EXPECT_EQ(para->RunList(), (Runs{{0, A}}));
    EXPECT_EQ(table.refs[X], 0);
    EXPECT_TRUE(para->_IsCharShape(0, 10, A));

    // Runs that started inside a new range are dropped; the old shape resumes after it.
    ASSERT_TRUE(para->_SetCharShapeID(3, 4, B, true, false));
    ASSERT_TRUE(para->_SetCharShapeID(6, 7, B, true, false));
    ASSERT_TRUE(para->_SetCharShapeID(2, 8, X, true, false));
    para->_FlushCharShapeBuf();
    EXPECT_EQ(para->RunList(), (Runs{{0, A}, {2, X}, {8, A}}));
    EXPECT_EQ(table.refs[B], 0);

    // A run set to its own id keeps the shape alive, with or without the caller's
    // reference handed over.
    const int32_t freedBefore = table.freed[X];
    table._Inc(X);
    ASSERT_TRUE(para->_SetCharShapeID(2, 8, X, false, false));
    ASSERT_TRUE(para->_SetCharShapeID(2, 8, X, true, false));
    EXPECT_EQ(table.refs[X], 1);
    EXPECT_EQ(table.freed[X], freedBefore);
}

TEST_F(ParaTest, EighthPendingChangeNormalises)
{
    ASSERT_NO_FATAL_FAILURE(Build(*para, std::vector<uint32_t>(20, 'a')));
    // Each setting adds runs; setting A back leaves equal neighbours behind.
    for (uint32_t k = 0; k < 7; ++k)
        ASSERT_TRUE(para->_SetCharShapeID(2 * k + 1, 2 * k + 2, A, true, false));
    EXPECT_EQ(para->_GetCharShapeCount(), 15u);
    EXPECT_EQ(para->_GetCharShapeID(5), A);
    ASSERT_TRUE(para->_SetCharShapeID(17, 18, A, true, false));
    EXPECT_EQ(para->RunList(), (Runs{{0, A}}));
}

TEST_F(ParaTest, DeletingKeepsControlGroupsWhole)
{
    // a b [tab 2..9] c d 13
    const std::vector<uint32_t> cells = Cells(L"ab") + CtrlCells(KWZ_CH_TAB) + Cells(L"cd");
    const struct {
        uint32_t index, n;
        std::vector<uint32_t> left;
    } cases[] = {
        {1, 2, Cells(L"acd")},   // ends inside the tab: the whole tab goes
        {4, 2, Cells(L"abcd")},  // inside the tab
        {9, 2, Cells(L"abd")},   // starts on the tab's last cell
        {2, 8, Cells(L"abcd")},  // exactly the tab
        {10, 1, Cells(L"ab") + CtrlCells(KWZ_CH_TAB) + Cells(L"d")},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Build(*para, cells));
        ASSERT_TRUE(para->_CtrlExist(KWZ_CH_TAB));
        ASSERT_TRUE(para->_DeleteBuf(c.index, c.n, false));
        EXPECT_EQ(Text(*para), c.left + std::vector<uint32_t>{KWZ_CH_PARAEND}) << "delete " << c.index;
        EXPECT_EQ(para->_CtrlExist(KWZ_CH_TAB), c.left.size() > 4) << "delete " << c.index;
        uint32_t pos = 0;
        while (para->_NextPos(pos)) {
        }
        EXPECT_EQ(pos, para->_GetCharCount());
    }

    // A range past the paragraph is refused and changes nothing.
    ASSERT_NO_FATAL_FAILURE(Build(*para, cells));
    EXPECT_FALSE(para->_DeleteBuf(10, 5, false));
    EXPECT_EQ(para->_GetCharCount(), 13u);
}

TEST_F(ParaTest, InsertingInsideAGroupGoesBeforeIt)
{
    ASSERT_NO_FATAL_FAILURE(Build(*para, Cells(L"a") + CtrlCells(KWZ_CH_TAB)));
    ASSERT_TRUE(para->_InsertText(5, 1, L"x", false));
    EXPECT_EQ(Text(*para), Cells(L"ax") + CtrlCells(KWZ_CH_TAB) + std::vector<uint32_t>{KWZ_CH_PARAEND});
}

// The group holding index, by a walk from the paragraph's start.
uint32_t WalkedGroupStart(const std::vector<uint32_t>& cells, uint32_t index)
{
    uint32_t pos = 0;
    while (pos + KwzCellGroupSize(cells[pos]) <= index && pos + 1 < cells.size())
        pos += KwzCellGroupSize(cells[pos]);
    return pos;
}

TEST_F(ParaTest, EditsAnywhereAmongTabsKeepEveryGroupWhole)
{
    // Runs of insertions and deletions at one place, then elsewhere, and cells rewritten
    // before the last place: each edit lands where a walk from the start says, and the
    // control mask tells whether a tab is left.
    ASSERT_NO_FATAL_FAILURE(Build(*para, Cells(L"ab") + CtrlCells(KWZ_CH_TAB) + Cells(L"c")));
    std::vector<uint32_t> model = Text(*para);
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    };
    const std::vector<uint32_t> tab = CtrlCells(KWZ_CH_TAB);
    uint32_t at = 0;
    for (int step = 0; step < 600; ++step) {
        const auto count = static_cast<uint32_t>(model.size());
        if (step % 40 == 0)
            at = next(count);
        at = std::min(at, count - 1);
        const uint32_t kind = next(10);
        if (kind < 4) {
            const std::vector<uint32_t> cells = kind < 2 ? tab : Cells(L"x");
            ASSERT_TRUE(para->_InsertText(at, static_cast<int64_t>(cells.size()), cells.data(), step % 2 == 0));
            const uint32_t start = WalkedGroupStart(model, at);
            model.insert(model.begin() + start, cells.begin(), cells.end());
            at = start + static_cast<uint32_t>(cells.size());
        } else if (kind < 8 && at > 0) {
            const uint32_t n = std::min<uint32_t>(1 + next(9), count - 1 - (at - 1));
            ASSERT_TRUE(para->_DeleteBuf(at - 1, n, step % 2 == 0));
            const uint32_t start = WalkedGroupStart(model, at - 1);
            uint32_t end = at - 1 + n;
            const uint32_t last = WalkedGroupStart(model, end);
            if (last != end)
                end = std::min(count, last + KwzCellGroupSize(model[last]));
            model.erase(model.begin() + start, model.begin() + end);
            at = start;
        } else {
            // A tab before the place becomes eight letters.
            const uint32_t start = WalkedGroupStart(model, next(std::max(at, 1u)));
            if (model[start] == KWZ_CH_TAB) {
                ASSERT_TRUE(para->_FillTextBuf(start, int64_t{KWZ_CTRL_CHAR_UNITS}, uint32_t{'q'}));
                std::fill_n(model.begin() + start, KWZ_CTRL_CHAR_UNITS, 'q');
            }
        }
        ASSERT_EQ(Text(*para), model) << "step " << step;
        bool tabs = false;
        for (uint32_t pos = 0; pos < model.size(); pos += KwzCellGroupSize(model[pos]))
            tabs = tabs || model[pos] == KWZ_CH_TAB;
        ASSERT_EQ(para->_CtrlExist(KWZ_CH_TAB), tabs) << "step " << step;
    }
}

TEST_F(ParaTest, ControlMaskFollowsTheCells)
{
    ASSERT_NO_FATAL_FAILURE(Build(*para, Cells(L"abc")));
    EXPECT_EQ(para->_CtrlExistMask(0xFFFFFFFF), 0u);
    ASSERT_TRUE(para->_InsertText(1, 8, CtrlCells(KWZ_CH_FIELDEND).data(), false));
    ASSERT_TRUE(para->_InsertText(0, 1, std::vector<uint32_t>{KWZ_CH_LINEBREAK}.data(), false));
    EXPECT_EQ(para->_CtrlExistMask(0xFFFFFFFF), (1u << KWZ_CH_FIELDEND) | (1u << KWZ_CH_LINEBREAK));
    EXPECT_FALSE(para->_CtrlExist(KWZ_CH_PARAEND));

    // Plain text leaves the mask as it is; removing a control clears its bit.
    ASSERT_TRUE(para->_InsertText(0, 2, L"zz", false));
    EXPECT_FALSE(para->_IsCtrlMaskDirty());
    ASSERT_TRUE(para->_DeleteBuf(4, 8, false));
    EXPECT_EQ(para->_CtrlExistMask(0xFFFFFFFF), 1u << KWZ_CH_LINEBREAK);
    ASSERT_TRUE(para->_FillTextBuf(2, 1, 'q'));
    EXPECT_EQ(para->_CtrlExistMask(0xFFFFFFFF), 0u);
}

TEST_F(ParaTest, PlainTextNeverPlacesAControl)
{
    // Every code below 32 in plain text, inserted and written over cells: a line break
    // stays one, any other code becomes a space, so no group stands without its object.
    for (wchar_t code = 0; code < 32; ++code) {
        SCOPED_TRACE(static_cast<int>(code));
        const wchar_t text[] = {L'a', code, L'n', L'e', L'r', L' ', L':', L' ', L'A'};
        const uint32_t shown = code == L'\n' ? uint32_t{KWZ_CH_LINEBREAK} : uint32_t{' '};
        const std::vector<uint32_t> expected = {'a', shown, 'n', 'e', 'r', ' ', ':', ' ', 'A', KWZ_CH_PARAEND};
        ASSERT_NO_FATAL_FAILURE(Build(*para, {}));
        ASSERT_TRUE(para->_InsertText(0, 9, text, false));
        EXPECT_EQ(Text(*para), expected);
        ASSERT_TRUE(para->_FillPlainText(0, text, 9));
        EXPECT_EQ(Text(*para), expected);
        EXPECT_EQ(para->_CtrlExistMask(~(1u << KWZ_CH_LINEBREAK) & ~1u), 0u);
    }
}

TEST_F(ParaTest, PlainTextAndCaretStops)
{
    ASSERT_NO_FATAL_FAILURE(Build(*para, Cells(L"a") + std::vector<uint32_t>{KWZ_CH_LINEBREAK} + CtrlCells(KWZ_CH_TAB) +
                                             CtrlCells(KWZ_CH_SHAPEOBJ) + Cells(L"b")));
    CKwzStringW withCodes;
    ASSERT_TRUE(para->_GetText(withCodes, 0));
    EXPECT_STREQ(withCodes, L"a\n\u2192b\r");
    CKwzStringW plain;
    ASSERT_TRUE(para->_GetText(plain, 1));
    EXPECT_STREQ(plain, L"a\u2192b");

    EXPECT_TRUE(para->_IsCaretStop(0));
    EXPECT_TRUE(para->_IsCaretStop(2));    // tab
    EXPECT_FALSE(para->_IsCaretStop(10));  // shape object
    const CKwzParaPos pos(para.get(), 10);
    EXPECT_EQ(pos._GetCharSize(), 8u);
    EXPECT_TRUE(pos._IsCaretStopPos(10, true));
    EXPECT_FALSE(pos._IsCaretStopPos(10, false));
}

TEST_F(ParaTest, CopyTextCarriesRunsAndTags)
{
    ASSERT_NO_FATAL_FAILURE(Build(*other, Cells(L"abcdef")));
    ASSERT_TRUE(other->_SetCharShapeID(3, 7, B, true, false));
    ASSERT_TRUE(other->_SetRangeTag(1, 4, CKwzRangeTagBuf::_MakeTag(1, 9)));
    ASSERT_NO_FATAL_FAILURE(Build(*para, Cells(L"xxxxxxxx")));
    ASSERT_TRUE(para->_SetCharShapeID(0, 9, X, true, false));

    ASSERT_TRUE(para->_CopyText(nullptr, 1, other.get(), 2, 3, KWZ_COPYTEXT_MOVE));
    para->_FlushCharShapeBuf();
    EXPECT_EQ(Text(*para), Cells(L"xcdexxxx") + std::vector<uint32_t>{KWZ_CH_PARAEND});
    EXPECT_EQ(para->RunList(), (Runs{{0, X}, {1, A}, {2, B}, {4, X}}));
    EXPECT_EQ(para->TagList(), (std::vector<Tag>{{1, 3, CKwzRangeTagBuf::_MakeTag(1, 9)}}));
    EXPECT_EQ(other->TagList(), (std::vector<Tag>{{1, 2, CKwzRangeTagBuf::_MakeTag(1, 9)}}));

    // A whole copy takes the source's runs and tags as they are.
    std::unique_ptr<TestPara> copy = std::make_unique<TestPara>(table);
    ASSERT_NO_FATAL_FAILURE(Build(*copy, Cells(L"uvwxyz")));
    ASSERT_TRUE(copy->_CopyText(nullptr, 0, other.get(), 0, 7, 0));
    EXPECT_EQ(copy->RunList(), other->RunList());
    EXPECT_EQ(copy->TagList(), other->TagList());
    EXPECT_EQ(Text(*copy), Text(*other));
    copy.reset();

    // Cells that would not fit, or that cut a control group, are refused.
    EXPECT_FALSE(para->_CopyText(nullptr, 7, other.get(), 0, 3, 0));
    ASSERT_NO_FATAL_FAILURE(Build(*other, Cells(L"a") + CtrlCells(KWZ_CH_TAB)));
    EXPECT_FALSE(para->_CopyText(nullptr, 1, other.get(), 0, 4, 0));
    EXPECT_TRUE(para->_CopyText(nullptr, 0, other.get(), 0, 9, 0));
    EXPECT_FALSE(para->_CopyText(nullptr, 0, other.get(), 0, 2, 0));
}

TEST_F(ParaTest, CharacterStyleTags)
{
    ASSERT_NO_FATAL_FAILURE(Build(*para, Cells(L"abcdef")));
    ASSERT_TRUE(para->_SetCharStyle(1, 3, 4, B, false));
    EXPECT_EQ(para->TagList(), (std::vector<Tag>{{1, 4, CKwzRangeTagBuf::_MakeTag(1, 4)}}));
    EXPECT_EQ(para->_GetCharShapeID(2), B);
    ASSERT_TRUE(para->_SetCharStyle(1, 3, 0, -1, false));
    EXPECT_TRUE(para->TagList().empty());
}

TEST_F(ParaTest, RunIteratorSplitsAtControlsUnlessWhole)
{
    ASSERT_NO_FATAL_FAILURE(Build(*para, Cells(L"ab") + CtrlCells(KWZ_CH_TAB) + Cells(L"cd")));
    ASSERT_TRUE(para->_SetCharShapeID(11, 13, B, true, false));
    const auto walk = [&](uint32_t begin, uint32_t end, bool whole) {
        std::vector<std::vector<uint32_t>> runs;
        CKwzCharShapeRun run(para.get(), begin, end, whole);
        while (run.Next())
            runs.push_back({run._GetStart(), run._GetLen(), run._GetShapeID()});
        return runs;
    };
    using R = std::vector<std::vector<uint32_t>>;
    EXPECT_EQ(walk(0, 13, false), (R{{0, 2, A}, {2, 8, A}, {10, 1, A}, {11, 1, B}, {12, 1, B}}));
    EXPECT_EQ(walk(0, 13, true), (R{{0, 11, A}, {11, 2, B}}));
    EXPECT_EQ(walk(1, 12, true), (R{{1, 10, A}, {11, 1, B}}));
}

TEST_F(ParaTest, RingLinks)
{
    TestPara third(table);
    other->_InsertLink(para.get());
    third._InsertLink(other.get());
    EXPECT_EQ(para->_GetNext(), other.get());
    EXPECT_EQ(third._GetNext(), para.get());
    EXPECT_EQ(para->_GetPrev(), &third);
    EXPECT_EQ(other->_DeleteLink(), para.get());
    EXPECT_EQ(para->_GetNext(), &third);
    EXPECT_EQ(other->_GetNext(), other.get());
    para->_SetParaNum(0);
    third._SetParaNum(1);
    EXPECT_TRUE(third._IsLast());
    third._DeleteLink();
}

}  // namespace
