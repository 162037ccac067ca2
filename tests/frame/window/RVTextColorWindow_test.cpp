// Format > Text Color on the real engine: opening the colour window shows the selection's
// text colour and changes nothing, also on topics of two colours, one of them
// translucent; only a colour picked there recolours them. A colour well left on in
// another map window lets go as the window opens, so the colour handed to the window
// reaches nothing there either.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QTest>
#include <optional>

#include "app/bridge/FrameColorUtil.h"
#include "app/document/RVUndoManager.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableRows.h"
#include "frame/menu/RVMenuItem.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/properties/colour/RVTextColorWell.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/properties/topic/RVTopicStyleShapeProperty.h"
#include "frame/properties/topic/RVTopicStyleTextProperty.h"
#include "frame/window/RVColorPanelLink.h"
#include "frame/window/RVFrameActions.h"
#include "tests/frame/support/ActivateWindow.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/frame/support/TopicStyleWindowTest.h"

namespace {

// The selected topics' text colour as the character format reads it; none without one.
std::optional<uint64_t> TextColour(uint64_t windowID)
{
    CKwzParameterSet format;
    if (PlvFailed(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, windowID, format)) || format.IsEmpty())
        return std::nullopt;
    std::optional<uint64_t> colour;
    if (format.ItemExist(RVCharFormat::kTextColor))
        colour = format.GetUInt64(RVCharFormat::kTextColor);
    PortalManager::openAxonOnFinalize(RVCharFormat::kAxon, windowID, format);
    return colour;
}

bool GiveTextColour(uint64_t windowID, uint64_t raw)
{
    CKwzParameterSet format;
    if (PlvFailed(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, windowID, format)) || format.IsEmpty())
        return false;
    format.SetUInt64(RVCharFormat::kTextColor, KWZ_PARAM_UINT64, raw);
    return PlvSucceeded(PortalManager::openAxonOnApply(RVCharFormat::kAxon, windowID, format));
}

// The selected topics' fill as the window's table reads it.
RVColor SelectionFill(RVFrameController* frame)
{
    RVAxonTable& table = frame->axonTable();
    if (!table.openParametsetState(QStringLiteral("ID_AXON_TOPIC_PRESENT_SHAPE_POPUP")))
        return RVColor();
    return table.item(QStringLiteral("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL"))->color();
}

class RVTextColorWindowTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        panel = RVColorPanel::loadCustomizedColorPanel();
        RVColorPanelLink::link(*panel);
        frame = view->frameController();
        text = qobject_cast<RVTopicStyleTextProperty*>(TopicStyleOf(frame)->topicStyleText());
        ASSERT_NE(text, nullptr);
    }
    void TearDown() override { panel->close(); }

    // Format > Text Color of the map window.
    void OpenTextColour() const
    {
        RVMenuItem item(RVMenuAction::OrderFrontTextColor, 0, frame->window());
        frame->frameActions().perform(&item);
    }
    bool SelectBoth() const { return SelectOnly(alder) && marker->_GetRange()->_SelectNeuron(false, birch); }
    std::optional<uint64_t> TextColourOf(CPlvNeuron* topic) const
    {
        return SelectOnly(topic) ? TextColour(view->windowID()) : std::nullopt;
    }

    RVColorPanel* panel = nullptr;
    RVFrameController* frame = nullptr;
    RVTopicStyleTextProperty* text = nullptr;
};

TEST_F(RVTextColorWindowTest, OpeningItOnTopicsOfTwoColoursChangesNothingUntilAPick)
{
    const uint64_t windowID = view->windowID();
    constexpr uint8_t kHalf = 0x80;
    const uint64_t faintRed = FrameColorUtil::FromAlpha(kHalf, 0x8B, 0, 0);
    const uint64_t darkBlue = RVColor::rawColorFromColor(QColor(Qt::darkBlue));
    ASSERT_TRUE(SelectOnly(alder) && GiveTextColour(windowID, faintRed));
    ASSERT_TRUE(SelectOnly(birch) && GiveTextColour(windowID, darkBlue));
    RVDocument* document = frame->documentX();
    QString error;
    ASSERT_TRUE(document->saveDocumentAsEx(world.PathOf(QStringLiteral("colours.qdm")), error)) << error.toStdString();
    ASSERT_FALSE(document->isDocumentEdited());

    ASSERT_TRUE(SelectBoth());
    OpenTextColour();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(text->textColorButton()->isActive()) << "the window's colours go to the text";
    panel->close();
    EXPECT_FALSE(document->isDocumentEdited()) << "the map is not marked changed";
    EXPECT_EQ(TextColourOf(alder), faintRed) << "translucent as it was";
    EXPECT_EQ(TextColourOf(birch), darkBlue);
    // One Undo takes back the last colour given before, not a step of the window's.
    document->undoManager()->undo();
    EXPECT_EQ(TextColourOf(alder), faintRed);
    EXPECT_NE(TextColourOf(birch), darkBlue);
    document->undoManager()->redo();

    // A colour picked in the window colours both.
    ASSERT_TRUE(SelectBoth());
    OpenTextColour();
    panel->chooser()->setCurrentColor(QColor(Qt::darkGreen));
    const uint64_t darkGreen = RVColor::rawColorFromColor(QColor(Qt::darkGreen));
    EXPECT_EQ(TextColourOf(alder), darkGreen);
    EXPECT_EQ(TextColourOf(birch), darkGreen);
}

TEST_F(RVTextColorWindowTest, AColourWellOfAnotherMapWindowLetsGoAsItOpens)
{
    RVDocument* other = world.controller->newDocument();
    ASSERT_NE(other, nullptr);
    RVFrameController* otherFrame = other->frameController();
    ASSERT_TRUE(ActivateWindow(otherFrame->window()));
    const auto* shape = qobject_cast<RVTopicStyleShapeProperty*>(TopicStyleOf(otherFrame)->topicStyleShape());
    ASSERT_NE(shape, nullptr);
    shape->fillWell()->activate();
    ASSERT_TRUE(shape->fillWell()->isActive());
    const RVColor otherFill = SelectionFill(otherFrame);

    ASSERT_TRUE(ActivateWindow(frame->window()));
    ASSERT_TRUE(SelectOnly(alder) && GiveTextColour(view->windowID(), RVColor::rawColorFromColor(QColor(Qt::darkRed))));
    OpenTextColour();
    EXPECT_TRUE(text->textColorButton()->isActive());
    EXPECT_FALSE(shape->fillWell()->isActive()) << "one receiver of the window's colours at a time";
    EXPECT_EQ(SelectionFill(otherFrame), otherFill) << "the other map is left alone";
    panel->chooser()->setCurrentColor(QColor(Qt::darkCyan));
    EXPECT_EQ(SelectionFill(otherFrame), otherFill);
}

}  // namespace
