// The toolbar row of a section container and the container's stacking: one single
// choice, pinned buttons beside it, parts stacked in row order with one-point
// separators, and the states kept between runs.
#include "frame/properties/toolbar/RVPropertyToolbarView.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QMouseEvent>
#include <QTest>
#include <random>

#include "frame/properties/panel/RVElementContainerProperty.h"
#include "frame/properties/toolbar/RVPropertyToolbarButton.h"
#include "frame/properties/toolbar/RVPropertyToolbarItemDelegate.h"
#include "frame/properties/topic/RVTopicStyleProperty.h"
#include "tests/app/support/AppWorld.h"

namespace {

// Clicks the buttons of a toolbar row and checks that their states, the saved arrays and the
// container's stacked height agree. A button's state is 0 for off, 1 for the single choice and -1
// for pinned. A changed row calls its delegate, here Restacker, which makes the container stack
// its parts again. TitledPart supplies parts of known height, so the expected geometry can be
// worked out by hand. The saved arrays outlive a row, so the fixture empties them before and after
// each test.
class TitledPart final : public RVPropertyItem {
public:
    TitledPart(QString title, int height) : m_title(std::move(title)) { resize(200, height); }
    QString propertyTitle() const override { return m_title; }

private:
    QString m_title;
};

// Stands where the area controller stands: a changed row restacks its container.
class Restacker final : public RVPropertyToolbarItemDelegate {
public:
    // Keeps only a reference, so the container must be alive whenever the row reports a change.
    explicit Restacker(RVPropertyContainer& container) : m_container(container) {}
    void updateFromToolbarKey(const QString&) override
    {
        // The count lets a test prove that a click which changes nothing does not reach the
        // container either.
        ++changes;
        m_container.updateForToolbarItems();
    }
    int changes = 0;

private:
    RVPropertyContainer& m_container;
};

void Click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Press, release, a second press that the platform reports as a double click, release.
void DoubleClick(QWidget* button)
{
    const QPoint centre = button->rect().center();
    // This first click counts as an ordinary one: on a button that is off it moves the choice
    // there before the double click pins it.
    QTest::mouseClick(button, Qt::LeftButton, {}, centre);
    QTest::mousePress(button, Qt::LeftButton, {}, centre);
    QMouseEvent doubled(QEvent::MouseButtonDblClick, centre, button->mapToGlobal(centre), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &doubled);
    QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
}

class RVPropertyToolbarTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        config = Config::getConfig();
        ASSERT_NE(config, nullptr);
        Forget();
    }
    void TearDown() override { Forget(); }
    // Stores empty lists under both keys, which a row treats as a first run, so no test starts
    // from another's clicks.
    void Forget()
    {
        config->setValue(QStringList(), QString::fromLatin1(RVPropertyToolbarView::kStyleKey));
        config->setValue(QStringList(), QString::fromLatin1(RVPropertyToolbarView::kElementKey));
    }

    // A topic style container of parts 40, 50, 60 and 70 high with its row, read back.
    struct TopicRow {
        // The members are initialised in declaration order, so container must stay declared before
        // restacker, which is built from it.
        explicit TopicRow() : container(new RVTopicStyleProperty), restacker(*container), row(QRect(0, 0, 130, 35))
        {
            const char* titles[] = {"Shape", "Branch", "Text", "Picture"};
            for (size_t i = 0; i < 4; ++i)
                container->setPart(i, new TitledPart(QString::fromLatin1(titles[i]), 40 + 10 * static_cast<int>(i)));
            // The height starts at 0 and is left to the stacking; the width of 230 is handed on to
            // the parts, replacing their own 200.
            container->resize(230, 0);
            container->initilizeWithMainFrame(nullptr);
            // The delegate is set before the items, so a state change made while the row takes
            // them in can already reach the container.
            row.setContainer(&restacker);
            row.setPropertyItem(container->propertyToolbarItems(), QStringLiteral("topic"));
            // Runs the events still pending, so that tests start from a settled row.
            QCoreApplication::processEvents();
        }
        // The container goes before the row and the restacker, which are destroyed after this
        // body, so neither may touch it while being destroyed.
        ~TopicRow() { delete container; }
        RVPropertyToolbarButton* button(size_t i) const { return row.buttons().at(i); }
        std::vector<int64_t> states() const
        {
            std::vector<int64_t> states;
            for (const RVPropertyToolbarButton* button : row.buttons())
                states.push_back(button->selectionState());
            return states;
        }

        RVTopicStyleProperty* container;
        Restacker restacker;
        RVPropertyToolbarView row;
    };

    QStringList Saved(const char* key) const { return config->getValue(QString::fromLatin1(key)).toStringList(); }

    AppWorld world;
    Config* config = nullptr;
};

