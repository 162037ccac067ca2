// The question a protected map puts when it opens: its password, asked in a dialog that
// names the map and never shows what is typed. Cancel refuses; the text is wiped once
// handed over. Asking protects nothing by itself: the map's own form does.
#pragma once

#include <cstdint>

class RVPasswordPrompt {
public:
    // The engine's prompt: true with the password written, terminated, into the buffer.
    static bool ask(const wchar_t* path, wchar_t* password, uint32_t capacity);
};
