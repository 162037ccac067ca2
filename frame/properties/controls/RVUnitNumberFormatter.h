// The text of a length in the measurement unit of the preferences ("12.50 mm") and the
// number a typed text gives: its leading number, whatever follows it, never negative.
#pragma once

#include <QString>
#include <QVariant>

class RVUnitNumberFormatter {
public:
    virtual ~RVUnitNumberFormatter() = default;

    // Two decimals, a blank and the suffix.
    QString stringForObjectValue(const QVariant& value) const;
    // The leading number of the text, 0 when it starts with none; a negative number gives
    // 0.
    static double getObjectValue(const QString& text);

    // The suffix of a measurement unit: 0 "mm", 1 "cm", 2 the inch sign, 3 "px"; empty
    // for any other.
    static QString unitSuffix(int unit);

protected:
    virtual QString Suffix() const;
};
