/*
 * Applies the smallest margin on both sides of the base conversion, before it when showing and
 * after it when storing, because the limit is in engine units.
 */
#include "frame/properties/controls/RVPrintUnitValueTransformer.h"

#include <algorithm>

std::optional<double> RVPrintUnitValueTransformer::transformedValue(const QVariant& value) const
{
    const std::optional<double> number = Number(value);
    return number ? RVUnitValueTransformer::transformedValue(std::max(*number, kMinMargin)) : std::nullopt;
}

std::optional<double> RVPrintUnitValueTransformer::reverseTransformedValue(const QVariant& value) const
{
    const std::optional<double> units = RVUnitValueTransformer::reverseTransformedValue(value);
    // 1000 units are stored as 1417; no number stays no number.
    return units ? std::optional<double>(std::max(*units, kMinMargin)) : std::nullopt;
}
