// The sheet tab bar's looks: each kept look paints the bar its own way, any other name
// takes the plain look, and a new map window's bar takes the look the configuration names.
#include "frame/window/RVTabBarStyle.h"

#include <gtest/gtest.h>

#include <QImage>
#include <map>

#include "app/core/Config.h"
#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/window/RVTabBar.h"
#include "tests/app/support/AppWorld.h"

namespace {

// Applies looks by name to a tab bar and compares the grabbed pictures, so that looks are judged
// by what is drawn. Painted sets the look before it asks for the size hint, so the height belongs
// to that look, while the width stays fixed at 420. The fixture paints a bare bar without a
// window; the last test opens a real map window instead.
QImage Painted(RVTabBar& bar, const QString& look)
{
    RVTabBarStyle::apply(bar, look);
    bar.resize(420, bar.sizeHint().height());
    return bar.grab().toImage();
}

class RVTabBarStyleTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* title : {"First", "Second", "Third"})
            bar.addTab(QString::fromLatin1(title));
        // With the middle tab current, each picture holds a selected tab with an unselected one on
        // either side.
        bar.setCurrentIndex(1);
    }

    RVTabBar bar;
};

TEST_F(RVTabBarStyleTest, EveryKeptLookPaintsTheBarItsOwnWay)
{
    ASSERT_EQ(RVTabBarStyle::names().front(), RVTabBarStyle::kPlain);
    std::map<QString, QImage> pictures;
    for (const QString& look : RVTabBarStyle::names()) {
        pictures[look] = Painted(bar, look);
        EXPECT_EQ(RVTabBarStyle::lookOf(bar), look);
    }
    for (const auto& [look, picture] : pictures)
        for (const auto& [other, otherPicture] : pictures)
            if (look != other) {
                EXPECT_NE(picture, otherPicture) << look.toStdString() << " and " << other.toStdString();
            }
}

TEST_F(RVTabBarStyleTest, ANameTheApplicationDoesNotKeepTakesThePlainLook)
{
    // An empty name, an unknown one and a kept one in the wrong case: "card" is not "Card".
    for (const char* name : {"", "Fancy", "card"}) {
        Painted(bar, QStringLiteral("Card"));
        const QImage plain = Painted(bar, RVTabBarStyle::kPlain);
        // Card goes on first, so the fallback has to replace a look and not merely leave the plain
        // one standing.
        Painted(bar, QStringLiteral("Card"));
        EXPECT_EQ(RVTabBarStyle::apply(bar, QString::fromLatin1(name)), RVTabBarStyle::kPlain) << name;
        EXPECT_EQ(Painted(bar, QString::fromLatin1(name)), plain) << name;
    }
}

TEST(RVTabBarStyleWindowTest, ANewMapWindowsBarTakesTheConfiguredLook)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    EXPECT_EQ(Config::getConfig()->configRes().value(RVTabBarStyle::kConfigKey).toString(), RVTabBarStyle::kPlain)
        << "as shipped";
    // Set before the document is made, because the new window's bar takes its look from this
    // value.
    Config::getConfig()->configRes()[RVTabBarStyle::kConfigKey] = QStringLiteral("Flat");
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(RVTabBarStyle::lookOf(*document->frameController()->tabBar()), QStringLiteral("Flat"));
}

}  // namespace
