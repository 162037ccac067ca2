// Shared parts of the binary-data item harnesses: the check that stops a run, and the
// comparison of everything an item's stored forms carry.
#pragma once

#include <cstdlib>

#include "engine/book/CPlvBinDataItem.h"

inline void BinDataCheck(bool ok)
{
    if (!ok)
        std::abort();
}

// The fields both stored forms carry (the record also the resource GUID).
inline bool SameStoredFields(const CPlvBinDataItem& a, const CPlvBinDataItem& b, bool withResource)
{
    return a._GetTypeWord() == b._GetTypeWord() && a._GetContentID() == b._GetContentID() &&
           a._GetFormat().Compare(b._GetFormat()) == 0 && a._GetPath().Compare(b._GetPath()) == 0 &&
           (!withResource || a._GetResourceGUID() == b._GetResourceGUID());
}
