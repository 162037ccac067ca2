/*
 * Keeps one flag that decides whether a recorded last error is also thrown.
 */
#include "storage/stream/KwzThrowMode.h"

#include <cstdint>

#include "foundation/KwzPlatform.h"

namespace {
bool g_throwMode = false;
}  // namespace

bool KwzSetThrowMode(bool on)
{
    const bool previous = g_throwMode;
    g_throwMode = on;
    return previous;
}

bool KwzGetThrowMode()
{
    return g_throwMode;
}

void KwzThrowLastError()
{
    if (g_throwMode)
        throw static_cast<uint32_t>(_IntGetLastError());
}

bool KwzRaiseError(uint32_t code)
{
    // Set first, because KwzThrowLastError reads the code back from the last error.
    _IntSetLastError(code);
    KwzThrowLastError();
    return false;
}
