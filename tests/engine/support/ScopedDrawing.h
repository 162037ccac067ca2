// The drawing facade of the process for a scope: the real facade engine, started, and
// shut down again at the end.
#pragma once

#include "drawing/facade/CPresentEngine.h"

class ScopedDrawing {
public:
    ScopedDrawing() : engine(CreatePresentEngine()) { started = PresentStartup(); }
    ~ScopedDrawing() { PresentShutdown(); }
    ScopedDrawing(const ScopedDrawing&) = delete;
    ScopedDrawing& operator=(const ScopedDrawing&) = delete;

    IPresentEngine* engine;
    bool started = false;
};
