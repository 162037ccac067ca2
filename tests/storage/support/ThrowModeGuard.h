// Sets the stream layer's throw mode for one scope and puts the previous mode back, so
// a failing assertion never leaves the mode on for the tests that follow.
#pragma once

#include "storage/stream/KwzThrowMode.h"

class ThrowModeGuard {
public:
    explicit ThrowModeGuard(bool on) : m_previous(KwzSetThrowMode(on)) {}
    ~ThrowModeGuard() { KwzSetThrowMode(m_previous); }
    ThrowModeGuard(const ThrowModeGuard&) = delete;
    ThrowModeGuard& operator=(const ThrowModeGuard&) = delete;

private:
    bool m_previous;
};
