// Glyphs a context may write as text rather than as filled outlines: a face of a font
// file, made for the context on first use, and glyphs placed in user space, each with the
// characters it stands for, so that a reader of the output finds the words.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

typedef struct _cairo_font_face cairo_font_face_t;

struct GTextFace {
    // The same for every run of the same face of the same file.
    const void* key = nullptr;
    // A new reference to the face; asked once per key by each context that writes text.
    std::function<cairo_font_face_t*()> make;
    // The em size in user units.
    double size = 0;
    // Slanted right by this much per unit of height.
    double lean = 0;
    // Also stroked with the current line width and stroke colour.
    bool bold = false;
};

struct GTextGlyph {
    uint32_t index = 0;
    // The glyph's origin on the baseline, in a user space whose y grows downward.
    double x = 0;
    double y = 0;
    // UTF-8.
    std::string text;
};
