// The zoom control of a sheet view: its title follows every zoom change, its steps and its
// typed percentage set the zoom within the limits, and its field takes only short numbers.
#include "frame/sheet/RVZoomPopUpButton.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "app/application/RVDocumentController.h"
#include "frame/RVSheetView.h"
#include "frame/sheet/ZoomScaleNumberFormatter.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

class RVZoomPopUpButtonTest : public testing::Test {
protected:
    // The initializer of button reads view, so view has to be declared above it: members are built
    // in declaration order, whatever order this list has.
    RVZoomPopUpButtonTest() : view(nullptr), button(view.zoomPopUpButton())
    {
        view.resize(400, 300);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QAction* Item(const QString& title) const
    {
        for (QAction* item : button->menu()->actions())
            if (item->text() == title)
                return item;
        return nullptr;
    }
    // Opens the field over the button, types the text and ends the editing.
    void TypeCustom(const QString& text)
    {
        // The entry that opens the field is taken by position, so it has to stay the last in the
        // menu. A failed ASSERT here leaves only this helper, and the calling test runs on.
        button->zoomButtonSelected(button->menu()->actions().back());
        ASSERT_NE(button->customField(), nullptr);
        ASSERT_TRUE(button->customField()->isVisible());
        QTest::keyClicks(button->customField(), text);
        QTest::keyClick(button->customField(), Qt::Key_Return);
    }

    RVDocumentController controller;
    RecordingPortal portal;
    RVSheetView view;
    RVZoomPopUpButton* button;
};

TEST_F(RVZoomPopUpButtonTest, TheTitleFollowsEveryZoomChange)
{
    EXPECT_EQ(button->text(), "100%");
    view.setZoomScale(5.0);
    EXPECT_EQ(button->text(), "400%");
    // The 5.0 above is held at the upper limit of 4.0, hence 400%. Here 0.335 is 33.5 percent, and
    // the title rounds it to 34%.
    view.setZoomScale(0.335);
    EXPECT_EQ(button->text(), "34%");
}

TEST_F(RVZoomPopUpButtonTest, AStepSetsItsPercentageFromSinglePrecision)
{
    QAction* step = Item(QStringLiteral("33%"));
    ASSERT_NE(step, nullptr);
    button->zoomButtonSelected(step);
    // Compared exactly: 0.33F widened to double is about 0.33000001, so a plain 0.33 would not
    // match.
    EXPECT_EQ(view.zoomScale(), static_cast<double>(0.33F));
    EXPECT_EQ(button->text(), "33%");
}

TEST_F(RVZoomPopUpButtonTest, ATypedPercentageSetsTheZoomWithinTheLimitsAndTheFieldGoes)
{
    // The cases share one view and their order matters: 500 is cut to 4.0, then 0 and the empty
    // text must leave that 4.0 alone, and 50 shows that the field still works after them.
    const std::pair<const char*, double> cases[] = {{"500", 4.0}, {"0", 4.0}, {"", 4.0}, {"50", 0.5}};
    for (const auto& [typed, zoom] : cases) {
        SCOPED_TRACE(typed);
        TypeCustom(QString::fromLatin1(typed));
        EXPECT_DOUBLE_EQ(view.zoomScale(), zoom);
        EXPECT_FALSE(button->customField()->isVisible());
    }
}

TEST_F(RVZoomPopUpButtonTest, TheFieldTakesNothingButAShortWholeNumber)
{
    const ZoomScaleNumberFormatter formatter;
    // Invalid, unlike Intermediate, makes a line edit refuse the keystroke itself.
    const std::pair<const char*, QValidator::State> cases[] = {
        {"", QValidator::Acceptable}, {"250", QValidator::Acceptable}, {"2500", QValidator::Invalid},
        {"2x", QValidator::Invalid},  {"1.5", QValidator::Invalid},
    };
    for (const auto& [typed, state] : cases) {
        QString text = QString::fromLatin1(typed);
        int position = 0;
        EXPECT_EQ(formatter.validate(text, position), state) << typed;
    }
    // Key by key: 1 and 2 go in, a is refused, 3 makes 123, and 4 would make 1234 and is refused,
    // so Return sets 123%.
    TypeCustom(QStringLiteral("12a34"));
    EXPECT_DOUBLE_EQ(view.zoomScale(), 1.23) << "the letter and the fourth digit were refused";
}

TEST_F(RVZoomPopUpButtonTest, TheFitCommandsNeedAWindowToRunIn)
{
    button->validateMenuItems();
    const QList<QAction*> items = button->menu()->actions();
    // The view here stands alone without a frame window, so the first two entries are disabled
    // while a later one stays usable.
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_TRUE(items[3]->isEnabled());
}

}  // namespace
