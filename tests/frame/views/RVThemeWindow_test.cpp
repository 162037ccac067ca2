// The theme chooser's window takes typed keys while the map window used before it stays
// the main window.
#include "frame/views/RVThemeWindow.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "frame/window/RVMainWindow.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/support/ActivateWindow.h"

namespace {

TEST(RVThemeWindowTest, TakesTheKeyboardButNeverBecomesTheMainWindow)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    RVFrameController* map = document->frameController();
    // Comes before the map window is activated, so that the map is already the main window when
    // the chooser opens.
    RVMainWindow::follow();
    ASSERT_TRUE(ActivateWindow(map->window()));
    ASSERT_EQ(RVMainWindow::controller(), map);

    RVThemeWindow chooser;
    // The chooser owns the line edit as its parent and deletes it.
    auto* search = new QLineEdit(&chooser);
    ASSERT_TRUE(ActivateWindow(&chooser));
    search->setFocus();
    // The keys go to whichever widget holds the application's focus, not straight to the line
    // edit, so the text arrives only if the chooser really became the active window.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ocean"));
    EXPECT_EQ(search->text(), QStringLiteral("ocean")) << "the chooser takes the keyboard";
    EXPECT_EQ(RVMainWindow::controller(), map) << "the map window stays the main one";
}

}  // namespace
