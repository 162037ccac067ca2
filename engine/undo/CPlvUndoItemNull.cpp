// Display names of the marker kinds.
#include "engine/undo/CPlvUndoItemNull.h"

#include "engine/shell/PlvLoadString.h"

// Fetches a display name by key: only an unusable buffer gives false, a null key an empty string.
bool PlvUndoLoadName(const char* key, wchar_t* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    buffer[0] = L'\0';
    if (key != nullptr)
        PlvLoadString("engine", key, buffer, capacity);
    return true;
}
