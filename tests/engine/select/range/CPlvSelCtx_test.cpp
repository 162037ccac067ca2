// The selection update contexts as the view receives them: the whole view repainted
// without erasing, or, for a text selection, only the text whose marks changed.
#include "engine/select/range/CPlvSelCtx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/select/range/CPlvTextKindSelMan.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvUpdateView.h"
#include "tests/engine/select/support/RangeFixture.h"
#include "tests/engine/support/QuietMapView.h"
#include "tests/engine/text/support/ListTextFixture.h"

namespace {

// Records what it is asked to repaint: "view" for the whole view, "p:i-p:i" for text.
class RepaintingView : public IPlvUpdateView, public QuietMapView {
public:
    explicit RepaintingView(const CPlvList*& list) : m_list(list) {}
    bool _InvalidateRect(const tagRECT* rect, bool erase) override
    {
        repaints.push_back(rect == nullptr && !erase ? "view" : "other");
        return true;
    }
    int32_t _GetViewID() override { return 1; }
    void _InvalidateTextRange(int32_t, const CPlvListPos& begin, const CPlvListPos& end) override
    {
        repaints.push_back(ListPosText(&begin, m_list) + "-" + ListPosText(&end, m_list));
    }

    std::vector<std::string> repaints;

private:
    const CPlvList*& m_list;
};

// A view that shows no text repaints as a whole.
class PlainView : public IPlvUpdateView {
public:
    bool _InvalidateRect(const tagRECT*, bool erase) override
    {
        ++wholes;
        return !erase;
    }
    int wholes = 0;
};

// Hands a selection change to its view as the view's controller does.
class ViewingMarker : public RecordingMarker {
public:
    int32_t _OnUpdate(CPlvUpdateCtx* update) override
    {
        if (auto* selection = dynamic_cast<CPlvSelCtx*>(update))
            selection->_ApplyToView(&view);
        return RecordingMarker::_OnUpdate(update);
    }
    const CPlvList* list = nullptr;
    RepaintingView view{list};
};

TEST(CPlvSelCtx, RepaintsTheWholeViewWithoutErasing)
{
    CPlvSelCtx ctx;
    EXPECT_EQ(ctx._GetKind(), PLVRANGE_UPDATE_SELECTION);
    EXPECT_EQ(ctx._GetList(), nullptr);
    EXPECT_EQ(ctx._GetNerve(), nullptr);
    PlainView view;
    EXPECT_TRUE(ctx._ApplyToView(&view));
    EXPECT_EQ(view.wholes, 1);
}

class TextSelCtxTest : public RangeTest {
protected:
    TextSelCtxTest()
    {
        list = head->_GetMainTextList();
        viewing.list = list;
        viewing.root = &nerve;
        WriteListText(list, L"abcdef|ghi");
        const CPlvListPos2 caret = At(0, 4);
        plain._SetEditMode(PLV_EDITMODE_TEXT);
        plain._SetListPos(&caret, 1);
    }
    CPlvListPos2 At(uint32_t para, uint32_t index) const
    {
        CPlvListPos2 pos;
        pos._Set(list, NthPara(list, para), index);
        return pos;
    }
    std::vector<std::string> Repaints(const CPlvListPos2& to)
    {
        viewing.view.repaints.clear();
        plain._SetListPosEx(true, &to, 1);
        return viewing.view.repaints;
    }

    CPlvList* list = nullptr;
    ViewingMarker viewing;
    CPlvRange plain{&viewing};
};

// Moving the end repaints only the text it crossed, in document order, whichever way it
// went; starting shows the view again, and cancelling repaints what was shown.
TEST_F(TextSelCtxTest, TheMovingEndRepaintsOnlyTheTextItCrossed)
{
    viewing.view.repaints.clear();
    ASSERT_TRUE(plain._BeginTextSelection(PLV_SELKIND_TEXT));
    EXPECT_EQ(viewing.view.repaints, std::vector<std::string>{"view"}) << "a new selection";

    using Steps = std::vector<std::string>;
    EXPECT_EQ(Repaints(At(1, 2)), Steps{"0:4-1:2"});
    EXPECT_EQ(Repaints(At(1, 1)), Steps{"1:1-1:2"}) << "back over one character";
    EXPECT_EQ(Repaints(At(0, 1)), Steps{"0:1-1:1"}) << "back across the anchor";
    EXPECT_EQ(Repaints(At(0, 1)), Steps{}) << "no move, nothing to repaint";

    viewing.view.repaints.clear();
    plain._CancelSelection(true);
    EXPECT_EQ(viewing.view.repaints, Steps{"0:1-0:4"}) << "the shown text loses its marks";
    EXPECT_EQ(plain._GetSelectionMode(), 0u);
}

TEST_F(TextSelCtxTest, AViewThatShowsNoTextRepaintsAsAWhole)
{
    ASSERT_TRUE(plain._BeginTextSelection(PLV_SELKIND_TEXT));
    const CPlvListPos from = At(0, 4);
    for (const CPlvListPos* position : {&from, static_cast<const CPlvListPos*>(nullptr)}) {
        CPlvTextSelCtx ctx(plain._GetTextSelMan(false), position);
        EXPECT_EQ(ctx._GetKind(), PLVRANGE_UPDATE_SELECTION);
        PlainView view;
        EXPECT_TRUE(ctx._ApplyToView(&view));
        EXPECT_EQ(view.wholes, 1);
    }
}

}  // namespace
