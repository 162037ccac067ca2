// Shortening a text to a width with "...": the longest beginning of the text that fits
// with "..." after it, found by bisection instead of measuring once per character. The
// starting length guesses each character as wide as a third of "..."; when not even one
// character fits with "...", the answer is that character and "...", and when the guess
// leaves no character, "..." alone. A text that fits is answered whole.
#pragma once

#include <QString>
#include <functional>

// The width of a text as it is shown.
using RVTextWidth = std::function<double(const QString&)>;

QString RVShortenText(const QString& text, double width, const RVTextWidth& measure);
