// The kind of a colour: the drawing library's colour classes and the kind field of the
// engine's packed colour value use the same numbers.
#pragma once

#include <cstdint>

namespace Present::Type {
// 3 has no colour class; the engine's conversion treats it as plain RGB.
enum ColorKind : uint8_t { kRGB = 0, kCMYK = 1, kHSL = 2, kSystem = 4, kScheme = 5 };
}  // namespace Present::Type
