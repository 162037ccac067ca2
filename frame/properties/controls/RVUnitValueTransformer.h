// Converts lengths between the engine's units of 1/7200 inch and the measurement unit of
// the preferences, through the engine's own conversion so the factors live in one place.
// A value that is no number converts to none, as none does.
#pragma once

#include <QVariant>
#include <optional>

class RVUnitValueTransformer {
public:
    virtual ~RVUnitValueTransformer() = default;

    // Engine units to the display unit.
    virtual std::optional<double> transformedValue(const QVariant& value) const;
    // The display unit to engine units.
    virtual std::optional<double> reverseTransformedValue(const QVariant& value) const;

protected:
    // The number the value holds: none for none and for anything that is no number.
    static std::optional<double> Number(const QVariant& value);
    // The engine's conversion of one kind, in single precision as the engine works.
    static double Convert(double value, uint64_t kind);
};
