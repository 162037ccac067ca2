// The command manager as commands and the engine see it.
#pragma once

#include <cstdint>

class CKwzAxonState;
class IKwzAxon;
class IKwzAxonModule;
class IKwzParameterSet;
struct tagAxonCtx;

// Results of Execute and ExecuteEx besides the execute step's 1 or 0.
inline constexpr int32_t AXON_RUN_FAILED = -1;
inline constexpr int32_t AXON_RUN_CANCELLED = -2;

// Step flags of ExecuteEx.
inline constexpr uint32_t AXON_STEP_NEWSET = 1;  // always work on a new set
inline constexpr uint32_t AXON_STEP_INITIALIZE = 2;
inline constexpr uint32_t AXON_STEP_ASK = 4;
inline constexpr uint32_t AXON_STEP_EXECUTE = 8;

class IKwzAxonManager {
public:
    virtual bool RegisterModule(IKwzAxonModule* module) = 0;
    virtual bool UnregisterModule(IKwzAxonModule* module) = 0;
    virtual bool AddModule(IKwzAxonModule* module) = 0;
    virtual bool RemoveModule(const wchar_t* name) = 0;
    // The command of the context's id bound to the context; null when unknown.
    virtual IKwzAxon* GetAxon(const tagAxonCtx* ctx) = 0;
    // The after-run step of a command.
    virtual void OnAfterRun(IKwzAxon* axon) = 0;
    // A complete run; AXON_RUN_FAILED, AXON_RUN_CANCELLED, or the execute step's 1 or 0.
    virtual int32_t Execute(const tagAxonCtx* ctx) = 0;
    // A run of the AXON_STEP_ steps asked for, with the caller's set where it serves.
    virtual int32_t ExecuteEx(const tagAxonCtx* ctx, uint32_t steps, IKwzParameterSet* set) = 0;
    // Hands out a filled set (the caller owns it) for a dialog-style run; nothing (null)
    // when the command does not fill it.
    virtual bool OnInitialize(const tagAxonCtx* ctx, IKwzParameterSet** set) = 0;
    // Executes with the set that comes back from the dialog.
    virtual bool OnApply(const tagAxonCtx* ctx, IKwzParameterSet* set) = 0;
    virtual bool UpdateState(const tagAxonCtx* ctx, CKwzAxonState* state) = 0;
    virtual bool QueryAxonState(const tagAxonCtx* ctx) = 0;
    virtual void SetAxonDisabled(uint32_t id, bool disabled) = 0;
    virtual bool IsAxonDisabled(uint32_t id) = 0;
    // Whether the state mask allows the command for the context (null: none).
    virtual bool CheckStateMask(const tagAxonCtx* ctx, uint32_t mask) = 0;
    virtual uint32_t GetFlags(uint32_t id) = 0;
    // The id of the last command that reached its execute step; -1 before any.
    virtual int32_t GetLastAxonID() = 0;

protected:
    ~IKwzAxonManager() = default;
};
