/*
 * Keeps the installed clock in one global pointer that null never reaches, so a reading can call
 * it without checking first.
 */
#include "foundation/KwzClock.h"

#include <ctime>

namespace {

int64_t SystemClock()
{
    return static_cast<int64_t>(std::time(nullptr));
}

KwzClockFunction g_clock = &SystemClock;

}  // namespace

int64_t KwzClockNow()
{
    return g_clock();
}

KwzClockFunction KwzSetClock(KwzClockFunction clock)
{
    const KwzClockFunction previous = g_clock;
    g_clock = clock != nullptr ? clock : &SystemClock;
    return previous;
}
