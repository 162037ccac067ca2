// The stream layer's throw mode switched on for the life of a guard and put back as it
// was on every path out, exceptions included: the undo items' archive work runs inside
// one.
#pragma once

#include "storage/stream/KwzThrowMode.h"

class PlvThrowModeGuard {
public:
    PlvThrowModeGuard() : m_previous(KwzSetThrowMode(true)) {}
    ~PlvThrowModeGuard() { KwzSetThrowMode(m_previous); }
    PlvThrowModeGuard(const PlvThrowModeGuard&) = delete;
    PlvThrowModeGuard& operator=(const PlvThrowModeGuard&) = delete;

private:
    bool m_previous;
};
