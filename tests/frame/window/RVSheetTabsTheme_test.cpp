// A new sheet from the theme chooser the add-tab button shows as a sheet on its map
// window, on the real engine and a contents folder of the test's own.
#include <gtest/gtest.h>

#include <QTimer>
#include <QToolButton>

#include "app/RVDocument.h"
#include "app/RVEngineState.h"
#include "app/RVSheet.h"
#include "app/theme/RVThemeController.h"
#include "frame/RVFrameController.h"
#include "frame/views/RVImageBrowserView.h"
#include "frame/views/RVThemeWindow.h"
#include "frame/window/RVSheetTabs.h"
#include "frame/window/RVTabBar.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/ThemeWorld.h"

namespace {

class SheetFromThemeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        document = world.controller->newDocument();
        ASSERT_NE(document, nullptr);
        frame = document->frameController();
    }

    RVSheetTabs& Tabs() const { return frame->sheetTabs(); }
    RVThemeController& Chooser() const { return Tabs().themeController(); }

    // Presses the add-tab button; the chooser's sheet is answered by the action once it
    // shows. Whether the chooser was shown on this window.
    bool AddTabAnswering(const std::function<void()>& answer)
    {
        bool shownOnWindow = false;
        // Goes with the call, so that it cannot fire in a later test.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            shownOnWindow = Chooser().window()->isVisible() && Chooser().window()->parentWidget() == frame->window();
            answer();
        });
        timer.start(0);
        Tabs().addButton()->click();
        return shownOnWindow;
    }

    ThemeWorld world;
    RVDocument* document = nullptr;
    RVFrameController* frame = nullptr;
};

TEST_F(SheetFromThemeTest, TheChosenThemeMakesTheSheetAndACancelMakesNone)
{
    EXPECT_TRUE(AddTabAnswering([&] { Chooser().onCancel(); }));
    EXPECT_EQ(document->sheets().size(), 1u);
    EXPECT_EQ(Tabs().nextNewSheetCount(), 2u);

    EXPECT_TRUE(AddTabAnswering([&] { Chooser().selectTheme(); }));
    ASSERT_EQ(document->sheets().size(), 2u);
    EXPECT_EQ(document->sheets()[1]->title(), QStringLiteral("Map 2"));
    EXPECT_EQ(frame->tabBar()->currentIndex(), 1);
    EXPECT_FALSE(Chooser().window()->isVisible());
}

// A theme whose template the engine cannot open: the chosen path reached the engine,
// which refused it, so no sheet is made and the number is not used.
TEST_F(SheetFromThemeTest, ATemplateTheEngineRefusesAddsNothing)
{
    PlvWriteText(world.contents / "Broken.qdm", "not a map");
    world.Describe("", "Broken.xml", QStringLiteral("Broken"), QStringLiteral("${Contents}\\Broken.qdm"),
                   QStringLiteral("${Contents}\\Default.png"));
    AddTabAnswering([&] {
        Chooser().browser(0)->setSelectionIndexes({0}, false);
        ASSERT_EQ(Chooser().themeGroup().themes()[0].keyword(), QStringLiteral("Broken"));
        Chooser().selectTheme();
    });
    EXPECT_EQ(document->sheets().size(), 1u);
    EXPECT_EQ(Tabs().nextNewSheetCount(), 2u);
}

TEST_F(SheetFromThemeTest, TheDefaultThemePreferenceSkipsTheChooser)
{
    Config::getConfig()->engineState(QStringLiteral("kC_PREFERENCE_THEME_TYPE"))->setIntValue(1);
    Tabs().addButton()->click();
    EXPECT_FALSE(Chooser().window()->isVisible());
    ASSERT_EQ(document->sheets().size(), 2u);
    EXPECT_EQ(Chooser().themeName(), QStringLiteral("PloraVine"));
}

}  // namespace
