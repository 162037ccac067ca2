// The editing contexts of shapes carry one state per parameter id; a round trip of a
// context keeps every one of them.
#pragma once

#include <cstdint>

template <uint32_t First, uint32_t Count, class Ctx>
bool SameStates(const Ctx& a, const Ctx& b)
{
    for (uint32_t id = First; id < First + Count; ++id)
        if (a._GetState(id) != b._GetState(id))
            return false;
    return true;
}
