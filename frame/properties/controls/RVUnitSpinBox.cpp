#include "frame/properties/controls/RVUnitSpinBox.h"

namespace {

// The formatter writes two decimals.
constexpr int kDecimals = 2;
// Above any length a section's limits allow, in any unit.
constexpr double kLongestLength = 99999.99;

}  // namespace

RVUnitSpinBox::RVUnitSpinBox(std::unique_ptr<RVUnitNumberFormatterEx> formatter, QWidget* parent)
    : QDoubleSpinBox(parent), m_formatter(std::move(formatter))
{
    setDecimals(kDecimals);
    setRange(m_formatter->minimum(), m_formatter->maximum());
    // A length is taken once typed whole, not at every keystroke.
    setKeyboardTracking(false);
}

RVUnitSpinBox* RVUnitSpinBox::lengthBox(QWidget* parent)
{
    return new RVUnitSpinBox(std::make_unique<RVUnitNumberFormatterEx>(0, kLongestLength), parent);
}

QString RVUnitSpinBox::textFromValue(double value) const
{
    return m_formatter->stringForObjectValue(value);
}

double RVUnitSpinBox::valueFromText(const QString& text) const
{
    QString error;
    return m_formatter->getObjectValue(text, error).value_or(value());
}

// A text outside the limits may still be on its way to one within them.
QValidator::State RVUnitSpinBox::validate(QString& text, int&) const
{
    QString error;
    return m_formatter->getObjectValue(text, error) ? QValidator::Acceptable : QValidator::Intermediate;
}
