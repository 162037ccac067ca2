// The order of positions in the text of one list: by cell index within a paragraph,
// by paragraph number (as the list last numbered its paragraphs) across paragraphs.
#pragma once

#include <cstdint>

#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CKwzParaPos.h"

// Negative when a comes first, 0 when both name the same place, positive otherwise.
inline int64_t PlvCompareParaPos(const CKwzParaPos& a, const CKwzParaPos& b)
{
    if (a._GetPara() != b._GetPara()) {
        const uint32_t na = a._GetPara() ? a._GetPara()->_GetParaNum() : 0;
        const uint32_t nb = b._GetPara() ? b._GetPara()->_GetParaNum() : 0;
        if (na != nb)
            return na < nb ? -1 : 1;
    }
    return int64_t{a._GetPos()} - int64_t{b._GetPos()};
}

inline bool operator==(const CKwzParaPos& a, const CKwzParaPos& b)
{
    return PlvCompareParaPos(a, b) == 0;
}
inline bool operator!=(const CKwzParaPos& a, const CKwzParaPos& b)
{
    return PlvCompareParaPos(a, b) != 0;
}
inline bool operator<(const CKwzParaPos& a, const CKwzParaPos& b)
{
    return PlvCompareParaPos(a, b) < 0;
}
inline bool operator<=(const CKwzParaPos& a, const CKwzParaPos& b)
{
    return PlvCompareParaPos(a, b) <= 0;
}
inline bool operator>(const CKwzParaPos& a, const CKwzParaPos& b)
{
    return PlvCompareParaPos(a, b) > 0;
}

// Whether the spans [a1, a2) and [b1, b2) overlap.
inline bool PlvIsParaPosCollided(const CKwzParaPos& a1, const CKwzParaPos& a2, const CKwzParaPos& b1,
                                 const CKwzParaPos& b2)
{
    return (b1 <= a1 && a1 < b2) || (a1 <= b1 && b1 < a2);
}
