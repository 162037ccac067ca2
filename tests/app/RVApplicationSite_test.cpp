// The application's site: the document controller installs itself for the windows and
// the bridge below it and takes itself away when it goes, so that nothing below calls a
// controller that is gone.
#include "app/core/RVApplicationSite.h"

#include <gtest/gtest.h>

#include "app/application/RVDocumentController.h"
#include "tests/app/support/AppWorld.h"

namespace {

TEST(RVApplicationSiteTest, TheControllerIsTheSiteWhileItLives)
{
    {
        RVDocumentController controller(AppWorld::TestPlaces());
        EXPECT_EQ(RVApplicationSite::current(), &controller);
        // Before the first wake there are no menus and no windows: the engine's messages
        // to a window are dropped.
        RVApplicationSite& site = controller;
        EXPECT_EQ(site.sharedTopicMenu(), nullptr);
        EXPECT_EQ(site.sharedToolbarMenu(QStringLiteral("ID_AXON_BOUNDARY")), nullptr);
        EXPECT_EQ(site.windowControllerFromID(1), nullptr);
        EXPECT_EQ(site.viewFromWindowID(1), nullptr);
        site.showMessage(1, 7);
        site.updateWindowUI(1);
        site.refreshScheduleFormatting(1);
    }
    EXPECT_EQ(RVApplicationSite::current(), nullptr);
}

}  // namespace
