// Look-ups by GUID over a sheet's signs go through an index. Every change of a sign's or
// a group's GUID, or of which signs or groups a list holds, moves this process-wide
// count on, and an index built at another count is built again before it is used.
#pragma once

#include <cstdint>

inline uint64_t& PlvSignGeneration()
{
    static uint64_t generation = 0;
    return generation;
}

inline void PlvSignsChanged()
{
    ++PlvSignGeneration();
}
