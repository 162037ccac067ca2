// The side panel's wheel: it scrolls the part under the pointer and turns a value only in
// the field the person chose.
#include "frame/properties/panel/RVPanelWheel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <memory>

namespace {

// A scrolled part, taller than its view, with a field of each kind the wheel steps.
class RVPanelWheelTest : public testing::Test {
protected:
    RVPanelWheelTest()
    {
        // Small on purpose: with the 600 pixels of spacing added below, the part has room to
        // scroll for several notches.
        area->resize(200, 120);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        spin = new QSpinBox;
        // Away from the minimum of 0, so a step down would be visible.
        spin->setValue(5);
        combo = new QComboBox;
        combo->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
        date = new QDateEdit(QDate(2026, 12, 26));
        for (QWidget* field : std::initializer_list<QWidget*>{spin, combo, date})
            layout->addWidget(field);
        layout->addSpacing(600);
        // The area takes ownership of the content, and with it the fields that the raw pointers
        // refer to.
        area->setWidget(content);
        // Made after the three fields, so it has to take charge of those already there. The last
        // test covers one added afterwards.
        new RVPanelWheel(*area);
        area->show();
    }
    // One notch of the wheel away from the person, over the field.
    static void Wheel(QWidget* field)
    {
        const QPointF at(field->width() / 2.0, field->height() / 2.0);
        // One notch is 120 units. The negative sign steps a value down and moves the scroll bar's
        // value up.
        QWheelEvent notch(at, field->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Delivered at once rather than queued, so the effects can be checked as soon as this
        // returns.
        QCoreApplication::sendEvent(field, &notch);
    }
    int Scrolled() const { return area->verticalScrollBar()->value(); }

    std::unique_ptr<QScrollArea> area = std::make_unique<QScrollArea>();
    QSpinBox* spin = nullptr;
    QComboBox* combo = nullptr;
    QDateEdit* date = nullptr;
};

// The two checks belong together: a field that merely swallowed the wheel would keep its value but
// leave the part still.
TEST_F(RVPanelWheelTest, AFieldNotChosenLetsThePartScrollAndKeepsItsValue)
{
    const struct {
        const char* name;
        QWidget* control;
        std::function<QString()> value;
    } fields[] = {
        {"a spin box", spin, [this] { return QString::number(spin->value()); }},
        {"a pop-up", combo, [this] { return combo->currentText(); }},
        {"a date", date, [this] { return date->date().toString(Qt::ISODate); }},
    };
    for (const auto& field : fields) {
        QWidget* control = field.control;
        // Spin boxes start with a policy that lets the wheel give focus. Left so, a notch could
        // choose the field by itself and then turn its value.
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus) << field.name << ": the wheel alone gives no focus";
        const QString before = field.value();
        // Read afresh for each field, since the notches add up over the loop.
        const int scrolled = Scrolled();
        Wheel(control);
        EXPECT_EQ(field.value(), before) << field.name;
        EXPECT_GT(Scrolled(), scrolled) << field.name << ": the part scrolls";
    }
}

TEST_F(RVPanelWheelTest, TheChosenFieldTurnsItsValueByTheWheel)
{
    // A widget has focus only within the active window, so the window is made active first and the
    // focus is waited for.
    QApplication::setActiveWindow(area.get());
    spin->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return spin->hasFocus(); }));
    const int scrolled = Scrolled();
    Wheel(spin);
    // One notch down takes 5 to 4. The scroll position must stay, so the same notch may not do
    // both.
    EXPECT_EQ(spin->value(), 4);
    EXPECT_EQ(Scrolled(), scrolled);
}

// A field made after the panel is watched too.
TEST_F(RVPanelWheelTest, AFieldAddedLaterIsKeptFromTheWheelToo)
{
    auto* later = new QSpinBox;
    later->setValue(7);
    // Puts the field into the content after the panel's watcher was made. No call tells the
    // watcher about it, so it has to notice the new child itself.
    area->widget()->layout()->addWidget(later);
    // A child added to a parent already on screen stays hidden until it is shown.
    later->show();
    EXPECT_EQ(later->focusPolicy(), Qt::StrongFocus);
    Wheel(later);
    EXPECT_EQ(later->value(), 7);
}

}  // namespace
