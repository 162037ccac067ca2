// The hook through which the engine's cursor requests reach the panels' cursor manager,
// filled at start-up by the panels once they exist; until then the pointer keeps the
// arrow and the request is answered all the same.
#pragma once

#include <cstdint>

class PlvCursorService {
public:
    using Proc = void (*)(uint32_t windowID, int32_t cursor);

    // Null empties the hook.
    static void install(Proc proc) { Installed() = proc; }
    static void updateCursor(uint32_t windowID, int32_t cursor)
    {
        if (Proc proc = Installed())
            proc(windowID, cursor);
    }

private:
    static Proc& Installed()
    {
        static Proc proc = nullptr;
        return proc;
    }
};
