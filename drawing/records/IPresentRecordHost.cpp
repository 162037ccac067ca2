/*
 * Keeps one process-wide host pointer, neither counted nor deleted here, and passes record
 * requests on to it whenever one is installed.
 */
#include "drawing/records/IPresentRecordHost.h"

namespace {

IPresentRecordHost* g_host = nullptr;

}  // namespace

IPresentRecordHost* PresentSetRecordHost(IPresentRecordHost* host)
{
    IPresentRecordHost* previous = g_host;
    g_host = host;
    return previous;
}

IPresentRecordHost* PresentGetRecordHost()
{
    return g_host;
}

IKwzBinDataManager* PresentGetBinDataManager()
{
    return g_host ? g_host->_GetBinDataManager() : nullptr;
}

void PresentReleaseCachedObject(int32_t table, int32_t& cacheIndex)
{
    if (cacheIndex != -1 && g_host)
        g_host->_ReleaseCachedObject(table, cacheIndex);
    // Cleared with or without a host, so a second call finds -1 and releases nothing.
    cacheIndex = -1;
}
