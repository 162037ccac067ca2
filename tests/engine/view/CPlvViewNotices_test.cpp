// What the view hears from its real editing controller: the caret's notices reach the
// view's update word and repaint it.
#include <gtest/gtest.h>

#include "engine/view/core/CPlvView.h"
#include "tests/engine/view/support/TopicDropWorld.h"

namespace {

TEST(ViewNoticesTest, TheControllersCaretNoticeReachesItsView)
{
    TopicDropWorld map;
    ASSERT_NE(map.marker, nullptr);
    CPlvView* view = map.view;
    map.root->_SetInvalidMap(0);
    view->_SetCurPosUpdate(0);
    map.world.host.invalidations.clear();

    map.Caret(map.head);
    EXPECT_NE(view->_GetCurPosUpdate() & 0xFF, 0) << "the caret asks the view for an update";
    EXPECT_FALSE(map.world.host.invalidations.empty()) << "and a repaint";
}

}  // namespace
