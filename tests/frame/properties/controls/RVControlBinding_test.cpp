// Controls bound to command-table rows over the recording portal: a value the engine's
// read gives a row shows in its control without running the control's action or sending
// anything; an edit in the control goes through the row's edit setter and applies its set
// once; and a control set while the table reads a set sends nothing back. On a real map
// window's engine a picked value is the one the engine reads back.
#include "frame/properties/controls/RVControlBinding.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "frame/command/RVAxonTable.h"
#include "params/PlvHostIds.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

using PortalKind = RecordingPortal::Kind;

// One kind of control: made, bound, shown a value, edited as a user would.
struct BoundControl {
    // Owns the control. Members are destroyed in reverse order, so the two functions and the spy,
    // which hold raw pointers to the control, go before the widget does. Keep it first.
    std::unique_ptr<QWidget> widget;
    // Not owned here. It stays null when the bind call refuses the key path, which the test
    // asserts against before using it.
    RVControlBinding* binding = nullptr;
    // The signal that is the control's own action.
    std::unique_ptr<QSignalSpy> action;
    // Reads the control itself, not the row, in the type that the case's shownValue is compared
    // with.
    std::function<QVariant()> shown;
    // Drives the control by clicks or keys, so the change takes the same path as a person's edit.
    std::function<void()> edit;
};

// One row of the table test, with the value at three stages. For the spin box, 150 is written to
// the row, 150 must show in the control, and after typing the row must hold 80.
struct BindingCase {
    const char* name;
    // A row's key, with or without a ".property" ending. The test asks the binding which property
    // it settled on instead of parsing this text.
    const char* keyPath;
    // Converted to a bool, text, double or integer according to the bound property, so its type
    // has to suit the property that the key path leads to.
    QVariant engineValue;
    QVariant shownValue;
    QVariant editedValue;
    // Whether the row's set applies at once, sending the edit to the engine.
    bool applies;
    std::function<BoundControl(const RVAxonTable&, const char*)> make;
};

// Serves both an integer row and a select row: the state is reported as 1 or 0 in either case,
// while the row's own value is compared as an integer or a bool.
BoundControl MakeCheckBox(const RVAxonTable& table, const char* keyPath)
{
    auto* box = new QCheckBox;
    BoundControl bound;
    bound.widget = std::unique_ptr<QWidget>(box);
    bound.binding = RVControlBinding::bindCheckBox(box, table, QString::fromLatin1(keyPath));
    // The signal toggled fires on a change made by code as well as by a click, so the spy would
    // catch a binding that showed a value without holding signals back.
    bound.action = std::make_unique<QSignalSpy>(box, &QCheckBox::toggled);
    bound.shown = [box] { return QVariant(box->isChecked() ? 1 : 0); };
    bound.edit = [box] { box->click(); };
    return bound;
}

BoundControl MakePopUp(const RVAxonTable& table, const char* keyPath)
{
    auto* popUp = new QComboBox;
    // The tags 3, 7 and 9 differ from the indexes 0, 1 and 2, so a binding that confused tag with
    // index would fail. A read of 7 must show "round".
    popUp->addItem(QStringLiteral("plain"), 3);
    popUp->addItem(QStringLiteral("round"), 7);
    popUp->addItem(QStringLiteral("cloud"), 9);
    BoundControl bound;
    bound.widget = std::unique_ptr<QWidget>(popUp);
    bound.binding = RVControlBinding::bindPopUp(popUp, table, QString::fromLatin1(keyPath));
    bound.action = std::make_unique<QSignalSpy>(popUp, &QComboBox::currentIndexChanged);
    bound.shown = [popUp] { return QVariant(popUp->currentText()); };
    // Moves one item down from the one the read chose: from "round" to "cloud" (tag 9) in the case
    // by tag, and from "plain" to "round" in the case by text.
    bound.edit = [popUp] { QTest::keyClick(popUp, Qt::Key_Down); };
    return bound;
}

