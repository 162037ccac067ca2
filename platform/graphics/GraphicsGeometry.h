// Plain geometry values of the graphics layer, in user-space units (points for PDF, pixels for bitmaps).
#pragma once

struct GPoint {
    double x = 0;
    double y = 0;
};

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

// One colour of a gradient: where it lies from 0 (start) to 1 (end), and its
// straight (not premultiplied) components 0..1.
struct GGradientStop {
    double offset = 0;
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};
