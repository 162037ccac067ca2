// The one clock every "now" of the foundation reads (current times, new ids, due-date
// ranges, temporary names), so that tests can stand it still.
#pragma once

#include <cstdint>

// A clock answers seconds since 1970-01-01 00:00 UTC.
using KwzClockFunction = int64_t (*)();

// The current time in seconds since 1970 from the installed clock.
int64_t KwzClockNow();
// Installs a clock (null puts the system clock back) and answers the one it replaces.
KwzClockFunction KwzSetClock(KwzClockFunction clock);
