// The text of a size in points ("9.00 pt") and the number a typed text gives.
#pragma once

#include "frame/properties/controls/RVUnitNumberFormatter.h"

class RVPointNumberFormatterUn final : public RVUnitNumberFormatter {
protected:
    QString Suffix() const override { return QStringLiteral("pt"); }
};
