// The command manager: finds the command of an id through its modules, binds it to
// the request and runs it through the steps its table row asks for.
#pragma once

#include <cstdint>
#include <vector>

#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"

// One entry of the module list.
struct ModuleInfo {
    IKwzAxonModule* pModule;  // not owned
    uint32_t uPriority;       // stored; the list order alone decides
    uint32_t uReserved;
};

class CKwzAxonManager : public IKwzAxonManager {
public:
    CKwzAxonManager() = default;
    CKwzAxonManager(const CKwzAxonManager&) = delete;
    CKwzAxonManager& operator=(const CKwzAxonManager&) = delete;
    // Unregisters the modules from the front until one cannot be; deletes none.
    virtual ~CKwzAxonManager();

    // A null module is refused; the same module may be registered twice.
    bool RegisterModule(IKwzAxonModule* module) override;
    bool UnregisterModule(IKwzAxonModule* module) override;
    bool AddModule(IKwzAxonModule* module) override;
    bool RemoveModule(const wchar_t* name) override;
    IKwzAxon* GetAxon(const tagAxonCtx* ctx) override;
    void OnAfterRun(IKwzAxon* axon) override;
    int32_t Execute(const tagAxonCtx* ctx) override;
    int32_t ExecuteEx(const tagAxonCtx* ctx, uint32_t steps, IKwzParameterSet* set) override;
    bool OnInitialize(const tagAxonCtx* ctx, IKwzParameterSet** set) override;
    bool OnApply(const tagAxonCtx* ctx, IKwzParameterSet* set) override;
    bool UpdateState(const tagAxonCtx* ctx, CKwzAxonState* state) override;
    // The state mask allows the command and the command itself is enabled.
    bool QueryAxonState(const tagAxonCtx* ctx) override;
    void SetAxonDisabled(uint32_t id, bool disabled) override;
    bool IsAxonDisabled(uint32_t id) override;
    // True unless AXON_STATE_DISABLED is set.
    bool CheckStateMask(const tagAxonCtx* ctx, uint32_t mask) override;
    uint32_t GetFlags(uint32_t id) override;
    int32_t GetLastAxonID() override { return m_nLastAxonID; }

protected:
    // The first row with the context's id that has a command, asking the modules in
    // registration order, with its command bound to the context; null when none.
    AxonInfo* _FindAxon(const tagAxonCtx* ctx);
    // The same for operations that know only an id: bound without a controller.
    AxonInfo* _FindAxon(uint32_t id);
    // The execute step of Execute, ExecuteEx and OnApply: the row's command executes with
    // the set, answering 1 or 0, and becomes the last command run. A manager that refuses
    // the step answers AXON_RUN_FAILED without executing.
    virtual int32_t _ExecuteStep(const tagAxonCtx* ctx, AxonInfo* row, IKwzParameterSet* set);

private:
    std::vector<ModuleInfo> m_modules;
    uint32_t m_uDefaultPriority = 0x8000;
    int32_t m_nLastAxonID = -1;
};
