// The built-in sign table: every catalogue name of the program's icon markers with the
// GUID that documents store for it and its type number. The table never changes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/KwzTypes.h"

struct PLVBUILTINSIGNINFO {
    _GUID guid;           // all zero but the first field, the catalogue number
    uint32_t number;      // type bits of the entry
    const wchar_t* name;  // the name the catalogue file uses
};

// The entries, in table order, followed by an all-zero record.
const PLVBUILTINSIGNINFO* PlvGetBuiltInSigns();
inline constexpr size_t PLV_BUILTIN_SIGN_COUNT = 69;

// A copy of the first entry whose name equals the text exactly (letter case counts); an
// all-zero record when there is none.
PLVBUILTINSIGNINFO PlvFindBuiltInSign(const wchar_t* name);
