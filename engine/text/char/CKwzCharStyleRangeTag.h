// The character style tag: a range tag of type 1 whose data is the index of the
// character style applied to the range. Style index 0 means no style.
#pragma once

#include <cstdint>

#include "engine/text/para/CKwzRangeTagBuf.h"

class CKwzCharStyleRangeTag {
public:
    static constexpr uint32_t kType = 1;

    static constexpr uint32_t _MakeTag(uint32_t styleIndex) { return CKwzRangeTagBuf::_MakeTag(kType, styleIndex); }
};
