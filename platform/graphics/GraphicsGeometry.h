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

// An affine transform: a point (x, y) goes to (xx x + xy y + x0, yx x + yy y + y0).
struct GTransform {
    double xx = 1;
    double yx = 0;
    double xy = 0;
    double yy = 1;
    double x0 = 0;
    double y0 = 0;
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
