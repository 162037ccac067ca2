/*
 * Keeps widgets and command-table rows in step through one generic bind and a thin function for
 * each kind of control. A row's notify signal leads to show(), which reads value() and hands it to
 * the stored closure; a user's action leads to write(), which converts the value and gives it to
 * the row. The writing side is connected only after bind has returned, so the control is already
 * filled by then. Where a control's change signal also follows from setting it in code, the
 * blocker in Quietly breaks the circle.
 */
#include "frame/properties/controls/RVControlBinding.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/core/RVEngineState.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableItem.h"
#include "frame/properties/controls/RVUnitValueTransformer.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

QMetaProperty RowProperty(const QObject& row, const QByteArray& name)
{
    // An unknown name has index -1, for which Qt returns an invalid property, so callers test
    // isValid() rather than the index.
    const QMetaObject* meta = row.metaObject();
    return meta->property(meta->indexOfProperty(name.constData()));
}

// Shows a value with the control's signals held back, so that its action does not run.
template <typename Control, typename Put>
RVControlBinding::Show Quietly(Control* control, Put put)
{
    return [control, put](const QVariant& value) {
        // Spin boxes and sliders emit valueChanged for setValue too; without the blocker a value
        // merely shown would go back to the row, rounded or clamped by the control.
        const QSignalBlocker quiet(control);
        put(value);
    };
}

// A pop-up item's tag: its data, or its index when it carries none.
qint64 TagAt(const QComboBox& popUp, int index)
{
    const QVariant data = popUp.itemData(index);
    return data.isValid() ? data.toLongLong() : index;
}

// The first item wins when tags repeat; -1 for an unknown tag leaves the pop-up with nothing
// chosen.
int IndexOfTag(const QComboBox& popUp, qint64 tag)
{
    for (int index = 0; index < popUp.count(); ++index)
        if (TagAt(popUp, index) == tag)
            return index;
    return -1;
}

// A pop-up bound to a text chooses its item by text, otherwise by tag.
bool IsText(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QString>();
}

void ShowInPopUp(QComboBox* popUp, const QVariant& value)
{
    popUp->setCurrentIndex(IsText(value) ? popUp->findText(value.toString()) : IndexOfTag(*popUp, value.toLongLong()));
}

// Checks the segment whose id is the value; none is checked for a value without one.
void ShowInSegments(QButtonGroup* segments, const QVariant& value)
{
    if (QAbstractButton* segment = segments->button(value.toInt())) {
        segment->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = segments->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that one call and then put back as it was.
        const bool exclusive = segments->exclusive();
        segments->setExclusive(false);
        checked->setChecked(false);
        segments->setExclusive(exclusive);
    }
}

// A length in engine units as the box shows it.
double Shown(const QVariant& engineUnits)
{
    // A value that does not convert shows as 0.
    return RVUnitValueTransformer().transformedValue(engineUnits).value_or(0);
}

}  // namespace

RVControlBinding::RVControlBinding(QObject* control, RVAxonTableItem* item, QByteArray property, Show show)
    : QObject(control), m_item(item), m_property(std::move(property)), m_show(std::move(show))
{
}

RVControlBinding* RVControlBinding::bind(QObject* control, const RVAxonTable& table, const QString& keyPath,
                                         const char* defaultProperty, Show show)
{
    // Only the first dot splits: "KEY.text" gives the row "KEY" and the property "text".
    const qsizetype dot = keyPath.indexOf(u'.');
    RVAxonTableItem* item = table.item(dot < 0 ? keyPath : keyPath.left(dot));
    const QByteArray property = dot < 0 ? QByteArray(defaultProperty) : keyPath.mid(dot + 1).toLatin1();
    if (item == nullptr)
        return nullptr;
    const QMetaProperty rowProperty = RowProperty(*item, property);
    // A property without a notify signal is refused too, since the control could not follow it.
    if (!rowProperty.isValid() || !rowProperty.hasNotifySignal())
        return nullptr;
    auto* binding = new RVControlBinding(control, item, property, std::move(show));
    const QMetaObject* meta = binding->metaObject();
    // The signal is known only at run time, as a QMetaMethod, so the slot is looked up the same
    // way. show() must therefore stay a declared slot; having no parameters, it fits a notify
    // signal with or without arguments.
    connect(item, rowProperty.notifySignal(), binding, meta->method(meta->indexOfSlot("show()")));
    binding->show();
    return binding;
}

