// A length field: its value shows as its formatter writes it, in the measurement unit of
// the preferences at the time the text is drawn, and whatever is typed gives its leading
// number (a suffix or other trailing text ignored), taken when the typing ends and only
// within the formatter's limits; a text outside them puts the last value back.
#pragma once

#include <QDoubleSpinBox>
#include <memory>

#include "frame/properties/controls/RVUnitNumberFormatterEx.h"

class RVUnitSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit RVUnitSpinBox(std::unique_ptr<RVUnitNumberFormatterEx> formatter, QWidget* parent = nullptr);
    // A length field of a property section, whose range the rows it is bound to set.
    static RVUnitSpinBox* lengthBox(QWidget* parent);

protected:
    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;

private:
    std::unique_ptr<RVUnitNumberFormatterEx> m_formatter;
};
