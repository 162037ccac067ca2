// The drawing colour of a packed 64-bit colour value of the shape records, by the kind
// in bits 56-59. The colour-record id (bits 32-47) and the opacity (bits 48-55) are not
// read here: a colour record's modulations are the record's own business.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/type/Color.h"

namespace Present::Drawing {

// Kind 0 RGB (alpha in bits 24-31), 1 CMYK, 2 HSL, 4 system and 5 scheme colours; null
// for kind 3 and kinds above 5.
std::unique_ptr<Present::Type::Color> _MakeColor(uint64_t value);

}  // namespace Present::Drawing
