// The hook through which an item's pane (the note, hyperlink and attachment pop-ups) is
// opened for a window, filled by the pop-ups once they exist. The pane is named by the
// key of the command that edits the item; until the hook is filled nothing opens.
#pragma once

#include <QString>

class RVFrameController;

class PlvItemPaneService {
public:
    // The window may be null when no window has the engine's window id.
    using Proc = void (*)(const QString& axonKey, RVFrameController* window);

    // Null empties the hook.
    static void install(Proc proc) { Installed() = proc; }
    static void createWithAxonID(const QString& axonKey, RVFrameController* window)
    {
        if (Proc proc = Installed())
            proc(axonKey, window);
    }

private:
    static Proc& Installed()
    {
        static Proc proc = nullptr;
        return proc;
    }
};
