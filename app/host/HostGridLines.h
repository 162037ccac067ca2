// The dotted grid of a sheet view, drawn for the engine into its context: rows and
// columns of dots that invert what lies under them.
#pragma once

#include <cstdint>

class CGraphicsContext;

class HostGridLines {
public:
    // Dots every xStep along rows and every yStep down columns; a row every spacing from
    // top and a column every spacing from left, within [left, right) × [top, bottom).
    // A row's dots lie at the x congruent to left modulo xStep, a column's at the y
    // congruent to top modulo yStep; crossings are drawn once. Along a line whose step
    // exceeds 40 a dot is a small cross without its centre. Only the context's visible
    // part is drawn, and a step or spacing below 1 draws nothing.
    static void drawGridLines(CGraphicsContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom,
                              int32_t xStep, int32_t yStep, int32_t spacing);
};
