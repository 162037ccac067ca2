// One row of a window's command table: a command, with the enable and select state the
// engine last reported for it, or one member of a command's parameter set, with the value
// that controls observe and edit by key ("enable", "select", "text", "color", "intValue",
// "floatValue", "rectValue", "array").
#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <cstdint>

#include "frame/properties/colour/RVColor.h"

class RVAxonTable;
class RVParamsetTableItem;

class RVAxonTableItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enable READ enable WRITE setEnable NOTIFY enableChanged)
    Q_PROPERTY(bool select READ select WRITE setSelect NOTIFY selectChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(RVColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qint64 intValue READ intValue WRITE setIntValue NOTIFY intValueChanged)
    Q_PROPERTY(double floatValue READ floatValue WRITE setFloatValue NOTIFY floatValueChanged)
    Q_PROPERTY(QRectF rectValue READ rectValue WRITE setRectValue NOTIFY rectValueChanged)
    Q_PROPERTY(QVariantList array READ array WRITE setArray NOTIFY arrayChanged)
public:
    // The parts of the observer state: the command state asked of the engine, and the
    // value kind of a parameter-set member.
    static constexpr int64_t kStateMask = 0xFFFF;
    static constexpr int64_t kKindMask = 0x0FFF0000;

    RVAxonTableItem(int64_t axonID, int64_t observerState, RVAxonTable* table, int64_t paramsetID);

    int64_t axonID() const { return m_axonID; }
    int64_t observerState() const { return m_observerState; }
    int64_t kind() const { return m_observerState & kKindMask; }
    int64_t paramsetID() const { return m_paramsetID; }
    RVParamsetTableItem* paramset() const { return m_paramset; }
    RVParamsetTableItem* applyParamset() const { return m_applyParamset; }
    void setParamset_(RVParamsetTableItem* set) { m_paramset = set; }
    void setApplyParamset_(RVParamsetTableItem* set) { m_applyParamset = set; }

    bool enable() const { return m_enable; }
    bool select() const { return m_select; }
    const QString& text() const { return m_text; }
    const RVColor& color() const { return m_color; }
    qint64 intValue() const { return m_intValue; }
    double floatValue() const { return m_floatValue; }
    const QRectF& rectValue() const { return m_rectValue; }
    const QVariantList& array() const { return m_array; }

    // The edit setters, through which controls and the window's handlers change a value:
    // each stores the value and writes it into the row's parameter set, which an
    // auto-apply set then applies. A none colour ("No Color") is a value like any other
    // and is written as no fill or no line; a missing value never reaches a setter.
    void setEnable(bool value);
    void setSelect(bool value);
    void setText(const QString& value);
    void setColor(const RVColor& value);
    void setIntValue(qint64 value);
    void setFloatValue(double value);
    void setRectValue(const QRectF& value);
    void setArray(const QVariantList& value);

    // The display setters, through which a read of the engine's set shows its values.
    void setValueEnable(bool value);
    void setValueSelect(bool value);
    void setValueText(const QString& value);
    void setValueColor(const RVColor& value);
    void setValueInt(qint64 value);
    void setValueFloat(double value);
    void setValueRect(const QRectF& value);
    void setValueArray(const QVariantList& value);

    // Asks the engine for the parts of the command's state the row follows and keeps
    // them; a refused query answers its failure and leaves the row as it was.
    int64_t updateState();
    // The write of a bound control, by key; a none value (a cleared control) leaves the
    // row as it is, and so does any write while the table reads a set.
    void setValueForKeyPath(const QVariant& value, const QString& key);
    // The edit path: writes the row's value into the set it is read from, shared with
    // the set it is applied through, and applies that set when it applies at once.
    // False when the row has no set; true, applying nothing, for a colour the set holds
    // and for a row that writes nothing (a lock, a limit, an anchor rectangle).
    bool setValueFromParameterset_();

Q_SIGNALS:
    void enableChanged();
    void selectChanged();
    void textChanged();
    void colorChanged();
    void intValueChanged();
    void floatValueChanged();
    void rectValueChanged();
    void arrayChanged();

private:
    RVAxonTable* m_table;
    RVParamsetTableItem* m_paramset = nullptr;
    RVParamsetTableItem* m_applyParamset = nullptr;
    int64_t m_axonID;
    int64_t m_observerState;
    int64_t m_paramsetID;
    bool m_enable = false;
    bool m_select = false;
    QString m_text;
    RVColor m_color;
    qint64 m_intValue = 0;
    double m_floatValue = 0;
    QRectF m_rectValue;
    QVariantList m_array;
};
