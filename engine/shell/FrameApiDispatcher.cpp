/*
 * Forwards requests to one replaceable callback.
 */
#include "engine/shell/FrameApiDispatcher.h"

namespace {
PLVFRAMEAPIPROC g_frameApi = nullptr;
}

PLVFRAMEAPIPROC PlvSetFrameApiProc(PLVFRAMEAPIPROC proc)
{
    // Read before the overwrite, so the caller can restore it.
    PLVFRAMEAPIPROC previous = g_frameApi;
    g_frameApi = proc;
    return previous;
}

int64_t FrameApiDispatcher(uint32_t code, void* pointer, uint64_t word)
{
    // An installed callback may also answer 0.
    return g_frameApi != nullptr ? g_frameApi(code, pointer, word) : 0;
}
