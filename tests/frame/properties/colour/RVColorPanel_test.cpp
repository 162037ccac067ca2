// The shared colour panel carrying an RVColor: what it sends and posts on a colour given
// by the program or picked by the user, what it answers as its colour, and its name.
#include "frame/properties/colour/RVColorPanel.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QSignalSpy>

#include "platform/ui/CNotificationCenter.h"

namespace {

class RVColorPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        panel = RVColorPanel::loadCustomizedColorPanel();
        ASSERT_EQ(panel, RVColorPanel::shared()) << "one panel per process";
        panel->setRvcolor(RVColor(QColor(Qt::darkGreen), RVColor::kSolid));
        observer = CNotificationCenter::Default().AddObserver(nullptr, QString::fromLatin1(RVColorPanel::kDidChange),
                                                              panel, [this](const PlvNotification&) { ++posted; });
    }
    void TearDown() override { CNotificationCenter::Default().RemoveObserver(observer); }

    RVColorPanel* panel = nullptr;
    CNotificationCenter::ObserverId observer = 0;
    int posted = 0;
};

TEST_F(RVColorPanelTest, ANoneColourIsSentAtOnceAndLeavesWhatThePanelShows)
{
    QSignalSpy sent(panel, &RVColorPanel::changeRvcolor);
    panel->setRvcolor(RVColor::noneColor());
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(panel->chooser()->currentColor(), QColor(Qt::darkGreen));
    EXPECT_TRUE(panel->rvcolor().isNone()) << "the held colour, not what the panel shows";

    panel->setRvcolor(RVColor(QColor(Qt::red), RVColor::kSolid));
    EXPECT_EQ(sent.size(), 2) << "shown, and sent through the panel's own change";
    EXPECT_EQ(panel->chooser()->currentColor(), QColor(Qt::red));
    EXPECT_EQ(posted, 2);
}

TEST_F(RVColorPanelTest, MovingOnlyTheOpacityKeepsTheHeldColour)
{
    QSignalSpy sent(panel, &RVColorPanel::changeRvcolor);
    const std::shared_ptr<RVColor> held = panel->heldColor();
    QColor faded(Qt::darkGreen);
    faded.setAlpha(51);
    panel->chooser()->setCurrentColor(faded);
    EXPECT_EQ(panel->heldColor(), held);
    EXPECT_EQ(held->transparency(), 800u);
    EXPECT_EQ(sent.size(), 1) << "the user's change goes to the window";

    panel->chooser()->setCurrentColor(QColor(Qt::blue));
    EXPECT_NE(panel->heldColor(), held) << "another hue is a new colour";
    EXPECT_EQ(panel->rvcolor().colortype(), RVColor::kSolid);
    EXPECT_EQ(panel->rvcolor().rawcolor() & 0xFFFFFF, 0x0000FFu);
}

TEST_F(RVColorPanelTest, AutomaticIsAnsweredOverWhatThePanelShows)
{
    panel->setRvcolor(RVColor::autoColor());
    EXPECT_EQ(panel->chooser()->currentColor(), QColor(Qt::darkGreen));
    EXPECT_TRUE(panel->rvcolor().isAuto());
}

// A panel that holds nothing yet answers the colour it shows, so no null colour reaches
// the window or the wells.
TEST(RVColorPanelStartTest, WithNothingHeldThePanelAnswersItsOwnColour)
{
    delete RVColorPanel::shared();
    RVColorPanel* fresh = RVColorPanel::loadCustomizedColorPanel();
    ASSERT_EQ(fresh->heldColor(), nullptr);
    const RVColor answered = fresh->rvcolor();
    EXPECT_EQ(answered.colortype(), RVColor::kSolid);
    EXPECT_EQ(answered.rawcolor(), RVColor::rawColorFromColor(fresh->chooser()->currentColor()));
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Colors")) << "named for what it is, not the program";
}

}  // namespace
