// The host's question for the caret topic's rectangle, answered end to end: the window's
// view, its real editing controller and range, and the topic's box on the laid-out map in
// the view's pixels.
#include <gtest/gtest.h>

#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvFastCall.h"
#include "tests/engine/shell/support/WindowSheets.h"
#include "tests/engine/view/support/TopicDropWorld.h"

namespace {

constexpr uint64_t kViewWindow = 1;

class ViewTopicRect : public testing::Test, public TopicDropWorld {
protected:
    ViewTopicRect()
    {
        // The services find the window's view among the engine's sheets.
        windows.sheets.push_back(world.sheet);
        world.engine.sheetContainer = &windows;
    }
    ~ViewTopicRect() override { world.engine.sheetContainer = nullptr; }

    // The topic's rectangle of its first diagram at its place on the map, its corners in
    // the view's pixels.
    PLVTOPICRECT Expected(CPlvNeuron* topic)
    {
        CKwzRect box = topic->_GetRect(0);
        box.OffsetRect(topic->_GetOffset(0));
        int64_t left = box.left;
        int64_t top = box.top;
        int64_t right = box.right;
        int64_t bottom = box.bottom;
        EXPECT_TRUE(view->_MapToViewPixel(left, top));
        EXPECT_TRUE(view->_MapToViewPixel(right, bottom));
        return PLVTOPICRECT{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                            static_cast<int32_t>(bottom)};
    }
    static bool Same(const PLVTOPICRECT& a, const PLVTOPICRECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

    SheetList windows;
};

TEST_F(ViewTopicRect, TheCaretTopicsBoxInTheViewsPixels)
{
    CPlvNeuron* a = Add(head, 12000, -6000);
    CPlvNeuron* b = Add(head, 12000, 6000);
    PLVTOPICRECT rect{};
    Caret(a);
    ASSERT_EQ(PlvFastCall(PLVFAST_TOPIC_RECT, kViewWindow, nullptr, &rect), KWZ_S_OK);
    EXPECT_TRUE(Same(rect, Expected(a)));
    EXPECT_GT(rect.right, rect.left);
    EXPECT_GT(rect.bottom, rect.top);

    // Scrolled, the same topic stands elsewhere in the view.
    const PLVTOPICRECT before = rect;
    view->_SetViewPos(3000, 1500);
    ASSERT_EQ(PlvFastCall(PLVFAST_TOPIC_RECT, kViewWindow, nullptr, &rect), KWZ_S_OK);
    EXPECT_TRUE(Same(rect, Expected(a)));
    EXPECT_FALSE(Same(rect, before));

    Caret(b);
    ASSERT_EQ(PlvFastCall(PLVFAST_TOPIC_RECT, kViewWindow, nullptr, &rect), KWZ_S_OK);
    EXPECT_TRUE(Same(rect, Expected(b)));
    EXPECT_GT(rect.top, before.bottom) << "B lies below A";

    EXPECT_EQ(PlvFastCall(PLVFAST_TOPIC_RECT, kViewWindow + 1, nullptr, &rect), KWZ_E_NOBOOK) << "no such window";
}

}  // namespace
