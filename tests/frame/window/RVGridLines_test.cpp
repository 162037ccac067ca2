// The grid menu item of a map window on the real application: toggling it turns the
// preference over, tells every sheet's engine view and retitles the item; the engine's
// views read the grid they were told back.
#include "frame/window/RVGridLines.h"

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTest>

#include "app/application/RVDocumentController.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVTabviewItem.h"
#include "frame/RVWindow.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/window/RVFrameActions.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

using Kind = RecordingPortal::Kind;

// A new map's window and its menu bar's grid item.
class RVGridLinesTest : public testing::Test {
protected:
    void SetUp() override
    {
        RVDocument* document = world.started ? world.controller->newDocument() : nullptr;
        frame = document != nullptr ? document->frameController() : nullptr;
        if (frame != nullptr)
            for (RVMenuItem* item : frame->window()->menuBar()->findChildren<RVMenuItem*>())
                if (item->menuAction() == RVMenuAction::ShowHideGridline)
                    grid = item;
    }

    AppWorld world;
    RVFrameController* frame = nullptr;
    RVMenuItem* grid = nullptr;
};

TEST_F(RVGridLinesTest, TogglingTheItemTwiceTellsEverySheetAndRestoresThePreference)
{
    ASSERT_TRUE(world.started);
    ASSERT_NE(grid, nullptr);
    const bool shown = RVGridLines::isShown();
    std::vector<uint64_t> views;
    for (const auto& item : frame->tabItems())
        views.push_back(item->sheetView()->windowID());
    ASSERT_FALSE(views.empty());

    RecordingPortal portal;
    for (const bool nowShown : {!shown, shown}) {
        SCOPED_TRACE(nowShown);
        portal.calls.clear();
        portal.appliedSets.clear();
        frame->frameActions().perform(grid);
        EXPECT_EQ(RVGridLines::isShown(), nowShown);
        std::vector<uint64_t> told;
        for (const auto& call : portal.CallsOf(Kind::ParamApply)) {
            EXPECT_EQ(call.id, RVGridLines::kGridAxon);
            told.push_back(call.windowID);
        }
        EXPECT_EQ(told, views);
        ASSERT_FALSE(portal.appliedSets.empty());
        EXPECT_EQ(portal.appliedSets.back().GetUInt(RVGridLines::kHideGrid), nowShown ? 0u : 1u);
        EXPECT_TRUE(frame->frameActions().validateUserInterfaceItem(grid));
        EXPECT_EQ(grid->text(), nowShown ? QStringLiteral("Hide Grid") : QStringLiteral("Show Grid"));
    }
}

// The same command and item on the real engine: each sheet's engine view takes the toggle
// and reads it back. The engine's apply turns the item it is sent over, so the item the
// window sends as "hidden" reads back from the engine as "shown".
TEST_F(RVGridLinesTest, TheEnginesViewsReadTheToggledGridBack)
{
    ASSERT_TRUE(world.started);
    ASSERT_NE(grid, nullptr);
    const bool shown = RVGridLines::isShown();
    for (const bool nowShown : {!shown, shown}) {
        SCOPED_TRACE(nowShown);
        frame->frameActions().perform(grid);
        for (const auto& item : frame->tabItems()) {
            CKwzParameterSet set;
            ASSERT_TRUE(PlvSucceeded(
                PortalManager::openAxonOnInitialize(RVGridLines::kGridAxon, item->sheetView()->windowID(), set)));
            ASSERT_TRUE(set.ItemExist(RVGridLines::kHideGrid));
            EXPECT_EQ(set.GetUInt(RVGridLines::kHideGrid), nowShown ? 1u : 0u);
            PortalManager::openAxonOnFinalize(RVGridLines::kGridAxon, item->sheetView()->windowID(), set);
        }
    }
}

}  // namespace
