// The names the text items give the undo list: the key of the change each recorded, with
// the parts a break appends.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/shell/PlvLoadString.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

// Runs ten kinds of text edit through the controller and compares the display name of the undo
// item each one leaves newest with an expected resource key. A substituted string loader makes the
// keys themselves come out as names, and Wide turns the expected ones into wide strings for the
// comparison. Only the history is emptied between cases. The text is not reset, so later cases
// start from what earlier ones left and their order matters.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

using TextUndoNames = TextUndoTest;

TEST_F(TextUndoNames, EachChangeIsNamedByWhatItDid)
{
    // Stays in force for the whole test body, so the expected names do not depend on the wording
    // of any language.
    PlvLoadStringProc::Scoped strings(&KeyAsText);
    struct Case {
        const char* name;
        std::function<bool()> edit;
        std::string expected;
    };
    auto at = [&](uint32_t para, uint32_t index) { return At(para, index); };
    const Case cases[] = {
        {"typing", [&] { return marker->_InputText(false, L"x", 1); }, "ENGINE_IDS_UNDO_ITEM_INPUT_STRING"},
        {"an inserted run",
         [&] {
             CPlvListPos pos = at(0, 0);
             return marker->_InsertText(&pos, L"x", 1);
         },
         "ENGINE_IDS_UNDO_ITEM_INSERT_STRING"},
        {"deleted cells",
         [&] {
             CPlvListPos pos = at(0, 0);
             return marker->_DeleteTextBuf(&pos, 1);
         },
         "ENGINE_IDS_UNDO_ITEM_DELETE_IN_PARA"},
        {"a replacement",
         [&] {
             CPlvListPos pos = at(0, 0);
             return marker->_ReplaceTextEx(&pos, L"q", -1, 1, false);
         },
         "ENGINE_IDS_UNDO_ITEM_REPLACE_TEXT"},
        {"a split",
         [&] {
             CPlvListPos pos = at(0, 1);
             return marker->_SplitPara(&pos, true);
         },
         "ENGINE_IDS_UNDO_ITEM_PARA_BRK"},
        {"a join",
         [&] {
             // Read when the case runs, as earlier cases have changed paragraph 0. The count
             // includes the paragraph's end mark: three letters give 4, and the join is made at
             // index 3.
             CPlvListPos pos = at(0, Para(0)->_GetCharCount() - 1);
             return marker->_LinkPara(&pos);
         },
         "ENGINE_IDS_UNDO_ITEM_PARA_LNK"},
        {"deleted paragraphs", [&] { return marker->_DeleteParas(list, Para(1), Para(1)); },
         "ENGINE_IDS_UNDO_ITEM_DELETE_PARA"},
        {"inserted paragraphs", [&] { return marker->_RecordInsertParas(list, Para(1), Para(1)); },
         "ENGINE_IDS_UNDO_ITEM_INSERT_PARA"},
        {"a column break",
         [&] {
             Caret(0, 1);
             return marker->_InsertBreak(false, PLVPARABREAK_COLUMN, nullptr);
         },
         "ENGINE_IDS_UNDO_ITEM_BRK_COLUMNENGINE_IDS_UNDO_ITEM_SEPARATE"},
        {"moved text",
         [&] {
             const uint32_t last = list->_GetParaCount() - 1;
             return marker->_MoveText(at(last, 0), 1, at(last, 2), 0);
         },
         "ENGINE_IDS_UNDO_ITEM_TEXT_POS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the history emptied, the newest item below can only come from this case's edit.
        Undo().TrimSteps(-1);
        ASSERT_TRUE(Step(c.edit));
        wchar_t name[128];
        // The position lies just past the newest item, hence the step back by one.
        ASSERT_TRUE(Item(Manager()._GetPosition() - 1)->GetDisplayName(name, 128));
        EXPECT_EQ(std::wstring(name), Wide(c.expected));
    }
}

}  // namespace
