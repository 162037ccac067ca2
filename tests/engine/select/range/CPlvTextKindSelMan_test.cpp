#include "engine/select/range/CPlvTextKindSelMan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text/para/CPlvPara.h"
#include "tests/engine/select/support/RangeFixture.h"
#include "tests/engine/text/support/ListTextFixture.h"

namespace {

// A range without managers of the controller's own: it makes its text selection itself.
class TextSelectionTest : public RangeTest {
protected:
    TextSelectionTest()
    {
        list = head->_GetMainTextList();
        WriteListText(list, L"abcdef|ghi");
        CPlvListPos2 caret;
        caret._Set(list, NthPara(list, 0), 4);
        plain._SetEditMode(PLV_EDITMODE_TEXT);
        plain._SetListPos(&caret, 1);
    }
    CPlvListPos2 At(uint32_t para, uint32_t index) const
    {
        CPlvListPos2 pos;
        pos._Set(list, NthPara(list, para), index);
        return pos;
    }
    // The visible selection as "para:index-para:index", walked as the range walks it.
    std::string Visible()
    {
        int32_t index = 0;
        void* handle = plain._GetFirstTextSel(&index, true);
        PLVTEXTSEL piece;
        if (handle == nullptr || !plain._GetNextTextSel(&index, &handle, &piece))
            return "none";
        return ListPosText(&piece.start, list) + "-" + ListPosText(&piece.end, list);
    }

    CPlvList* list = nullptr;
    CPlvRange plain{&marker};
};

TEST_F(TextSelectionTest, ExtendingShowsTheSelectionInDocumentOrder)
{
    ASSERT_TRUE(plain._BeginTextSelection(PLV_SELKIND_TEXT));
    auto* text = dynamic_cast<CPlvTextKindSelMan*>(plain._GetTextSelMan(false));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->_IsEmpty());
    EXPECT_EQ(Visible(), "none") << "a collapsed selection shows nothing";

    const struct {
        uint32_t para;
        uint32_t index;
        const char* visible;
    } steps[] = {
        {1, 2, "0:4-1:2"},
        {0, 1, "0:1-0:4"},
        {0, 4, "none"},
    };
    for (const auto& step : steps) {
        marker.updates.clear();
        const CPlvListPos2 to = At(step.para, step.index);
        plain._SetListPosEx(true, &to, 1);
        EXPECT_EQ(Visible(), step.visible);
        const CPlvListPos moving = text->_GetSelPos();
        EXPECT_EQ(ListPosText(&moving, list), ListPosText(&to, list)) << "the moving end";
        EXPECT_TRUE(std::any_of(marker.updates.begin(), marker.updates.end(), [](const auto& update) {
            return update.first == PLVRANGE_UPDATE_SELECTION;
        })) << "the controller hears of the selection";
    }
    // The other end of the map: another list is not joined to the selection.
    CPlvNeuron* other = Add(head, 2, "B");
    EXPECT_FALSE(text->_ExtendTo(CPlvListPos(other->_GetMainTextList(), other->_GetMainTextList()->_GetHeadPara(), 0)));
}

// A selection started again (a click with the same mode) replaces the one before: the
// moving end extended afterwards is the one the user sees.
TEST_F(TextSelectionTest, StartingAgainReplacesTheSelection)
{
    ASSERT_TRUE(plain._BeginTextSelection(PLV_SELKIND_TEXT));
    const CPlvListPos2 first = At(1, 2);
    plain._SetListPosEx(true, &first, 1);
    ASSERT_EQ(Visible(), "0:4-1:2");

    const CPlvListPos2 restart = At(0, 1);
    plain._SetListPos(&restart, 1);
    ASSERT_TRUE(plain._BeginTextSelection(PLV_SELKIND_TEXT));
    EXPECT_EQ(Visible(), "none");
    EXPECT_EQ(plain._GetSelCount(), 0) << "a collapsed selection selects nothing";
    const CPlvListPos2 to = At(0, 3);
    plain._SetListPosEx(true, &to, 1);
    EXPECT_EQ(Visible(), "0:1-0:3");
    EXPECT_EQ(plain._GetSelCount(), 1);
}

TEST_F(TextSelectionTest, EditsMoveTheSelectionAndACollapsedOneGoes)
{
    ASSERT_TRUE(plain._BeginTextSelection(PLV_SELKIND_TEXT));
    const CPlvListPos2 to = At(0, 6);
    plain._SetListPosEx(true, &to, 1);
    ASSERT_EQ(Visible(), "0:4-0:6");

    // Two cells inserted in front: both ends move on.
    ASSERT_TRUE(NthPara(list, 0)->_InsertText(0, 2, L"xy", false));
    plain._DoAdjusting(PLVTEXTADJUST_INSERTED, At(0, 0), 2);
    EXPECT_EQ(Visible(), "0:6-0:8");

    // The selected cells deleted: the selection collapses and is cancelled.
    plain._DoAdjusting(PLVTEXTADJUST_DELETED, At(0, 6), 2);
    EXPECT_EQ(plain._GetSelectionMode(), 0u);
    EXPECT_EQ(Visible(), "none");
}

}  // namespace
