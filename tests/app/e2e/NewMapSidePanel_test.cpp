// A new map's window on a real X server, made through the theme chooser: its side panel shows the selected central
// topic's size once the map is laid out, not the 0 mm the topic had before.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QTest>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvWaitUntil.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

class NewMapSidePanel : public PlvXServerTest {
protected:
    AppWorld world;
};

TEST_F(NewMapSidePanel, TheCentralTopicsWidthAndHeightAreItsOwn)
{
    ASSERT_TRUE(world.started);
    // File > New: the theme chooser runs first, and the first theme is taken.
    world.dialogs.windowKeys = {Qt::Key_Return};
    RVDocument* document = world.controller->makeUntitledDocumentOfType();
    ASSERT_NE(document, nullptr);
    RVWindow* window = document->frameController()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto* width = window->findChild<QDoubleSpinBox*>(QStringLiteral("width"));
    const auto* height = window->findChild<QDoubleSpinBox*>(QStringLiteral("height"));
    ASSERT_TRUE(width != nullptr && height != nullptr);
    PlvWaitUntil([&] { return width->value() > 0 && height->value() > 0; }, MapOnScreen::kPatienceMillis);
    EXPECT_GT(width->value(), 0) << width->text().toStdString();
    EXPECT_GT(height->value(), 0) << height->text().toStdString();
}

}  // namespace
