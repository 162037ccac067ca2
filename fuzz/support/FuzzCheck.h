// The invariant checks of the fuzz harnesses: a broken invariant aborts, which both
// libFuzzer and the corpus replay report as a finding.
#pragma once

#include <cstdlib>

inline void FuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}
