// The shared font and colour panels follow the selection of a map window on the real
// engine: a click on a topic shows its font and its fill while the panel shows, with the
// buttons that fit what is selected, and nothing while the panel is hidden or one of the
// window's colour wells follows the panel; showing never sends the value back.
#include <QColorDialog>
#include <QFontDialog>
#include <QPushButton>
#include <optional>
#include <utility>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "frame/command/RVAxonTable.h"
#include "frame/panels/RVColorWellHandle.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/properties/colour/RVColorPanelAccessoryView.h"
#include "frame/properties/topic/RVCharFormat.h"
#include "frame/window/RVColorPanelLink.h"
#include "frame/window/RVFontPanel.h"
#include "frame/window/RVPanelActions.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

class RVFrameControllerPanels : public MapWindowTest {
protected:
    RVFrameController* Frame() const { return view->frameController(); }

    // The selected topics' height in hundredths of a point and whether they are bold.
    std::pair<int64_t, bool> SelectedFormat() const
    {
        CKwzParameterSet format;
        if (PlvFailed(PortalManager::openAxonOnInitialize(RVCharFormat::kAxon, view->windowID(), format)) ||
            format.IsEmpty())
            return {-1, false};
        const std::pair<int64_t, bool> read{
            format.GetInt(RVCharFormat::kHeight),
            format.ItemExist(RVCharFormat::kBold) && format.GetInt(RVCharFormat::kBold) != 0};
        PortalManager::openAxonOnFinalize(RVCharFormat::kAxon, view->windowID(), format);
        return read;
    }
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

TEST_F(RVFrameControllerPanels, AClickShowsTheTopicsFontInTheVisibleFontPanel)
{
    // The engine's format follows a selection the person makes, so the topics are
    // clicked once the new ones have been laid out.
    LaidOut();
    Click(TopicCentre(alder));
    // Chosen where the panel showed a smaller plain font: the size and the weight change.
    QFont large(QStringLiteral("DejaVu Sans"));
    large.setPointSize(23);
    large.setBold(true);
    ASSERT_TRUE(Frame()->panelActions().changeFont(
        large, RVCharFormat::changedParts(large, QFont(QStringLiteral("DejaVu Sans"), 10))));
    PlvWaitUntil([&] { return SelectedFormat().first == 2300; });
    const std::pair<int64_t, bool> alderFormat = SelectedFormat();
    ASSERT_EQ(alderFormat.first, 2300);
    Click(TopicCentre(birch));
    const std::pair<int64_t, bool> birchFormat = SelectedFormat();
    ASSERT_NE(birchFormat.first, 2300);

    RVFontPanel::orderFrontFontPanel();
    RVFontPanel* panel = RVFontPanel::sharedFontPanel();
    ASSERT_NE(panel, nullptr);
    const struct {
        CPlvNeuron* topic;
        int points;
        bool bold;
    } rows[] = {
        {alder, 23, true},
        {birch, static_cast<int>(birchFormat.first / 100), birchFormat.second},
        {alder, 23, true},
    };
    for (const auto& row : rows) {
        Click(TopicCentre(row.topic));
        EXPECT_EQ(marker->_GetRange()->_GetNeuron(), row.topic);
        EXPECT_EQ(panel->chooser()->currentFont().pointSize(), row.points);
        EXPECT_EQ(panel->chooser()->currentFont().bold(), row.bold);
    }
    EXPECT_EQ(SelectedFormat(), alderFormat) << "showing a font applies nothing";

    panel->hide();
    Click(TopicCentre(birch));
    EXPECT_EQ(SelectedFormat(), birchFormat) << "showing a font applies nothing";
    EXPECT_EQ(panel->chooser()->currentFont().pointSize(), 23) << "a hidden panel is left alone";
}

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
    LaidOut();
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
        // The panel follows the window's refresh, which a loaded machine runs late; the
        // checks below say what is off if it never comes.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                return panel->heldColor() != nullptr && (!row.shown || *panel->heldColor() == *row.shown) &&
                       panel->accessoryView()->noneColorButton()->isEnabled() == row.noneButton;
            },
            kPatienceMillis));
        ASSERT_NE(panel->heldColor(), nullptr);
        if (row.shown) {
            EXPECT_EQ(*panel->heldColor(), *row.shown);
        }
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
