/*
 * Keeps one host callback for the whole program and reads texts through it; until
 * PlvSetLoadStringProc has installed one, every lookup answers false.
 */
#include "engine/shell/PlvLoadString.h"

namespace {
PLVLOADSTRINGPROC g_loadString = nullptr;
}

PLVLOADSTRINGPROC PlvSetLoadStringProc(PLVLOADSTRINGPROC proc)
{
    PLVLOADSTRINGPROC previous = g_loadString;
    g_loadString = proc;
    return previous;
}

bool PlvLoadString(const char* table, const char* key, wchar_t* buffer, int capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    buffer[0] = L'\0';
    if (g_loadString == nullptr || table == nullptr || key == nullptr)
        return false;
    if (!g_loadString(table, key, buffer, capacity)) {
        buffer[0] = L'\0';
        return false;
    }
    // Whatever the host wrote, the text ends inside the buffer.
    buffer[capacity - 1] = L'\0';
    // An empty text counts as a failure, and with capacity 1 the terminator takes the only place,
    // so the answer is false.
    return buffer[0] != L'\0';
}
