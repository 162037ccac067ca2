// Shared parts of the sign harnesses: the check that stops a run, an id mapper that keeps
// ids as they are, and the comparison of everything the stored forms carry.
#pragma once

#include <cstdlib>
#include <cwchar>

#include "engine/files/CPlvIdentityShapeMapper.h"
#include "engine/styles/signs/CPlvSignManager.h"

inline void SignCheck(bool ok)
{
    if (!ok)
        std::abort();
}

inline bool SameSign(const CPlvSignItem& a, const CPlvSignItem& b)
{
    return a._GetGUID() == b._GetGUID() && a._GetType() == b._GetType() && a._GetBinID() == b._GetBinID() &&
           std::wcscmp(a._GetKeyword(), b._GetKeyword()) == 0 && a._GetImagePath().Compare(b._GetImagePath()) == 0;
}

inline bool SameGroups(const CPlvSignManager& a, const CPlvSignManager& b)
{
    if (a._GetCount() != b._GetCount())
        return false;
    for (uint32_t g = 0; g < a._GetCount(); ++g) {
        const CPlvSignGroup& x = *a._GetGroup(g);
        const CPlvSignGroup& y = *b._GetGroup(g);
        if (x._GetGUID() != y._GetGUID() || x._GetType() != y._GetType() ||
            std::wcscmp(x._GetName(), y._GetName()) != 0 || x._GetCount() != y._GetCount())
            return false;
        for (uint32_t s = 0; s < x._GetCount(); ++s)
            if (!SameSign(*x._GetSign(s), *y._GetSign(s)))
                return false;
    }
    return true;
}