BoundControl MakeSpinBox(const RVAxonTable& table, const char* keyPath)
{
    auto* spin = new QSpinBox;
    // The default maximum of 99 would clamp the 150 that the case reads into the row.
    spin->setRange(0, 500);
    BoundControl bound;
    bound.widget = std::unique_ptr<QWidget>(spin);
    bound.binding = RVControlBinding::bindSpinBox(spin, table, QString::fromLatin1(keyPath));
    bound.action = std::make_unique<QSignalSpy>(spin, &QSpinBox::valueChanged);
    bound.shown = [spin] { return QVariant(spin->value()); };
    bound.edit = [spin] {
        // Selects the old number so that the typed digits replace it instead of joining it.
        spin->selectAll();
        // Typing 80 passes through 8. The case expects one apply in total, so the half-typed
        // number must not go to the engine as an edit of its own.
        QTest::keyClicks(spin, QStringLiteral("80"));
        QTest::keyClick(spin, Qt::Key_Return);
    };
    return bound;
}

BoundControl MakeDoubleSpinBox(const RVAxonTable& table, const char* keyPath)
{
    auto* spin = new QDoubleSpinBox;
    spin->setRange(0, 100);
    BoundControl bound;
    bound.widget = std::unique_ptr<QWidget>(spin);
    bound.binding = RVControlBinding::bindSpinBox(spin, table, QString::fromLatin1(keyPath));
    bound.action = std::make_unique<QSignalSpy>(spin, &QDoubleSpinBox::valueChanged);
    bound.shown = [spin] { return QVariant(spin->value()); };
    // One step up at the default step of 1.0 takes 2.5 to 3.5, which keeps the fraction and shows
    // that the value is not cut to an integer on its way to the row.
    bound.edit = [spin] { QTest::keyClick(spin, Qt::Key_Up); };
    return bound;
}

BoundControl MakeLineEdit(const RVAxonTable& table, const char* keyPath)
{
    auto* edit = new QLineEdit;
    BoundControl bound;
    bound.widget = std::unique_ptr<QWidget>(edit);
    bound.binding = RVControlBinding::bindLineEdit(edit, table, QString::fromLatin1(keyPath));
    // Unlike textEdited, textChanged also fires when code sets the text, so a binding that filled
    // the field without holding signals back would be counted.
    bound.action = std::make_unique<QSignalSpy>(edit, &QLineEdit::textChanged);
    bound.shown = [edit] { return QVariant(edit->text()); };
    bound.edit = [edit] {
        // The cursor stands at the end after the text is set by code, so the mark is appended:
        // "Plan" becomes "Plan!". Return then ends the edit.
        QTest::keyClicks(edit, QStringLiteral("!"));
        QTest::keyClick(edit, Qt::Key_Return);
    };
    return bound;
}

// A slider holds whole numbers while its row here is a decimal: 4.0 is shown as 4, and one step
// right must reach the row as 5.0.
BoundControl MakeSlider(const RVAxonTable& table, const char* keyPath)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 10);
    BoundControl bound;
    bound.widget = std::unique_ptr<QWidget>(slider);
    bound.binding = RVControlBinding::bindSlider(slider, table, QString::fromLatin1(keyPath));
    bound.action = std::make_unique<QSignalSpy>(slider, &QSlider::valueChanged);
    bound.shown = [slider] { return QVariant(slider->value()); };
    bound.edit = [slider] { QTest::keyClick(slider, Qt::Key_Right); };
    return bound;
}

