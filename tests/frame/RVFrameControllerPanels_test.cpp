// The shared colour panel follows the selection of a map window on the real engine: a
// click on a topic shows its fill while the panel shows, with the buttons that fit what
// is selected, and nothing while the panel is hidden or one of the window's colour wells
// follows the panel; showing never sends the colour back.
#include <QColorDialog>
#include <QPushButton>
#include <optional>
#include <utility>

#include "frame/command/RVAxonTable.h"
#include "frame/panels/RVColorWellHandle.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorPanelAccessoryView.h"
#include "frame/window/RVColorPanelLink.h"
#include "frame/window/RVPanelActions.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

class RVFrameControllerPanels : public MapWindowTest {
protected:
    RVFrameController* Frame() const { return view->frameController(); }

    RVColor TopicFill() const
    {
        RVAxonTable& table = Frame()->axonTable();
        if (!table.openParametsetState(QStringLiteral("ID_AXON_TOPIC_PRESENT_SHAPE_POPUP")))
            return RVColor();
        return table.item(QStringLiteral("ID_RIBBON_DEFAULT_POPUP_TOPIC_SHAPE_FILL"))->color();
    }
    // A point of the sheet far from every topic.
    QPoint Empty() const { return QPoint(5, 5); }
};

// A well of the window that is bound to the panel.
class BoundWell final : public RVColorWellHandle {
public:
    bool isActive() const override { return m_active; }
    void deactivate() override { m_active = false; }

private:
    bool m_active = true;
};

TEST_F(RVFrameControllerPanels, AClickShowsTheSelectionsColourInTheVisibleColourPanel)
{
    RVColorPanel* panel = RVColorPanel::loadCustomizedColorPanel();
    RVColorPanelLink::link(*panel);
    const QColor green(0x12, 0x9A, 0x34);
    ASSERT_TRUE(SelectOnly(alder));
    Frame()->panelActions().changeRvcolor(RVColor(green, RVColor::kSolid), false);
    const RVColor alderFill = TopicFill();
    ASSERT_EQ(alderFill.rawcolor(), RVColor::rawColorFromColor(green));
    ASSERT_TRUE(SelectOnly(birch));
    const RVColor birchFill = TopicFill();
    ASSERT_FALSE(birchFill == alderFill);
    panel->show();

    // A topic's place is known once the window's formatting has laid it out.
    QTest::qWait(kSettleMillis);
    const struct {
        const char* what;
        CPlvNeuron* topic;
        std::optional<RVColor> shown;
        bool noneButton;
    } rows[] = {
        {"Alder", alder, alderFill, true},
        {"Birch", birch, birchFill, true},
        {"the map", nullptr, std::nullopt, false},
        {"Alder again", alder, alderFill, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Click(row.topic != nullptr ? TopicCentre(row.topic) : Empty());
        ASSERT_NE(panel->heldColor(), nullptr);
        if (row.shown)
            EXPECT_EQ(*panel->heldColor(), *row.shown);
        EXPECT_FALSE(panel->accessoryView()->autoColorButton()->isEnabled());
        EXPECT_EQ(panel->accessoryView()->noneColorButton()->isEnabled(), row.noneButton);
    }
    EXPECT_EQ(TopicFill(), alderFill) << "showing a colour applies nothing";
    ASSERT_TRUE(SelectOnly(birch));
    EXPECT_EQ(TopicFill(), birchFill) << "showing a colour applies nothing";

    BoundWell well;
    Frame()->colorWells().addColorWell(well);
    Click(TopicCentre(birch));
    EXPECT_EQ(*panel->heldColor(), alderFill) << "the bound well keeps the panel";
    well.deactivate();
    panel->hide();
    Click(TopicCentre(birch));
    EXPECT_EQ(*panel->heldColor(), alderFill) << "a hidden panel is left alone";
}

}  // namespace
