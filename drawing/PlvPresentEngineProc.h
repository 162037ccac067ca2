// The drawing facade of the process as the drawing library and the model reach it. The
// engine keeps the facade and makes it on the first request: it installs that request
// here when it is made and takes it out when it goes. Until then there is no facade, and
// callers answer as they do without a drawing library.
#pragma once

#include "foundation/KwzSlot.h"

class IPresentEngine;

using PLVPRESENTENGINEPROC = IPresentEngine* (*)();

struct PlvPresentEngineProc : KwzSlot<PLVPRESENTENGINEPROC, PlvPresentEngineProc> {};

// The facade; null without an installed request or when the facade cannot be made.
inline IPresentEngine* PlvGetPresentEngine()
{
    PLVPRESENTENGINEPROC request = PlvPresentEngineProc::Get();
    return request != nullptr ? request() : nullptr;
}