// Three buttons in a row, the group owned by the row.
BoundControl MakeSegments(const RVAxonTable& table, const char* keyPath)
{
    // Parent of the group and the buttons, so deleting this one widget through BoundControl frees
    // them too.
    auto row = std::make_unique<QWidget>();
    auto* group = new QButtonGroup(row.get());
    for (int id = 0; id < 3; ++id) {
        auto* segment = new QPushButton(row.get());
        segment->setCheckable(true);
        // The ids are given explicitly because they are the values exchanged with the row. Left to
        // itself, QButtonGroup hands out negative ids.
        group->addButton(segment, id);
    }
    BoundControl bound;
    bound.widget = std::move(row);
    bound.binding = RVControlBinding::bindSegments(group, table, QString::fromLatin1(keyPath));
    // In an exclusive group a switch emits idToggled twice, once for the button that goes off and
    // once for the one that comes on. The test still expects a single apply for it.
    bound.action = std::make_unique<QSignalSpy>(group, &QButtonGroup::idToggled);
    bound.shown = [group] { return QVariant(group->checkedId()); };
    // The read leaves button 1 checked, so clicking button 2 is a real change.
    bound.edit = [group] { group->button(2)->click(); };
    return bound;
}

// Gives each test its own portal and table. The portal answers reads with a prepared set and
// records applies, so a test can count what would have gone to the engine.
class RVControlBindingTest : public testing::Test {
protected:
    RVControlBindingTest()
    {
        // Answers a read whatever the requested id, with a set holding just the shape. The field
        // is looked up through this at the time of the call, so changing engineShape changes what
        // later reads return.
        portal.initializing = [this](uint64_t, CKwzParameterSet& out) {
            out = KwzCreateParameterSet(0);
            out.SetUInt(PLVTOPIC_ITEM_CATALOG, KWZ_PARAM_ULONG, engineShape);
            return int64_t{0};
        };
    }

    // A running total since the fixture was built. A test that makes several edits has to compare
    // it with an earlier count.
    size_t Applies() const { return portal.CallsOf(PortalKind::ParamApply).size(); }
    // Reads every set once, as a refresh does, so that the rows have sets to write into.
    void ReadAllSets()
    {
        for (const auto& [key, set] : table.paramsetTable())
            table.openParametsetItem(*set);
    }

    static constexpr const char* kTopicShape = "ID_RIBBON_DEFAULT_GALLERY_TOPIC_SHAPES";
    uint32_t engineShape = 5;
    // Declared before the table, so it is built first and destroyed last.
    RecordingPortal portal;
    RVAxonTable table{[] { return uint64_t{7}; }};
};

// Runs each kind of control through a read and then an edit against one shared table. The control
// lives for one pass of the loop; the table and the portal's count carry over to the next.
TEST_F(RVControlBindingTest, AReadShowsQuietlyAndAnEditAppliesOnce)
{
    // The flag is false for the two text rows: their edit must reach the row but send nothing. The
    // others must send one apply.
    const BindingCase cases[] = {
        {"check box", "ID_RV_PRINT_BACKGROUND.intValue", qint64{1}, 1, qint64{0}, true, MakeCheckBox},
        {"check box on select", "ID_RV_PRINT_BORDER.select", true, 1, false, true, MakeCheckBox},
        {"pop-up by tag", kTopicShape, qint64{7}, QStringLiteral("round"), qint64{9}, true, MakePopUp},
        {"pop-up by text", "ID_RV_HYPERLINK_TEXT.text", QStringLiteral("plain"), QStringLiteral("plain"),
         QStringLiteral("round"), false, MakePopUp},
        {"spin box", "ID_RV_PRINT_ZOOM", qint64{150}, 150, qint64{80}, true, MakeSpinBox},
        {"decimal spin box", "ID_RIBBON_DEFAULT_GROUP_TOPIC_MARGIN_LEFT", 2.5, 2.5, 3.5, true, MakeDoubleSpinBox},
        {"line edit", "ID_RV_SUMMARY_TITLE", QStringLiteral("Plan"), QStringLiteral("Plan"), QStringLiteral("Plan!"),
         false, MakeLineEdit},
        {"slider on a decimal", "ID_RIBBON_DEFAULT_POPUP_BRANCH_WIDTH.floatValue", 4.0, 4, 5.0, true, MakeSlider},
        {"segments", "ID_RIBBON_DEFAULT_POPUP_PARA_ALIGN", qint64{1}, 1, qint64{2}, true, MakeSegments},
    };
    ReadAllSets();
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoundControl bound = c.make(table, c.keyPath);
        ASSERT_NE(bound.binding, nullptr);
        RVAxonTableItem* row = bound.binding->item();
        // Taken ahead of the read, so the difference checked at the end covers both halves:
        // showing must add nothing, and the edit adds at most one.
        const size_t before = Applies();

        // Drops signals from making and binding the control, so the count below belongs to the
        // read alone.
        bound.action->clear();
        const QByteArray property = bound.binding->property();
        // The row's setters stand in for a read. Which one to call follows from the property the
        // binding reports, since key paths without an ending don't name it.
        if (property == "select")
            row->setValueSelect(c.engineValue.toBool());
        else if (property == "text")
            row->setValueText(c.engineValue.toString());
        else if (property == "floatValue")
            row->setValueFloat(c.engineValue.toDouble());
        else
            row->setValueInt(c.engineValue.toLongLong());
        EXPECT_EQ(bound.shown(), c.shownValue) << "the control shows the read value";
        EXPECT_EQ(bound.action->count(), 0) << "showing runs no action of the control";

        bound.edit();
        EXPECT_EQ(bound.binding->value(), c.editedValue) << "the edit reaches the row";
        EXPECT_EQ(Applies() - before, c.applies ? 1u : 0u) << "an auto-applied set goes to the engine once";
    }
}

