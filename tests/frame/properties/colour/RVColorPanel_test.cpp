// The shared colour panel carrying an RVColor: what it sends and posts on a colour given
// by the program or picked by the user, what it answers as its colour, and its name; a
// number or a name typed into its fields is sent once, when committed.
#include "frame/properties/colour/RVColorPanel.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <functional>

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

// The chooser's field that the label names ("&Red:", "&HTML:").
template <class Field>
Field* CpField(const RVColorPanel& panel, const char* label)
{
    for (const QLabel* named : panel.chooser()->findChildren<QLabel*>())
        if (named->text() == QString::fromLatin1(label))
            return qobject_cast<Field*>(named->buddy());
    return nullptr;
}

// "200" typed into Red was sent as 2, 20 and 200, three colours and three steps to undo;
// "#ffaa00" typed as a name was sent as #fff on the way. Typed, a number or a name is
// sent once Return commits it, and Escape takes it back without sending anything.
TEST_F(RVColorPanelTest, ANumberOrANameTypedIsSentOnceCommitted)
{
    auto* red = CpField<QSpinBox>(*panel, "&Red:");
    auto* name = CpField<QLineEdit>(*panel, "&HTML:");
    ASSERT_TRUE(red != nullptr && name != nullptr);
    const QColor green(Qt::darkGreen);
    const struct {
        const char* name;
        QWidget* field;
        std::function<void()> selectAll;
        const char* typed;
        QColor sent;
    } cases[] = {
        {"a number", red, [red] { red->selectAll(); }, "200", QColor(200, green.green(), green.blue())},
        {"a name", name, [name] { name->selectAll(); }, "#ffaa00", QColor(0xff, 0xaa, 0x00)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel->setRvcolor(RVColor(green, RVColor::kSolid));
        QSignalSpy sent(panel, &RVColorPanel::changeRvcolor);
        c.selectAll();
        QTest::keyClicks(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(sent.size(), 0) << "nothing is sent while it is typed";
        QTest::keyClick(c.field, Qt::Key_Return);
        EXPECT_EQ(sent.size(), 1) << "the typed colour, once";
        EXPECT_EQ(panel->rvcolor().nscolor().rgb(), c.sent.rgb());

        panel->setRvcolor(RVColor(green, RVColor::kSolid));
        sent.clear();
        c.selectAll();
        QTest::keyClicks(c.field, QStringLiteral("#1"));
        QTest::keyClick(c.field, Qt::Key_Escape);
        EXPECT_EQ(sent.size(), 0) << "Escape sends nothing";
        EXPECT_EQ(panel->chooser()->currentColor().rgb(), green.rgb()) << "and shows the colour again";
        QTest::keyClick(c.field, Qt::Key_Return);
        EXPECT_EQ(sent.size(), 0);
    }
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
