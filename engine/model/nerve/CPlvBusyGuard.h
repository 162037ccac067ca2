// Tells the engine site for the lifetime of the guard that a long operation runs (the
// host may show that the application is busy).
#pragma once

#include <cstdint>

#include "engine/shell/IPlvEngineSite.h"

class CPlvBusyGuard {
public:
    explicit CPlvBusyGuard(uint8_t flag) : m_flag(flag)
    {
        if (IPlvEngineSite* site = PlvGetEngineSite())
            site->OnBusy(1);
    }
    ~CPlvBusyGuard()
    {
        if (IPlvEngineSite* site = PlvGetEngineSite())
            site->OnBusy(-1);
    }
    CPlvBusyGuard(const CPlvBusyGuard&) = delete;
    CPlvBusyGuard& operator=(const CPlvBusyGuard&) = delete;

    uint8_t _GetFlag() const { return m_flag; }

private:
    uint8_t m_flag;
};
