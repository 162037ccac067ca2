// A new sheet from the theme chooser the add-tab button shows as a sheet on its map
// window, on the real engine and a contents folder of the test's own.
#include <gtest/gtest.h>

#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "app/core/RVEngineState.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "app/theme/RVThemeController.h"
#include "engine/shell/services/PlvBookServices.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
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

// A theme whose template cannot serve for one new sheet: the chosen path reached the
// engine, which refused it, so no sheet is made in the book or the window, the number
// is not used, and the user is told why.
TEST_F(SheetFromThemeTest, ATemplateTheEngineRefusesAddsNothingAndSaysSo)
{
    PlvWriteText(world.contents / "Broken.qdm", "not a map");
    world.Describe("", "Broken.xml", QStringLiteral("Broken"), QStringLiteral("${Contents}\\Broken.qdm"),
                   QStringLiteral("${Contents}\\Default.png"));
    // A map of two sheets: a new sheet would leave the first in the book without a tab.
    world.AddTheme("", QStringLiteral("Agenda"));
    for (const QString& keyword : {QStringLiteral("Broken"), QStringLiteral("Agenda")}) {
        SCOPED_TRACE(keyword.toStdString());
        world.dialogs.errors.clear();
        AddTabAnswering([&] {
            const std::vector<RVThemeItem>& themes = Chooser().themeGroup().themes();
            const auto found = std::find_if(themes.begin(), themes.end(),
                                            [&](const RVThemeItem& item) { return item.keyword() == keyword; });
            ASSERT_NE(found, themes.end());
            Chooser().browser(0)->setSelectionIndexes({static_cast<int>(found - themes.begin())}, false);
            Chooser().selectTheme();
        });
        EXPECT_EQ(document->sheets().size(), 1u);
        uint32_t bookSheets = 0;
        EXPECT_EQ(PlvGetSheetCount(document->bookID(), &bookSheets), KWZ_S_OK);
        EXPECT_EQ(bookSheets, 1u) << "the book and the window stay in step";
        EXPECT_EQ(frame->tabBar()->count(), 1);
        EXPECT_EQ(Tabs().nextNewSheetCount(), 2u);
        ASSERT_EQ(world.dialogs.errors.size(), 1);
        EXPECT_TRUE(world.dialogs.errors[0].contains(keyword));
    }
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
