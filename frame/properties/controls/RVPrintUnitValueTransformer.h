// The unit conversion of print margins: no margin is shown or stored below 5 mm.
#pragma once

#include "frame/properties/controls/RVUnitValueTransformer.h"

class RVPrintUnitValueTransformer final : public RVUnitValueTransformer {
public:
    // 5 mm in engine units.
    static constexpr double kMinMargin = 1417;

    std::optional<double> transformedValue(const QVariant& value) const override;
    std::optional<double> reverseTransformedValue(const QVariant& value) const override;
};
