/*
 * Both public conversions take the same path: Number rejects what isn't numeric, then Convert
 * hands the value to the engine with a kind that sets the direction. No factor is kept here.
 */
#include "frame/properties/controls/RVUnitValueTransformer.h"

#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"

std::optional<double> RVUnitValueTransformer::Number(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || !ok)
        return std::nullopt;
    return number;
}

double RVUnitValueTransformer::Convert(double value, uint64_t kind)
{
    // The engine call works on this float in place, so the result is read back from the same
    // variable. Single precision keeps about seven significant digits, so a round trip may not
    // return exactly the same double.
    float converted = static_cast<float>(value);
    PortalManager::onFastCall(PLVFAST_LENGTH, 0, kind, &converted);
    return converted;
}

std::optional<double> RVUnitValueTransformer::transformedValue(const QVariant& value) const
{
    const std::optional<double> number = Number(value);
    return number ? std::optional<double>(Convert(*number, PLVLENGTH_TO_USER)) : std::nullopt;
}

std::optional<double> RVUnitValueTransformer::reverseTransformedValue(const QVariant& value) const
{
    const std::optional<double> number = Number(value);
    return number ? std::optional<double>(Convert(*number, PLVLENGTH_FROM_USER)) : std::nullopt;
}
