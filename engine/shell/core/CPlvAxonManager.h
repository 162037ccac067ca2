// The engine's command manager: the framework's manager whose state-mask test is the
// engine's test against the command's controller, and which runs nothing that would change
// a read-only map unless the row allows it.
#pragma once

#include <cstdint>

#include "params/axon/CKwzAxonManager.h"

class IPlvEngine;

class CPlvAxonManager : public CKwzAxonManager {
public:
    void _SetEngine(IPlvEngine* engine) { m_engine = engine; }
    // The engine's CheckAxonState with the context's controller (none without a
    // context); false without an engine.
    bool CheckStateMask(const tagAxonCtx* ctx, uint32_t mask) override;
    // A request for the engine's site, handed on through the engine; 0 without one.
    int32_t ForwardToSite(uint32_t code, void* pointer, uint64_t word);
    // Pauses (non-zero) or resumes (zero) the live preview of the context's controller;
    // nothing without one.
    void PauseLivewPreview(const tagAxonCtx* ctx, signed char pause);

protected:
    // Refuses the execute step (AXON_RUN_FAILED) when the context's controller is read-only
    // and the row's state mask lacks PLV_AXON_READONLY_OK; a run nested inside a step that
    // was let through is not checked again.
    int32_t _ExecuteStep(const tagAxonCtx* ctx, AxonInfo* row, IKwzParameterSet* set) override;

private:
    IPlvEngine* m_engine = nullptr;
    // Execute steps under way that passed the read-only check.
    int32_t m_checkedRuns = 0;
};
