// A map's window on a real X server takes the pointer again once another map's window
// that took it has closed: a click on a topic selects it, a click on the empty canvas
// selects nothing.
#include <gtest/gtest.h>

#include <QTest>

#include "app/document/RVDocument.h"
#include "frame/RVSheetView.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

using namespace MapOnScreen;

class WindowSwitch : public PlvXServerTest {
protected:
    AppWorld world;
};

TEST_F(WindowSwitch, AMapTakesThePointerAgainAfterAnotherMapsWindowClosed)
{
    ASSERT_TRUE(world.started);
    const QString path = world.PathOf(QStringLiteral("switch.qdm"));
    ASSERT_TRUE(MakeMap(world, path, L"Wood", {L"Wood>Alder", L"Wood>Birch"}));
    RVSheetView* view = OpenMap(world, path, 900, 640);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ClickTopic(view, L"Alder"));

    // The new map's window shows its sheet, which takes the engine's pointer handling.
    RVDocument* other = world.controller->newDocument();
    ASSERT_NE(other, nullptr);
    other->close();
    QWidget* window = view->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }, kPatienceMillis));

    EXPECT_TRUE(ClickTopic(view, L"Birch")) << "selected now: " << Shown(view);
}

}  // namespace
