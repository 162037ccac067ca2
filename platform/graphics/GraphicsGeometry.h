// Plain geometry values of the graphics layer, in user-space units (points for PDF, pixels for bitmaps).
#pragma once

struct GSize {
    double width = 0;
    double height = 0;
};

// A rectangle by its lower-left corner under the y-up convention, and its size.
struct GRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
