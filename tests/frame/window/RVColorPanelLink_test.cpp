// The shared colour panel on the real application: a colour chosen there reaches the
// engine for the topics selected in the map window that was active last, though the
// panel itself is the active window by then, and leaves the other windows alone.
#include "frame/window/RVColorPanelLink.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QTest>

#include "app/application/RVDocumentController.h"
#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorWell.h"
#include "tests/app/support/AppWorld.h"
#include "tests/frame/support/ActivateWindow.h"

namespace {

// The selected topics' fill as the engine reads it into the window's table.
RVColor TopicFill(RVFrameController* frame)
{
    RVAxonTable& table = frame->axonTable();
    if (!table.openParametsetState(QStringLiteral("ID_AXON_TOPIC_PRESENT_SHAPE_POPUP")))
        return RVColor();
    return table.item(QStringLiteral("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL"))->color();
}

// The application with the shared colour panel linked to its map windows.
class RVColorPanelLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        panel = RVColorPanel::loadCustomizedColorPanel();
        RVColorPanelLink::link(*panel);
    }
    RVFrameController* NewWindow() const
    {
        RVDocument* document = world.controller->newDocument();
        return document != nullptr ? document->frameController() : nullptr;
    }

    AppWorld world;
    RVColorPanel* panel = nullptr;
};

TEST_F(RVColorPanelLinkTest, AChosenColourFillsTheTopicsOfTheMapWindowActiveLast)
{
    RVFrameController* first = NewWindow();
    RVFrameController* second = NewWindow();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const struct {
        RVFrameController* chosenFor;
        RVFrameController* other;
        QColor colour;
    } rows[] = {
        {first, second, QColor(0x12, 0x9A, 0x34)},
        {second, first, QColor(0x56, 0x21, 0xC8)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.colour.name().toStdString());
        ASSERT_TRUE(ActivateWindow(row.chosenFor->window()));
        const RVColor otherBefore = TopicFill(row.other);
        ASSERT_TRUE(ActivateWindow(panel));
        panel->chooser()->setCurrentColor(row.colour);
        const RVColor filled = TopicFill(row.chosenFor);
        EXPECT_EQ(filled.colortype(), RVColor::kSolid);
        EXPECT_EQ(filled.rawcolor(), RVColor::rawColorFromColor(row.colour));
        EXPECT_EQ(TopicFill(row.other), otherBefore);
    }
}

// A well that is being activated hands the panel its own colour, which must not reach the
// selection; once it is done, the panel's choices do again.
TEST_F(RVColorPanelLinkTest, AColourChosenWhileAWellActivatesLeavesTheTopicsAlone)
{
    RVFrameController* frame = NewWindow();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(ActivateWindow(frame->window()));
    const RVColor before = TopicFill(frame);
    ASSERT_TRUE(ActivateWindow(panel));
    const QColor chosen(0x7A, 0x33, 0x05);

    RVColorWell::setActivating(true);
    panel->chooser()->setCurrentColor(chosen);
    RVColorWell::setActivating(false);
    EXPECT_EQ(TopicFill(frame), before);

    panel->chooser()->setCurrentColor(QColor(0x7A, 0x33, 0x06));
    panel->chooser()->setCurrentColor(chosen);
    EXPECT_EQ(TopicFill(frame).rawcolor(), RVColor::rawColorFromColor(chosen));
}

}  // namespace
