// Replacements undone and redone through the real controller: the replacing item with
// the deletion of surplus old cells that a shorter text records beside it.
#include "engine/undo/text/CPlvUndoItemReplaceText.h"

#include <gtest/gtest.h>

#include "engine/text/list/CPlvListIdsHold.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

using ReplaceTextTest = TextUndoTest;

TEST_F(ReplaceTextTest, UndoAndRedoGiveBothTextsBack)
{
    struct Case {
        const char* name;
        const wchar_t* with;
        const char* codes;
        const wchar_t* after;
    };
    const Case cases[] = {
        {"longer", L"wxyz", "rept", L"abc|wxyz|ghi"},
        {"as long", L"uvw", "rept", L"abc|uvw|ghi"},
        {"shorter", L"x", "rept indt", L"abc|x|ghi"},
        // More cells than the old text but fewer plain ones: the paragraph ends are splits
        // of their own, and the surplus old cell is deleted all the same.
        {"fewer plain cells among more", L"x\r\ry", "rept indt splk splk", L"abc|x||y|ghi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Step([&] {
            CPlvListPos pos = At(1, 0);
            return marker->_ReplaceTextEx(&pos, c.with, -1, 3, false);
        }));
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(Codes(), c.codes);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(UndoStep());
            EXPECT_EQ(Text(), L"abc|def|ghi");
            ASSERT_TRUE(RedoStep());
            EXPECT_EQ(Text(), c.after);
        }
        ASSERT_TRUE(UndoStep());
        Undo().TrimSteps(-1);
    }
}

TEST_F(ReplaceTextTest, AnOverwriteThatFailsFailsTheStep)
{
    ASSERT_TRUE(Step([&] {
        CPlvListPos pos = At(1, 0);
        return marker->_ReplaceTextEx(&pos, L"wxyz", -1, 3, false);
    }));
    // Unrecorded: the paragraph loses the replaced text, so the old text cannot be fitted
    // back where the new text stood.
    Para(1)->_DeleteBuf(1, 3, false);
    EXPECT_FALSE(UndoStep());
    EXPECT_EQ(Text(), L"abc|w|ghi");
}

// Replacements recorded under a hold of the list ids (as a replace-all pass makes them):
// a topic added meanwhile still gets its list's id into the record, so each step is
// undone in its own text.
TEST_F(ReplaceTextTest, RecordsUnderAListIdsHoldFindTheirOwnTexts)
{
    auto addTopic = [&](const wchar_t* text) {
        CPlvNeuron* topic = root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr);
        CPlvList* title = topic->_GetMainTextList();
        if (title->_GetHeadPara() == nullptr) {
            EXPECT_TRUE(title->_Init(root->_GetRootNerveCtx(), topic->_GetMainSoma()));
        }
        WriteListText(title, text);
        return title;
    };
    auto replace = [&](CPlvList* title) {
        return Step([&] {
            const CPlvListIdsHold hold;
            CPlvListPos pos(title, title->_GetHeadPara(), 2);
            return marker->_ReplaceTextEx(&pos, L"dog", -1, 3, false);
        });
    };
    CPlvList* first = addTopic(L"a cat");
    root->_UpdateLink();
    ASSERT_TRUE(replace(first));
    // A topic added after the last link pass: its list has no id of its own yet.
    CPlvList* second = addTopic(L"b cat");
    ASSERT_TRUE(replace(second));
    ASSERT_EQ(ListText(first), L"a dog");
    ASSERT_EQ(ListText(second), L"b dog");

    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(ListText(second), L"b cat");
    EXPECT_EQ(ListText(first), L"a dog");
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(ListText(first), L"a cat");
    EXPECT_EQ(Text(), L"abc|def|ghi");
}

}  // namespace