// Covers a control changed by other code in the middle of a read. The binding hears a normal
// valueChanged then, and has to tell it from an edit by the table's state.
TEST_F(RVControlBindingTest, AControlSetDuringARefreshSendsNothingBack)
{
    QSpinBox spin;
    spin.setRange(0, 500);
    ASSERT_NE(RVControlBinding::bindSpinBox(&spin, table, QString::fromLatin1(kTopicShape)), nullptr);
    RVAxonTableItem* row = table.item(QString::fromLatin1(kTopicShape));
    // A section that fills a control itself, unquietly, whenever the row changes.
    const QMetaObject::Connection filling = QObject::connect(row, &RVAxonTableItem::intValueChanged, &spin,
                                                             [&] { spin.setValue(int(row->intValue()) + 1); });

    // The portal answers with shape 5. The row changes to 5, the connected function sets the spin
    // box to 6 while the read is still running, and that 6 must not travel back.
    ASSERT_TRUE(table.openParametsetState(QStringLiteral("ID_AXON_TOPIC_NEURON_SHAPE_POPUP")));
    // Has to come before the next change. Otherwise 40 in the box would set the row to 40, the
    // function would set the box to 41, and the two would chase each other up to the box's
    // maximum.
    QObject::disconnect(filling);
    // The 6 proves that the function ran during the read, so the two checks after it are not
    // passing for want of a change.
    EXPECT_EQ(spin.value(), 6);
    EXPECT_EQ(row->intValue(), 5) << "the engine's value is kept";
    EXPECT_EQ(Applies(), 0u) << "no command echoes the read";

    // Also set by code, not by keys: outside a read the binding treats a changed value as an edit
    // whatever caused it.
    spin.setValue(40);
    EXPECT_EQ(row->intValue(), 40) << "after the read the same change is an edit";
    EXPECT_EQ(Applies(), 1u);
}

TEST_F(RVControlBindingTest, UnknownRowsAndPropertiesBindNothingAndTheBindingGoesWithItsControl)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("kept"));
    // A failed bind returns null and leaves the control as it was: its text stays and no binding
    // is left among its children.
    EXPECT_EQ(RVControlBinding::bindLineEdit(&edit, table, QStringLiteral("NO_SUCH_ROW")), nullptr);
    EXPECT_EQ(RVControlBinding::bindLineEdit(&edit, table, QStringLiteral("ID_RV_SUMMARY_TITLE.noSuchValue")), nullptr);
    EXPECT_EQ(edit.text(), QStringLiteral("kept"));
    EXPECT_TRUE(edit.findChildren<RVControlBinding*>().isEmpty());

    RVAxonTableItem* row = table.item(QString::fromLatin1(kTopicShape));
    {
        // Destroyed at the end of the inner block, while the row lives on in the table.
        QSpinBox gone;
        ASSERT_NE(RVControlBinding::bindSpinBox(&gone, table, QString::fromLatin1(kTopicShape)), nullptr);
    }
    // The row reports this change after the control has gone. A binding still connected to it
    // would reach into a deleted spin box.
    row->setValueInt(12);
    EXPECT_EQ(row->intValue(), 12) << "a row outlives its control's binding";
}

