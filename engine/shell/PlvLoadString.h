// The engine's texts (names of control kinds, menu captions and the like) live in the
// host application's string tables; the engine reads them through the host's string
// callback.
#pragma once

// Copies the text of key in table into buffer (at most capacity characters with the
// terminator); answers whether the host knew the key.
using PLVLOADSTRINGPROC = bool (*)(const char* table, const char* key, wchar_t* buffer, int capacity);

// Installs the host's callback (null removes it); answers the previous one.
PLVLOADSTRINGPROC PlvSetLoadStringProc(PLVLOADSTRINGPROC proc);

// The text of the key through the host's callback, cut to capacity characters with the
// terminator. False, with an empty buffer, without a callback, for a key the host does
// not know, and for an empty text; a null buffer or a capacity below 1 answers false.
bool PlvLoadString(const char* table, const char* key, wchar_t* buffer, int capacity);