TEST_F(RVPropertyToolbarTest, ClicksMoveTheSingleChoiceAndDoubleClicksPin)
{
    TopicRow topic;
    EXPECT_EQ(topic.states(), (std::vector<int64_t>{1, 0, 0, 0})) << "a first run turns the first button on";
    EXPECT_EQ(topic.container->height(), 40 + 1) << "one part and the point of its removed separator";

    Click(topic.button(2));
    EXPECT_EQ(topic.states(), (std::vector<int64_t>{0, 0, 1, 0}));
    // Noted before a click on the button that is already the choice, so the click's effect on the
    // container can be told apart from earlier ones.
    const int changes = topic.restacker.changes;
    Click(topic.button(2));
    EXPECT_EQ(topic.states(), (std::vector<int64_t>{0, 0, 1, 0})) << "the choice cannot be clicked off";
    EXPECT_EQ(topic.restacker.changes, changes) << "and nothing is restacked or saved";

    // From {0, 0, 1, 0} the first click gives {1, 0, 0, 0} and the double click turns that 1 into
    // -1; button 2 is therefore off and has to be clicked again below.
    DoubleClick(topic.button(0));
    EXPECT_EQ(topic.states(), (std::vector<int64_t>{-1, 0, 0, 0})) << "its first click took the choice";
    Click(topic.button(2));
    EXPECT_EQ(topic.states(), (std::vector<int64_t>{-1, 0, 1, 0})) << "a pinned button stays beside the choice";
    EXPECT_EQ(topic.container->topicStyleShape()->geometry(), QRect(0, 0, 230, 40));
    // Text starts at 41, below the 40 of Shape and one point of separator, and takes the
    // container's width.
    EXPECT_EQ(topic.container->topicStyleText()->geometry(), QRect(0, 41, 230, 60)) << "row order, not click order";
    EXPECT_TRUE(topic.container->topicStyleBranch()->isHidden());
    EXPECT_EQ(topic.container->height(), 40 + 1 + 60 + 1);
    // Each shown part adds a point to the height, 102 in all here, but a line is kept only between
    // two parts, so two parts have one.
    EXPECT_EQ(topic.container->findChildren<QFrame*>().size(), 1) << "the line below the last part goes";
    EXPECT_TRUE(topic.container->propertyTitle().endsWith(QStringLiteral("Shape,Text")));
    EXPECT_EQ(Saved(RVPropertyToolbarView::kStyleKey), (QStringList{"-1", "0", "1", "0"}));

    DoubleClick(topic.button(0));
    EXPECT_EQ(topic.states(), (std::vector<int64_t>{1, 0, 0, 0})) << "a double click makes a pinned one the choice";
}

TEST_F(RVPropertyToolbarTest, StatesSurviveARestartAndEachRowSizeKeepsItsOwn)
{
    {
        // The inner scope destroys the first row and its container, so only the saved array can
        // carry {0, -1, 0, 1} over to the next one.
        TopicRow first;
        DoubleClick(first.button(1));
        Click(first.button(3));
    }
    // Written under the other key and with two values, so a row reading the wrong array would show
    // it.
    config->setValue(QStringList{"0", "-1"}, QString::fromLatin1(RVPropertyToolbarView::kElementKey));
    TopicRow again;
    EXPECT_EQ(again.states(), (std::vector<int64_t>{0, -1, 0, 1}));

    RVElementContainerProperty element;
    element.initilizeWithMainFrame(nullptr);
    RVPropertyToolbarView row(QRect(0, 0, 70, 35));
    row.setPropertyItem(element.propertyToolbarItems(), QStringLiteral("element"));
    QCoreApplication::processEvents();
    EXPECT_EQ(row.buttons().at(1)->selectionState(), -1) << "the element row reads its own array";
    // The first button is turned on only when nothing is shown; the pin on button 1 already shows
    // a part.
    EXPECT_EQ(row.buttons().at(0)->selectionState(), 0) << "a pinned button counts as shown";
    EXPECT_EQ(Saved(RVPropertyToolbarView::kStyleKey), (QStringList{"0", "-1", "0", "1"}));

    // Both ones lie past the fourth value. The four that are read are all 0, so nothing would be
    // shown and the first button is turned on as in a first run.
    config->setValue(QStringList{"0", "0", "0", "0", "1", "1"}, QString::fromLatin1(RVPropertyToolbarView::kStyleKey));
    TopicRow longer;
    EXPECT_EQ(longer.states(), (std::vector<int64_t>{1, 0, 0, 0})) << "extra saved values are ignored";
}

