// Ties a control to a row of a map window's command table (a command, or a member of a
// parameter set) by key. Whenever the row's value changes through its notifying setters
// the control shows it, with the control's signals held back so that showing never runs
// the control's own action; an edit the user makes in the control is written through the
// row's edit setter, which applies it to the selection, and is dropped while the table
// reads a set (so a control filled during a read never echoes a command back). The
// binding belongs to its control and goes with it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QAbstractButton;
class QAbstractSlider;
class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QWidget;
class RVAxonTable;
class RVAxonTableItem;

class RVControlBinding : public QObject {
    Q_OBJECT
public:
    using Show = std::function<void(const QVariant&)>;

    // Binds any control: `show` puts a value into it. The key path is "KEY" (the default
    // property) or "KEY.property" with a property of the row ("enable", "select", "text",
    // "color", "intValue", "floatValue", "rectValue", "array"). Null, binding nothing,
    // when the table has no such row or the row no such property.
    static RVControlBinding* bind(QObject* control, const RVAxonTable& table, const QString& keyPath,
                                  const char* defaultProperty, Show show);

    // The common controls, each written on what the user finishes: a check box when
    // clicked (default "select"); a pop-up when an item is chosen, by the item's tag, its
    // data or else its index, or by its text for a text property (default "intValue"); a
    // spin box when a typed value is committed or a step taken ("intValue", "floatValue");
    // a line edit when editing ends with a changed text ("text"); a slider when released
    // or stepped ("intValue"); segmented buttons when one is clicked, by its id in the
    // group ("intValue").
    static RVControlBinding* bindCheckBox(QAbstractButton* box, const RVAxonTable& table, const QString& keyPath);
    static RVControlBinding* bindPopUp(QComboBox* popUp, const RVAxonTable& table, const QString& keyPath);
    static RVControlBinding* bindSpinBox(QSpinBox* spin, const RVAxonTable& table, const QString& keyPath);
    static RVControlBinding* bindSpinBox(QDoubleSpinBox* spin, const RVAxonTable& table, const QString& keyPath);
    static RVControlBinding* bindLineEdit(QLineEdit* edit, const RVAxonTable& table, const QString& keyPath);
    static RVControlBinding* bindSlider(QAbstractSlider* slider, const RVAxonTable& table, const QString& keyPath);
    static RVControlBinding* bindSegments(QButtonGroup* segments, const RVAxonTable& table, const QString& keyPath);
    // The control is enabled exactly while the row's command is; nothing is written.
    static RVControlBinding* bindEnabled(QWidget* control, const RVAxonTable& table, const QString& key);
    // A length: the row and its two limit rows hold engine units, the box shows them in
    // the measurement unit of the preferences, and a value the user sets goes back in
    // engine units. The limits, which the table fills as it reads their set, bound the
    // box once read (the maximum above the minimum), and the value is shown again inside
    // them, as an earlier, narrower range may have cut it.
    static RVControlBinding* bindLength(QDoubleSpinBox* spin, const RVAxonTable& table, const QString& keyPath,
                                        const QString& minimumKey, const QString& maximumKey);

    // Null once the row has gone.
    RVAxonTableItem* item() const;
    const QByteArray& property() const { return m_property; }
    QVariant value() const;
    // Writes a value the user chose through the row's edit setter, converted to the
    // property's type; dropped while the table reads a set, and for a value that does
    // not convert.
    void write(const QVariant& value) const;

public Q_SLOTS:
    // Shows the row's value in the control.
    void show() const;

private:
    RVControlBinding(QObject* control, RVAxonTableItem* item, QByteArray property, Show show);

    QPointer<RVAxonTableItem> m_item;
    QByteArray m_property;
    Show m_show;
};
