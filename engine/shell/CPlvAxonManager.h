// The engine's command manager: the framework's manager whose state-mask test is the
// engine's test against the command's controller.
#pragma once

#include <cstdint>

#include "params/CKwzAxonManager.h"

class IPlvEngine;

class CPlvAxonManager : public CKwzAxonManager {
public:
    void _SetEngine(IPlvEngine* engine) { m_engine = engine; }
    // The engine's CheckAxonState with the context's controller (none without a
    // context); false without an engine.
    bool CheckStateMask(const tagAxonCtx* ctx, uint32_t mask) override;

private:
    IPlvEngine* m_engine = nullptr;
};