RVControlBinding* RVControlBinding::bindCheckBox(QAbstractButton* box, const RVAxonTable& table, const QString& keyPath)
{
    RVControlBinding* binding = bind(box, table, keyPath, "select",
                                     Quietly(box, [box](const QVariant& value) { box->setChecked(value.toBool()); }));
    // setChecked does not emit clicked, so showing a value cannot reach this connection.
    if (binding != nullptr)
        connect(box, &QAbstractButton::clicked, binding, [binding](bool checked) { binding->write(checked); });
    return binding;
}

RVControlBinding* RVControlBinding::bindPopUp(QComboBox* popUp, const RVAxonTable& table, const QString& keyPath)
{
    RVControlBinding* binding = bind(popUp, table, keyPath, "intValue",
                                     Quietly(popUp, [popUp](const QVariant& value) { ShowInPopUp(popUp, value); }));
    if (binding != nullptr)
        connect(popUp, &QComboBox::activated, binding, [binding, popUp](int index) {
            // The type the row holds at the moment of choosing decides between text and tag,
            // matching the test ShowInPopUp makes.
            binding->write(IsText(binding->value()) ? QVariant(popUp->itemText(index))
                                                    : QVariant(TagAt(*popUp, index)));
        });
    return binding;
}

RVControlBinding* RVControlBinding::bindSpinBox(QSpinBox* spin, const RVAxonTable& table, const QString& keyPath)
{
    RVControlBinding* binding = bind(spin, table, keyPath, "intValue",
                                     Quietly(spin, [spin](const QVariant& value) { spin->setValue(value.toInt()); }));
    if (binding == nullptr)
        return nullptr;
    // With tracking on, typing 120 would write 1, 12 and 120 to the selection in turn.
    spin->setKeyboardTracking(false);
    connect(spin, &QSpinBox::valueChanged, binding, [binding](int value) { binding->write(value); });
    return binding;
}

RVControlBinding* RVControlBinding::bindSpinBox(QDoubleSpinBox* spin, const RVAxonTable& table, const QString& keyPath)
{
    RVControlBinding* binding =
        bind(spin, table, keyPath, "floatValue",
             Quietly(spin, [spin](const QVariant& value) { spin->setValue(value.toDouble()); }));
    if (binding == nullptr)
        return nullptr;
    spin->setKeyboardTracking(false);
    connect(spin, &QDoubleSpinBox::valueChanged, binding, [binding](double value) { binding->write(value); });
    return binding;
}

RVControlBinding* RVControlBinding::bindLength(QDoubleSpinBox* spin, const RVAxonTable& table, const QString& keyPath,
                                               const QString& minimumKey, const QString& maximumKey)
{
    RVControlBinding* binding = bind(spin, table, keyPath, "floatValue",
                                     Quietly(spin, [spin](const QVariant& value) { spin->setValue(Shown(value)); }));
    if (binding == nullptr)
        return nullptr;
    spin->setKeyboardTracking(false);
    connect(spin, &QDoubleSpinBox::valueChanged, binding, [binding](double value) {
        // A number without an engine value is dropped and the row keeps what it had.
        if (const std::optional<double> stored = RVUnitValueTransformer().reverseTransformedValue(value))
            binding->write(*stored);
    });
    const QPointer<RVAxonTableItem> minimum = table.item(minimumKey);
    const QPointer<RVAxonTableItem> maximum = table.item(maximumKey);
    // The limit connections below have the spin box as context, not the binding, so the closure
    // must check that the binding still exists.
    const QPointer<RVControlBinding> shown(binding);
    const auto follow = [spin, minimum, maximum, shown] {
        // Limits arrive one at a time. Going from 0..10 to 20..50, a minimum of 20 against the old
        // maximum of 10 changes nothing; the maximum of 50 then sets the whole range.
        if (minimum != nullptr && maximum != nullptr && maximum->floatValue() > minimum->floatValue()) {
            // setRange clamps the current value and would report that as an edit.
            const QSignalBlocker quiet(spin);
            spin->setRange(Shown(minimum->floatValue()), Shown(maximum->floatValue()));
        }
        // Shown after the range is set, because setValue clamps to the range in force: 150 in a
        // box that ends at 99.99 shows 99.99, and shows 150 once the maximum is 500.
        if (shown != nullptr)
            shown->show();
    };
    // The length shows in the preferences' unit: a preference written shows it anew, in
    // the unit it may have changed to, without waiting for another value.
    CNotificationCenter::Default().AddObserver(binding, QString::fromLatin1(RVEngineState::kUpdateNotification),
                                               nullptr, [follow](const PlvNotification&) { follow(); });
    // Without both limit rows the box keeps its own range, yet still follows the preferences
    // through the observer added above.
    if (minimum == nullptr || maximum == nullptr)
        return binding;
    for (RVAxonTableItem* limit : {minimum.data(), maximum.data()})
        connect(limit, &RVAxonTableItem::floatValueChanged, spin, follow);
    // The limits may have been read before this call, in which case no change signal would bring
    // them.
    follow();
    return binding;
}

