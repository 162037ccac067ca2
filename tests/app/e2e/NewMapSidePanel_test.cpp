// A new map's window on a real X server, made through the theme chooser: its side panel shows the selected central
// topic's size once the map is laid out, not the 0 mm the topic had before, also when another map window is open
// (as the introduction is at a first start) and asks for its own refresh in the same pass.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QTest>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/e2e/support/MapOnScreen.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvWaitUntil.h"
#include "tests/support/qt/PlvXServerTest.h"

namespace {

class NewMapSidePanel : public PlvXServerTest {
protected:
    // File > New: the theme chooser runs first, and the first theme is taken. The new map's
    // window controller once its window shows.
    RVFrameController* NewMap()
    {
        world.dialogs.windowKeys = {Qt::Key_Return};
        RVDocument* document = world.controller->makeUntitledDocumentOfType();
        if (document == nullptr)
            return nullptr;
        RVFrameController* frame = document->frameController();
        return QTest::qWaitForWindowExposed(frame->window()) ? frame : nullptr;
    }
    static void ExpectTheTopicsSize(RVWindow* window)
    {
        const auto* width = window->findChild<QDoubleSpinBox*>(QStringLiteral("width"));
        const auto* height = window->findChild<QDoubleSpinBox*>(QStringLiteral("height"));
        ASSERT_TRUE(width != nullptr && height != nullptr);
        PlvWaitUntil([&] { return width->value() > 0 && height->value() > 0; }, MapOnScreen::kPatienceMillis);
        EXPECT_GT(width->value(), 0) << width->text().toStdString();
        EXPECT_GT(height->value(), 0) << height->text().toStdString();
    }

    AppWorld world;
};

TEST_F(NewMapSidePanel, TheCentralTopicsWidthAndHeightAreItsOwn)
{
    ASSERT_TRUE(world.started);
    RVFrameController* frame = NewMap();
    ASSERT_NE(frame, nullptr);
    ExpectTheTopicsSize(frame->window());
}

// Two map windows ask for their panels' refresh in one pass of the event loop, as a new
// window and the one it opens over do: each window's panels hear their own request.
TEST_F(NewMapSidePanel, EachOfTwoWindowsRefreshesItsOwnPanelsInOnePass)
{
    ASSERT_TRUE(world.started);
    RVFrameController* frames[] = {NewMap(), NewMap()};
    ASSERT_TRUE(frames[0] != nullptr && frames[1] != nullptr);
    QObject listener;
    int refreshes[] = {0, 0};
    for (int window : {0, 1})
        CNotificationCenter::Default().AddObserver(
            &listener, QStringLiteral("kRVOnUpdateUI_Internal"), frames[window],
            [&refreshes, window](const PlvNotification&) { ++refreshes[window]; });
    frames[0]->updateUI_(true);
    frames[1]->updateUI_(true);
    PlvWaitUntil([&] { return refreshes[0] > 0 && refreshes[1] > 0; });
    EXPECT_EQ(refreshes[0], 1);
    EXPECT_EQ(refreshes[1], 1) << "the second window's refresh is its own, not the first one's";
}

}  // namespace
