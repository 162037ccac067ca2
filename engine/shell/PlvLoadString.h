// The engine's texts (names of control kinds, menu captions and the like) live in the
// host application's string tables; the engine reads them through the host's string
// callback.
#pragma once

#include <string>

#include "foundation/KwzSlot.h"

// Copies the text of key in table into buffer (at most capacity characters with the
// terminator); answers whether the host knew the key.
using PLVLOADSTRINGPROC = bool (*)(const char* table, const char* key, wchar_t* buffer, int capacity);

// The installed callback; null before the host installs one and after it leaves.
struct PlvLoadStringProc : KwzSlot<PLVLOADSTRINGPROC, PlvLoadStringProc> {};

// The text of the key through the host's callback, cut to capacity characters with the
// terminator. False, with an empty buffer, without a callback, for a key the host does
// not know, and for an empty text; a null buffer or a capacity below 1 answers false.
inline bool PlvLoadString(const char* table, const char* key, wchar_t* buffer, int capacity)
{
    if (buffer == nullptr || capacity < 1)
        return false;
    buffer[0] = L'\0';
    PLVLOADSTRINGPROC proc = PlvLoadStringProc::Get();
    if (proc == nullptr || table == nullptr || key == nullptr)
        return false;
    if (!proc(table, key, buffer, capacity)) {
        buffer[0] = L'\0';
        return false;
    }
    // Whatever the host wrote, the text ends inside the buffer.
    buffer[capacity - 1] = L'\0';
    return buffer[0] != L'\0';
}

// The table and key of the error text last reported; empty before the first report.
struct PLVERRORMESGID {
    std::string table;
    std::string key;
};

inline PLVERRORMESGID& PlvLastErrorMesgID()
{
    static PLVERRORMESGID last;
    return last;
}

// Reports why an operation failed by the key of its error text. Nothing is shown to the
// user (the host raises its own alerts); the last key is kept so that a caller can tell
// why a run failed.
inline void PlvSetErrorMesgID(const char* table, const char* key)
{
    PLVERRORMESGID& last = PlvLastErrorMesgID();
    last.table = table != nullptr ? table : "";
    last.key = key != nullptr ? key : "";
}
