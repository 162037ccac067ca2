// Vertical measurements of a font, all relative to the baseline under the y-up convention.
#pragma once

struct FontMetrics {
    // Height above the baseline that the font's lines reserve; positive.
    double ascent = 0;
    // Depth below the baseline that the font's lines reserve, as a positive distance.
    double descent = 0;
    // Extra space the font asks for between lines (ascent + descent + leading is the line
    // spacing); never negative.
    double leading = 0;
    // Heights of flat capitals and of lower-case letters without ascenders; 0 when the font
    // neither records them nor has the letters to measure.
    double capHeight = 0;
    double xHeight = 0;
    // The y of the underline's centre line (negative: below the baseline) and its thickness.
    double underlinePosition = 0;
    double underlineThickness = 0;
};
