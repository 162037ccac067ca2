#include "frame/views/RVShortenText.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kEllipsis = QStringLiteral("...");

// How many characters the field is guessed to hold beside "...".
qsizetype StartingLength(const QString& text, double width, double ellipsisWidth)
{
    const double character = ellipsisWidth / 3;
    if (character <= 0)
        return text.size();
    const double guess = std::trunc((width - ellipsisWidth) / character);
    return static_cast<qsizetype>(std::clamp(guess, 0.0, static_cast<double>(text.size())));
}

// Whether the whole text fits. A beginning that is already too wide answers for a long
// text without measuring all of it, since the width grows with the text.
bool FitsWhole(const QString& text, double width, qsizetype start, const RVTextWidth& measure)
{
    const qsizetype probe = 2 * start + 3;
    if (probe < text.size() && measure(text.left(probe)) > width)
        return false;
    return measure(text) <= width;
}

}  // namespace

QString RVShortenText(const QString& text, double width, const RVTextWidth& measure)
{
    const qsizetype start = StartingLength(text, width, measure(kEllipsis));
    if (FitsWhole(text, width, start, measure))
        return text;
    if (start == 0)
        return kEllipsis;
    const auto fits = [&](qsizetype length) { return measure(text.left(length) + kEllipsis) <= width; };
    // The longest length in [1, start] that fits; 1 when none does.
    qsizetype low = 1;
    qsizetype high = start;
    while (low < high) {
        const qsizetype middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return text.left(low) + kEllipsis;
}
