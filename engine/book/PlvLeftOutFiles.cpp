/*
 * Keeps one count for the whole program in a function-local static, reached by the other methods
 * through Counter.
 */
#include "engine/book/PlvLeftOutFiles.h"

void PlvLeftOutFiles::Clear()
{
    Counter() = 0;
}

void PlvLeftOutFiles::Note()
{
    uint32_t& count = Counter();
    // Stops at the maximum, as wrapping to 0 would read as nothing left out.
    if (count != UINT32_MAX)
        ++count;
}

uint32_t PlvLeftOutFiles::Count()
{
    return Counter();
}

uint32_t& PlvLeftOutFiles::Counter()
{
    static uint32_t count = 0;
    return count;
}
