// The command interface, the command context a command is bound to, and one row of
// the command table.
#pragma once

#include <cstdint>

class CKwzAxonState;
class IKwzAxon;
class IKwzAxonManager;
class IKwzParameterSet;
class IPlvMarkerCore;

// What one command request is aimed at.
struct tagAxonCtx {
    uint32_t uID;             // command id
    IPlvMarkerCore* pMarker;  // editing controller; may be null; not owned
};

// Answers the parts of the state whose query flags are set; true when it answered.
using AxonStateProc = bool (*)(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

// Row flags read by the command manager.
inline constexpr uint32_t AXON_FLAG_ASK = 0x4;       // has an ask step (only with AXON_FLAG_PARAMSET)
inline constexpr uint32_t AXON_FLAG_PARAMSET = 0x8;  // takes a parameter set: initialise (and ask) apply

// State-mask bit set while the command is disabled at run time.
inline constexpr uint32_t AXON_STATE_DISABLED = 0x80000000u;

// One row of the command table. Lists end with an all-zero row.
struct AxonInfo {
    uint32_t uID;
    const wchar_t* pszClassName;  // informational
    uint32_t uFlags;
    uint32_t uStateMask;           // the conditions under which the command is available
    IKwzAxon* pAxon;               // the command class's process-wide instance; not owned
    AxonStateProc pfnUpdateState;  // may be null
};

class IKwzAxon {
public:
    // Binds the command to a request; answers the command's own bind hook.
    virtual bool Bind(IKwzAxonManager* manager, const tagAxonCtx* ctx, AxonInfo* info) = 0;
    virtual void Reserved() = 0;
    // The after-run step.
    virtual void Finish() = 0;
    virtual bool Query(void* arg) = 0;
    // Fills the set with current values.
    virtual bool Initialize(IKwzParameterSet* set) = 0;
    // Negative: failed; 0: cancelled; positive: go on.
    virtual int32_t Ask(IKwzParameterSet* set) = 0;
    // Runs the command with the set as one undo step.
    virtual bool Execute(IKwzParameterSet* set) = 0;
    // The id of the parameter set the command takes.
    virtual uint32_t GetSetID() = 0;
    virtual bool IsEnabled() = 0;
    // Sets or clears AXON_STATE_DISABLED in the bound row's state mask.
    virtual void SetDisabled(bool disabled) = 0;
    virtual bool IsDisabled() = 0;

protected:
    ~IKwzAxon() = default;
};
