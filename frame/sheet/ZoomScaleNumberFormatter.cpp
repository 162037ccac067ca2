/*
 * Tests the whole text for emptiness, length and number form, in that order.
 */
#include "frame/sheet/ZoomScaleNumberFormatter.h"

#include <QApplication>

QValidator::State ZoomScaleNumberFormatter::validate(QString& input, int&) const
{
    if (input.isEmpty())
        return Acceptable;
    // Checked before the conversion, so an overlong text makes no sound.
    if (input.size() > kMaxLength)
        return Invalid;
    bool whole = false;
    input.toInt(&whole);
    if (!whole)
        QApplication::beep();
    return whole ? Acceptable : Invalid;
}