// Random single and double clicks on a row of four and a row of two: after each, at most
// one button is on, the saved array is the states, a read-back row shows something, and
// the container is as high as its stacked parts with a point each.
TEST_F(RVPropertyToolbarTest, RandomClicksKeepTheRowsInvariants)
{
    // The fixed seed gives the same clicks on every run, so a failing step can be repeated.
    std::mt19937 random(96);
    TopicRow topic;
    auto* element = new RVElementContainerProperty;
    element->setPart(0, new TitledPart(QStringLiteral("Task"), 80));
    element->setPart(1, new TitledPart(QStringLiteral("Markers"), 30));
    element->initilizeWithMainFrame(nullptr);
    Restacker elementRestacker(*element);
    RVPropertyToolbarView elementRow(QRect(0, 0, 70, 35));
    elementRow.setContainer(&elementRestacker);
    elementRow.setPropertyItem(element->propertyToolbarItems(), QStringLiteral("element"));
    QCoreApplication::processEvents();

    // Bundles a row with its container and the key it saves under, so the same checks serve both
    // rows.
    struct Under {
        RVPropertyToolbarView& row;
        RVPropertyContainer& container;
        const char* key;
    };
    const Under rows[] = {{topic.row, *topic.container, RVPropertyToolbarView::kStyleKey},
                          {elementRow, *element, RVPropertyToolbarView::kElementKey}};
    for (int step = 0; step < 200; ++step) {
        const Under& under = rows[random() % 2];
        RVPropertyToolbarButton* button = under.row.buttons().at(random() % under.row.buttons().size());
        // About one action in three is a double click, enough to mix pinned buttons with plain
        // choices.
        if (random() % 3 == 0)
            DoubleClick(button);
        else
            Click(button);
        SCOPED_TRACE(step);
        QStringList states;
        int on = 0;
        int stackedHeight = 0;
        for (size_t i = 0; i < under.row.buttons().size(); ++i) {
            const int64_t state = under.row.buttons()[i]->selectionState();
            states.append(QString::number(state));
            // Only 1 counts as the choice; any number of buttons may be pinned at -1.
            on += state == 1 ? 1 : 0;
            // Pinned and chosen parts are both stacked, each with one point for its separator:
            // parts of 40 and 60 give 41 + 61 = 102.
            stackedHeight += state != 0 ? under.container.part(i)->height() + 1 : 0;
        }
        EXPECT_LE(on, 1);
        EXPECT_EQ(Saved(under.key), states);
        EXPECT_EQ(under.container.height(), stackedHeight);
        // Copies of the items with their state set to 0, so the row built from them can learn the
        // states only from the saved array and leaves the real items alone.
        RVPropertyItem::ToolbarItems fresh;
        for (const auto& item : under.container.toolbarItems())
            fresh.push_back(std::make_shared<RVPropertyToolbarItem>(
                RVPropertyToolbarItem{item->image, item->tooltip, item->axonid, 0}));
        RVPropertyToolbarView readBack(QRect(0, 0, 130, 35));
        readBack.setPropertyItem(fresh, QStringLiteral("copy"));
        // Loads at once instead of waiting for pending events, so the loop needs no event
        // processing here.
        readBack.loadCurrentState();
        bool shown = false;
        for (const RVPropertyToolbarButton* copy : readBack.buttons())
            shown = shown || copy->selectionState() != 0;
        EXPECT_TRUE(shown);
        readBack.saveCurrentState();
        // Had the saved states shown nothing, loading would have turned the first button on and
        // this save would differ.
        EXPECT_EQ(Saved(under.key), states) << "reading back saves what it read";
    }
    delete element;
}

TEST_F(RVPropertyToolbarTest, RestackingOneContainerLeavesAnothersLines)
{
    TopicRow one;
    TopicRow other;
    // Each container ends with one pinned and one chosen part, hence one line each. Restacking
    // renews a container's own lines and must find only those.
    DoubleClick(one.button(1));
    Click(one.button(3));
    DoubleClick(other.button(2));
    Click(other.button(0));
    one.container->updateForToolbarItems();
    EXPECT_EQ(other.container->findChildren<QFrame*>().size(), 1);
    other.container->updateForToolbarItems();
    EXPECT_EQ(one.container->findChildren<QFrame*>().size(), 1);
}

// The bezel: light grey behind a button that is on or pinned, nothing behind one that is off.
TEST_F(RVPropertyToolbarTest, OnlyShownButtonsDrawABezel)
{
    TopicRow topic;
    DoubleClick(topic.button(1));
    // Grabbing draws the button without a window on screen; the pixel at (3, 3) lies just inside
    // its corner, where the bezel shows.
    const auto corner = [](QWidget* button) { return button->grab().toImage().pixelColor(3, 3); };
    // Compares the red channel alone, with a tolerance of 0.03, so 0.85 accepts values between
    // 0.82 and 0.88.
    const auto near = [](const QColor& colour, double grey) { return std::abs(colour.redF() - grey) < 0.03; };
    EXPECT_TRUE(near(corner(topic.button(1)), 0.85)) << "pinned";
    Click(topic.button(2));
    EXPECT_TRUE(near(corner(topic.button(2)), 0.85)) << "on";
    // Button 3 was never clicked. Its corner passes when it is not fully opaque or not the bezel's
    // grey, as the background of a grabbed button may be transparent.
    const QColor off = corner(topic.button(3));
    EXPECT_FALSE(off.alpha() == 255 && near(off, 0.85)) << "off";
}

}  // namespace
