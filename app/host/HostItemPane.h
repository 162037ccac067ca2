// The engine's request to show the pane of an item of a window's focused topic: the
// item's kind chooses the command whose pop-up edits it, and the pop-up is opened from
// the event loop, after the engine call that asked for it has returned.
#pragma once

#include <QString>
#include <cstdint>

class HostItemPane {
public:
    // The command key of an item kind; empty for a kind without a pane.
    static QString axonKeyOfKind(uint32_t kind);
    // Queues the pane of the kind behind the pointer for the window; nothing for a null
    // pointer or a kind without a pane. Answers 0 at once.
    static int64_t show(uint64_t windowID, const void* kind);
};
