// A session of mixed edits through the real controller, each one undo step: undoing every
// step one by one gives back each text the session passed through, and redoing them all
// gives back each again. Items of different kinds meet here: places saved after splits
// and joins, deletions across paragraphs, merged typing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

using TextUndoSession = TextUndoTest;

TEST_F(TextUndoSession, EveryStepUndoesAndRedoesToTheTextItLeft)
{
    struct Edit {
        const char* name;
        std::function<bool()> run;
    };
    auto type = [&](uint32_t para, uint32_t index, const wchar_t* text) {
        Caret(para, index);
        return marker->_InputText(false, text, -1);
    };
    auto split = [&](uint32_t para, uint32_t index) {
        CPlvListPos pos = At(para, index);
        return marker->_SplitPara(&pos, true);
    };
    const std::vector<Edit> edits = {
        {"type", [&] { return type(0, 3, L"x"); }},
        {"type on", [&] { return type(0, 4, L"y"); }},
        {"split", [&] { return split(0, 2); }},
        {"type in the new paragraph", [&] { return type(1, 0, L"Z"); }},
        {"delete forward",
         [&] {
             CPlvListPos pos = At(1, 1);
             return marker->_DeleteTextBuf(&pos, 2);
         }},
        {"join",
         [&] {
             CPlvListPos pos = At(1, 2);
             return marker->_LinkPara(&pos);
         }},
        {"split at a paragraph end", [&] { return split(1, 5); }},
        {"type into the empty paragraph", [&] { return type(2, 0, L"QR"); }},
        {"delete across paragraphs",
         [&] {
             CPlvListPos pos = At(0, 1);
             return marker->_DeleteText(&pos, Para(3), 1);
         }},
        {"move", [&] { return marker->_MoveText(At(0, 0), 1, At(0, 3), 0); }},
    };
    std::vector<std::wstring> texts = {Text()};
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        ASSERT_TRUE(Step(edit.run));
        texts.push_back(Text());
    }
    EXPECT_EQ(texts[3], L"ab|cxy|def|ghi");
    EXPECT_EQ(texts[6], L"ab|Zydef|ghi");
    EXPECT_EQ(texts.back(), L"hia");
    const auto steps = static_cast<int>(edits.size()) - 1;  // the two typing steps merged
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::wstring> undone;
        while (!Undo().IsUndoEmpty()) {
            ASSERT_TRUE(UndoStep());
            undone.push_back(Text());
        }
        ASSERT_EQ(static_cast<int>(undone.size()), steps);
        EXPECT_EQ(undone.back(), texts.front());
        for (int k = 0; k + 1 < steps; ++k)
            EXPECT_EQ(undone[static_cast<size_t>(k)], texts[texts.size() - 2 - static_cast<size_t>(k)]) << k;
        while (!Undo().IsRedoEmpty())
            ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Text(), texts.back());
    }
}

}  // namespace