// This kind of binding runs one way, from the row's enabled state to the button. The click at the
// end checks that using the button changes neither the row nor the engine.
TEST_F(RVControlBindingTest, AnEnabledBindingFollowsTheCommandAndWritesNothing)
{
    QPushButton button;
    RVAxonTableItem* row = table.item(QStringLiteral("ID_AXON_BOUNDARY_DELETE"));
    ASSERT_NE(RVControlBinding::bindEnabled(&button, table, QStringLiteral("ID_AXON_BOUNDARY_DELETE")), nullptr);
    row->setValueEnable(false);
    EXPECT_FALSE(button.isEnabled());
    row->setValueEnable(true);
    EXPECT_TRUE(button.isEnabled());
    button.click();
    EXPECT_TRUE(row->enable());
    EXPECT_EQ(Applies(), 0u);
}

// A bound pop-up on a real map window's engine: it shows the selected topic's shape as
// the engine reads it, and a shape picked in it is the one the engine then reads.
class RVControlBindingOnTheEngineTest : public MapWindowTest {};

TEST_F(RVControlBindingOnTheEngineTest, APickedShapeIsTheShapeTheEngineReadsBack)
{
    constexpr int kRectangle = 2;
    constexpr int kEllipse = 5;
    RVAxonTable& table = view->frameController()->axonTable();
    const QString shapes = QStringLiteral("ID_AXON_TOPIC_NEURON_SHAPE_POPUP");
    QComboBox popUp;
    popUp.addItem(QStringLiteral("rectangle"), kRectangle);
    popUp.addItem(QStringLiteral("ellipse"), kEllipse);
    ASSERT_NE(RVControlBinding::bindPopUp(&popUp, table, QStringLiteral("ID_RIBBON_DEFAULT_GALLERY_TOPIC_SHAPES")),
              nullptr);
    // The shape is read from and applied to the selection, so a topic has to be selected before
    // the table is opened.
    ASSERT_TRUE(SelectOnly(alder));
    // With two shapes in turn, at least the second pick differs from the topic's current shape, so
    // the test cannot pass merely because the topic already had it.
    for (const int shape : {kEllipse, kRectangle}) {
        SCOPED_TRACE(shape);
        // Reads first, so the row has a current set for the pick to be written into.
        ASSERT_TRUE(table.openParametsetState(shapes));
        const int index = popUp.findData(shape);
        popUp.setCurrentIndex(index);
        // Qt emits activated for a person's choice but not for setCurrentIndex, so it is sent by
        // hand to complete the imitation of a pick.
        popUp.activated(index);
        // Lets the queued work of the pick finish before the row is changed below.
        PlvWaitQueuedCalls();
        // The row set aside, so that only the engine's read can bring the shape back.
        table.item(QStringLiteral("ID_RIBBON_DEFAULT_GALLERY_TOPIC_SHAPES"))
            ->setValueInt(shape == kEllipse ? kRectangle : kEllipse);
        // Confirms that the pop-up has moved off the picked shape, so the last check cannot
        // succeed on a leftover value.
        ASSERT_NE(popUp.currentData().toInt(), shape);
        ASSERT_TRUE(table.openParametsetState(shapes));
        EXPECT_EQ(popUp.currentData().toInt(), shape) << "read back from the engine";
    }
}

}  // namespace
