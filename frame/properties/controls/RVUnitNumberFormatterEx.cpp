/*
 * Checks a typed length against the field's own limits, building on the base class's text parsing
 * and formatting.
 */
#include "frame/properties/controls/RVUnitNumberFormatterEx.h"

#include <QCoreApplication>

std::optional<double> RVUnitNumberFormatterEx::getObjectValue(const QString& text, QString& errorDescription) const
{
    const double number = getObjectValue(text);
    // Both limits are included, and text without a leading number reads as 0, so it passes
    // whenever 0 is within them.
    if (number >= m_minimum && number <= m_maximum)
        return number;
    errorDescription = QCoreApplication::translate("RVUnitNumberFormatterEx", "Enter a value from %1 to %2.")
                           .arg(stringForObjectValue(m_minimum), stringForObjectValue(m_maximum));
    return std::nullopt;
}
