// The colour controls act for the map window used last, also while a window of the
// application's own (as the colour panel is) is the active one and another map window
// was opened later.
#include "frame/properties/colour/RVCurrentWindow.h"

#include <gtest/gtest.h>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/views/RVThemeWindow.h"
#include "frame/window/RVMainWindow.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/support/ActivateWindow.h"

namespace {

TEST(RVCurrentWindowTest, AWindowUsedBeforeThePanelStaysTheOneColoursGoTo)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* first = world.controller->newDocument();
    RVDocument* second = world.controller->newDocument();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    RVMainWindow::follow();
    ASSERT_TRUE(ActivateWindow(second->frameController()->window()));
    ASSERT_TRUE(ActivateWindow(first->frameController()->window()));

    RVThemeWindow panel;
    ASSERT_TRUE(ActivateWindow(&panel));
    EXPECT_EQ(RVCurrentWindow::activeWindowID(), first->frameController()->activeSheetView()->windowID());
}

}  // namespace