RVControlBinding* RVControlBinding::bindLineEdit(QLineEdit* edit, const RVAxonTable& table, const QString& keyPath)
{
    RVControlBinding* binding = bind(edit, table, keyPath, "text",
                                     Quietly(edit, [edit](const QVariant& value) { edit->setText(value.toString()); }));
    if (binding == nullptr)
        return nullptr;
    connect(edit, &QLineEdit::editingFinished, binding, [binding, edit] {
        // editingFinished also comes when focus leaves an untouched field; the comparison keeps
        // that from applying the same text to the selection again.
        if (edit->text() != binding->value().toString())
            binding->write(edit->text());
    });
    return binding;
}

RVControlBinding* RVControlBinding::bindSlider(QAbstractSlider* slider, const RVAxonTable& table,
                                               const QString& keyPath)
{
    RVControlBinding* binding =
        bind(slider, table, keyPath, "intValue",
             Quietly(slider, [slider](const QVariant& value) { slider->setValue(qRound(value.toDouble())); }));
    // The closure above rounds through double, so a slider bound to a fractional property shows
    // 2.6 as 3 instead of cutting it to 2.
    if (binding == nullptr)
        return nullptr;
    // Without tracking, a drag gives one valueChanged on release rather than one command for each
    // position passed.
    slider->setTracking(false);
    connect(slider, &QAbstractSlider::valueChanged, binding, [binding](int value) { binding->write(value); });
    return binding;
}

RVControlBinding* RVControlBinding::bindSegments(QButtonGroup* segments, const RVAxonTable& table,
                                                 const QString& keyPath)
{
    RVControlBinding* binding =
        bind(segments, table, keyPath, "intValue",
             Quietly(segments, [segments](const QVariant& value) { ShowInSegments(segments, value); }));
    // Checking a button in code does not emit idClicked, so ShowInSegments cannot cause a write
    // even though the blocker covers the group and not its buttons.
    if (binding != nullptr)
        connect(segments, &QButtonGroup::idClicked, binding, [binding](int id) { binding->write(id); });
    return binding;
}

RVControlBinding* RVControlBinding::bindEnabled(QWidget* control, const RVAxonTable& table, const QString& key)
{
    // The key must be bare: bind splits at the first dot, so "KEY.text" would ask for a property
    // "text.enable" and bind nothing. Signals need no blocking, as this binding has no writing
    // side.
    return bind(control, table, key + QStringLiteral(".enable"), "enable",
                [control](const QVariant& value) { control->setEnabled(value.toBool()); });
}

RVAxonTableItem* RVControlBinding::item() const
{
    return m_item;
}

QVariant RVControlBinding::value() const
{
    // Once the row has gone this is an invalid QVariant, which IsText treats as not being text.
    return m_item != nullptr ? m_item->property(m_property.constData()) : QVariant();
}

void RVControlBinding::write(const QVariant& value) const
{
    if (m_item == nullptr)
        return;
    QVariant typed = value;
    // The text "12" becomes 12 for an integer property; "abc" fails to convert and leaves the row
    // untouched.
    if (!typed.convert(RowProperty(*m_item, m_property).metaType()))
        return;
    m_item->setValueForKeyPath(typed, QString::fromLatin1(m_property));
}

void RVControlBinding::show() const
{
    // With the row gone the control simply keeps what it last showed.
    if (m_item != nullptr)
        m_show(value());
}
