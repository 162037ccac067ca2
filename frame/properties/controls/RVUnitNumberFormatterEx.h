// A field's length formatter with limits of its own: the text every length field shows
// ("12.50 mm"), and a typed text accepted only when its number lies within the field's
// limits, with the reason when it does not.
#pragma once

#include <QString>
#include <optional>

#include "frame/properties/controls/RVUnitNumberFormatter.h"

class RVUnitNumberFormatterEx : public RVUnitNumberFormatter {
public:
    // The limits are in the unit the field shows.
    RVUnitNumberFormatterEx(double minimum, double maximum) : m_minimum(minimum), m_maximum(maximum) {}

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }

    using RVUnitNumberFormatter::getObjectValue;
    // The typed text's number, as the unit formatter reads it, when it lies within the
    // limits; otherwise none, and errorDescription says which values are allowed.
    std::optional<double> getObjectValue(const QString& text, QString& errorDescription) const;

private:
    double m_minimum;
    double m_maximum;
};
