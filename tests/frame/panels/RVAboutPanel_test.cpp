// The About window: the version it shows, whole, in a window that leaves room for its
// title.
#include "frame/panels/RVAboutPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include "tests/app/support/AppWorld.h"

namespace {

TEST(RVAboutPanelTest, ShowsTheProgramsVersionWholeBelowATitleThatShows)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    QApplication::setApplicationVersion(QStringLiteral("2.1.3.1200"));
    RVAboutPanel panel;
    panel.orderFrontAbout();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.versionInfo(), QStringLiteral("Version 2.1.3.1200"));
    for (const QLabel* label : panel.findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    // A window manager sets the title, mostly in bold, beside its buttons.
    QFont bold = panel.font();
    bold.setBold(true);
    constexpr int kAboutTitleButtons = 60;
    EXPECT_GE(panel.width(), QFontMetrics(bold).horizontalAdvance(panel.windowTitle()) + kAboutTitleButtons);
}

}  // namespace
