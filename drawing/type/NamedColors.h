// The library's well-known colours: opaque teal first, then the CSS colour keywords in
// alphabetical order without the grey spellings, with transparent in its place.
// Entries used by index elsewhere: 8 black, 10 blue, 52 green, 114 red, 138 white.
#pragma once

#include "drawing/type/Color.h"

namespace Present::Type {

inline constexpr int kNamedColorCount = 142;

// Constant-initialised, so they exist before any code of the library reads them.
extern const Color NamedColors[kNamedColorCount];

}  // namespace Present::Type
