// The About window: the version it shows.
#include "frame/panels/RVAboutPanel.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "tests/app/support/AppWorld.h"

namespace {

TEST(RVAboutPanelTest, ShowsTheProgramsVersion)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    QApplication::setApplicationVersion(QStringLiteral("2.1.3"));
    RVAboutPanel panel;
    panel.orderFrontAbout();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.versionInfo(), QStringLiteral("Version 2.1.3"));
}

}  // namespace
