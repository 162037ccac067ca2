// The fast-path tests of typing: plain runs, plain typed text and plain selections.
#include "engine/format/PlvPlainText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/list/CPlvListPos.h"
#include "tests/engine/format/support/FormatFixture.h"
#include "tests/engine/select/support/RangeFixture.h"

namespace {

class PlainTextTest : public FormatFixture {};

TEST_F(PlainTextTest, PlainRunsHoldNoControlsAndOneShape)
{
    CPlvPara* para = Para(L"ab\tcd");
    // Cells: a 0, b 1, the tab 2-9, c 10, d 11, the end 12.
    const struct {
        uint32_t at, count;
        bool sameShape, plain;
    } cases[] = {
        {0, 2, false, true}, {0, 3, false, false}, {10, 2, true, true}, {10, 3, false, false}, {11, 5, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(_IsPlainTextRun(CPlvListPos(&list, para, c.at), c.count, c.sameShape), c.plain)
            << c.at << "+" << c.count;
    CPlvCharShape bold;
    bold._Init(0);
    bold._SetHeight(2000);
    ASSERT_TRUE(para->_SetCharShape(11, 12, bold));
    EXPECT_FALSE(_IsPlainTextRun(CPlvListPos(&list, para, 10), 2, true));
    EXPECT_TRUE(_IsPlainTextRun(CPlvListPos(&list, para, 10), 2, false));
}

TEST_F(PlainTextTest, PlainTypedText)
{
    const std::wstring long128(128, L'x');
    EXPECT_TRUE(PlvIsPlainText(long128.c_str(), 128));
    EXPECT_FALSE(PlvIsPlainText((long128 + L"x").c_str(), 129));
    EXPECT_FALSE(PlvIsPlainText(L"a\tb", 3));
    EXPECT_TRUE(PlvIsPlainText(L"", 0));
}

TEST_F(PlainTextTest, ParagraphOfOneAnchoredShape)
{
    // The list owns the shape once it stands in the text.
    auto* shape = new CPlvGenShapeObject;
    ASSERT_TRUE(shape->_InitCtrl(nullptr, nullptr));
    shape->_SetVertRelTo(PLVSO_VREL_PARA);
    CPlvPara* para = Para(L"");
    ASSERT_TRUE(list._InsertCtrlEx(para, 0, shape));
    EXPECT_TRUE(PlvIsParaShapeOnly(&list, para, shape));
    // Positioned on the page, or flowing with the text and allowed to overlap: no.
    shape->_SetVertRelTo(0);
    EXPECT_FALSE(PlvIsParaShapeOnly(&list, para, shape));
    shape->_SetVertRelTo(PLVSO_VREL_PARA);
    // Any character makes the paragraph more than the shape.
    para->_InsertText(para->_GetCharCount() - 1, 1, L"x", false);
    EXPECT_FALSE(PlvIsParaShapeOnly(&list, para, shape));
}

TEST_F(PlainTextTest, PlainSelectionIsOneRunOfCharactersInOneParagraph)
{
    struct Case {
        const char* name;
        std::wstring text;
        // The paragraph starts with a shape object (cells 0-7), before which no caret
        // stops.
        bool leadingShape;
        // Selections as (from, to) cells of the paragraph; to -1 the start of a paragraph
        // after it.
        std::vector<std::pair<uint32_t, int32_t>> sels;
        uint32_t mode;
        bool plain;
        uint32_t pos;
        uint32_t length;
    };
    // After a leading shape, "ab" holds cells 8 and 9 and the end 10: a list selection
    // from the caret begin still has to widen to cell 0.
    const Case cases[] = {
        {"a run", L"abc de", false, {{1, 4}}, PLV_SELKIND_TEXT, true, 1, 3},
        {"a run selected backwards", L"abc de", false, {{4, 1}}, PLV_SELKIND_TEXT, true, 1, 3},
        {"the whole list, already whole paragraphs", L"ab", false, {{0, 2}}, PLV_SELKIND_TEXT, true, 0, 2},
        {"the whole list, to be widened", L"ab", true, {{8, 10}}, PLV_SELKIND_TEXT, false, 0, 0},
        {"a run after a shape", L"ab", true, {{8, 9}}, PLV_SELKIND_TEXT, true, 8, 1},
        {"a run with a tab", L"a\tb", false, {{0, 9}}, PLV_SELKIND_TEXT, false, 0, 0},
        {"two selections", L"abc de", false, {{0, 1}, {2, 3}}, PLV_SELKIND_TEXT, false, 0, 0},
        {"into the next paragraph", L"abc de", false, {{1, -1}}, PLV_SELKIND_TEXT, false, 0, 0},
        {"not a text selection", L"abc de", false, {{1, 4}}, 4, false, 0, 0},
    };
    for (const Case& c : cases) {
        CPlvPara* para = Para(c.text);
        if (c.leadingShape) {
            auto* shape = new CPlvGenShapeObject;
            ASSERT_TRUE(shape->_InitCtrl(nullptr, nullptr));
            ASSERT_TRUE(list._InsertCtrlEx(para, 0, shape));
        }
        CKwzPara* next = nullptr;
        if (c.sels.front().second < 0) {
            next = list._CreatePara();
            static_cast<CPlvPara*>(next)->_Reset();
            list._InsertPara(nullptr, para, next);
        }
        RecordingMarker marker;
        TestableRange range{&marker};
        CPlvTextSelMan* text = range._GetTextSelMan(true);
        ASSERT_NE(text, nullptr) << c.name;
        for (const auto& [from, to] : c.sels) {
            ASSERT_TRUE(text->_StartAt(CPlvListPos(&list, para, from))) << c.name;
            const CPlvListPos end = to < 0 ? CPlvListPos(&list, next, 0) : CPlvListPos(&list, para, to);
            ASSERT_TRUE(text->_ExtendTo(end)) << c.name;
        }
        range._SetSelectionMode(c.mode);
        CPlvListPos pos;
        uint32_t length = 99;
        ASSERT_EQ(PlvGetPlainTextSel(&range, &pos, &length), c.plain) << c.name;
        if (c.plain) {
            EXPECT_EQ(pos._GetPara(), para) << c.name;
            EXPECT_EQ(pos._GetPos(), c.pos) << c.name;
            EXPECT_EQ(length, c.length) << c.name;
        }
        range._CancelSelection(false);
    }
}

}  // namespace
