/*
 * Turns a number into text with its unit and typed text back into a number. The suffix is virtual,
 * so a subclass can fix the unit, and it is looked up for each text, so a changed preference shows
 * at the next formatting.
 */
#include "frame/properties/controls/RVUnitNumberFormatter.h"

#include <QRegularExpression>

#include "app/core/Config.h"
#include "app/core/RVEngineState.h"

QString RVUnitNumberFormatter::unitSuffix(int unit)
{
    switch (unit) {
        case 0: return QStringLiteral("mm");
        case 1: return QStringLiteral("cm");
        case 2: return QStringLiteral("\"");
        case 3: return QStringLiteral("px");
        default: return QString();
    }
}

// The unit the engine converts with at this moment.
QString RVUnitNumberFormatter::Suffix() const
{
    const Config* config = Config::getConfig();
    RVEngineState* unit =
        config != nullptr ? config->engineState(QStringLiteral("kC_PREFERENCE_MEASUREMENT_UNIT")) : nullptr;
    return unit != nullptr ? unitSuffix(static_cast<int>(unit->intValue())) : QString();
}

QString RVUnitNumberFormatter::stringForObjectValue(const QVariant& value) const
{
    // 12.5 gives "12.50 mm"; an unknown unit leaves the number and the space.
    return QStringLiteral("%1 %2").arg(static_cast<double>(value.toFloat()), 0, 'f', 2).arg(Suffix());
}

double RVUnitNumberFormatter::getObjectValue(const QString& text)
{
    static const QRegularExpression kLeadingNumber(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch match = kLeadingNumber.match(text);
    // "12.5 mm" gives 12.5, ".5 cm" gives 0.5, and "mm" or "-3" gives 0.
    const double number = match.hasMatch() ? match.captured(1).toDouble() : 0.0;
    return number < 0 ? 0.0 : number;
}
