// The shared font panel on the real application: the Font item brings it to the front,
// and a font chosen there reaches the engine's character format of the selected topics
// in the map window active last, though the panel is the active window by then.
#include "frame/window/RVFontPanel.h"

#include <gtest/gtest.h>

#include <QFontDialog>
#include <QTest>

#include "app/RVDocument.h"
#include "app/RVDocumentController.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTableRows.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/window/RVFrameActions.h"
#include "frame/window/RVPanelActions.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/support/ActivateWindow.h"

namespace {

constexpr uint32_t kFontSize = 0x403F;

// The selected topics' size in hundredths of a point, as the engine holds it.
int64_t SelectedSize(RVFrameController* frame)
{
    const uint64_t windowID = frame->activeSheetView()->windowID();
    CKwzParameterSet format;
    if (PlvFailed(PortalManager::openAxonOnInitialize(RVPanelActions::kCharFormatAxon, windowID, format)))
        return -1;
    const int64_t size = format.GetInt(kFontSize);
    PortalManager::openAxonOnFinalize(RVPanelActions::kCharFormatAxon, windowID, format);
    return size;
}

TEST(RVFontPanelTest, AChosenFontSizesTheTopicsOfTheMapWindowActiveLast)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* first = world.controller->newDocument();
    RVDocument* second = world.controller->newDocument();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    RVFrameController* chosenFor = first->frameController();
    ASSERT_TRUE(ActivateWindow(chosenFor->window()));
    const int64_t otherBefore = SelectedSize(second->frameController());

    RVMenuItem font(RVMenuAction::OrderFrontFontPanel, RVAxonTableRows::kFontDialog, chosenFor->window());
    EXPECT_TRUE(chosenFor->frameActions().validateUserInterfaceItem(&font));
    chosenFor->frameActions().perform(&font);
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel)) << "the panel comes to the front";

    for (const double points : {23.0, 9.0}) {
        QFont chosen = panel->chooser()->currentFont();
        chosen.setPointSizeF(points);
        panel->chooser()->setCurrentFont(chosen);
        // The selection shows the new format once the window's formatting has run.
        QTest::qWait(RVFrameController::kFormattingMillis * 3);
        EXPECT_EQ(SelectedSize(chosenFor), static_cast<int64_t>(points * 100));
    }
    EXPECT_EQ(SelectedSize(second->frameController()), otherBefore);
    panel->hide();
}

}  // namespace
