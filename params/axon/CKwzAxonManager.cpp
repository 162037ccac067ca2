/*
 * Carries a command request from lookup to after-run step. The id is looked up in the modules in
 * list order, the row's command is bound to the context, and the row's flags decide whether a
 * parameter set is made, filled and asked about before the execute step. Execute does this in one
 * call, ExecuteEx does the steps its caller picks, and OnInitialize with OnApply split it around a
 * dialog. Command instances are shared, so operations on a command begin with a fresh lookup,
 * which rebinds it.
 */
#include "params/axon/CKwzAxonManager.h"

#include <algorithm>
#include <cwchar>

#include "foundation/CKwzComPtr.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/IKwzAxonModule.h"
#include "params/sets/IKwzParameterSet.h"

CKwzAxonManager::~CKwzAxonManager()
{
    // UnregisterModule asks the module for its name, so registered modules must still be alive
    // here. Each success shortens the list; a front module without a name can't be found, and the
    // break keeps that from looping forever.
    while (!m_modules.empty())
        if (!UnregisterModule(m_modules.front().pModule))
            break;
}

bool CKwzAxonManager::RegisterModule(IKwzAxonModule* module)
{
    if (!module)
        return false;
    m_modules.push_back(ModuleInfo{module, m_uDefaultPriority, 0});
    return true;
}

bool CKwzAxonManager::UnregisterModule(IKwzAxonModule* module)
{
    return module && RemoveModule(module->GetName());
}

bool CKwzAxonManager::AddModule(IKwzAxonModule* module)
{
    return RegisterModule(module);
}

bool CKwzAxonManager::RemoveModule(const wchar_t* name)
{
    if (!name)
        return false;
    auto found = std::find_if(m_modules.begin(), m_modules.end(), [name](const ModuleInfo& entry) {
        const wchar_t* moduleName = entry.pModule ? entry.pModule->GetName() : nullptr;
        return moduleName && std::wcscmp(moduleName, name) == 0;
    });
    if (found == m_modules.end())
        return false;
    // The search stops at the first entry of that name, so a later one stays. RegisterModule lets
    // no null in, so the erase drops exactly this entry and keeps the order on which lookup
    // depends.
    found->pModule = nullptr;
    std::erase_if(m_modules, [](const ModuleInfo& entry) { return entry.pModule == nullptr; });
    return true;
}

AxonInfo* CKwzAxonManager::_FindAxon(const tagAxonCtx* ctx)
{
    if (!ctx)
        return nullptr;
    for (const ModuleInfo& entry : m_modules) {
        AxonInfo* row = entry.pModule->FindAxon(ctx->uID);
        // A row without a command doesn't end the search: a later module may have the id with one.
        if (row && row->pAxon) {
            row->pAxon->Bind(this, ctx, row);
            return row;
        }
    }
    return nullptr;
}

AxonInfo* CKwzAxonManager::_FindAxon(uint32_t id)
{
    const tagAxonCtx ctx{id, nullptr};
    return _FindAxon(&ctx);
}

IKwzAxon* CKwzAxonManager::GetAxon(const tagAxonCtx* ctx)
{
    AxonInfo* row = _FindAxon(ctx);
    return row ? row->pAxon : nullptr;
}

void CKwzAxonManager::OnAfterRun(IKwzAxon* axon)
{
    if (axon)
        axon->Finish();
}

int32_t CKwzAxonManager::Execute(const tagAxonCtx* ctx)
{
    AxonInfo* row = _FindAxon(ctx);
    if (!row)
        return AXON_RUN_FAILED;
    IKwzAxon* axon = row->pAxon;
    if (!axon->IsEnabled())
        return AXON_RUN_FAILED;

    // Declared outside the lambda so that the set is still held while OnAfterRun runs. It stays
    // null, and the command executes with null, when the row lacks AXON_FLAG_PARAMSET.
    CKwzComPtr<IKwzParameterSet> set;
    auto run = [&]() -> int32_t {
        if (row->uFlags & AXON_FLAG_PARAMSET) {
            set = KwzCreateParameterSet(axon->GetSetID());
            if (!set || !axon->Initialize(set))
                return AXON_RUN_FAILED;
            if (row->uFlags & AXON_FLAG_ASK) {
                const int32_t asked = axon->Ask(set);
                if (asked < 0)
                    return AXON_RUN_FAILED;
                if (asked == 0)
                    return AXON_RUN_CANCELLED;
            }
        }
        return _ExecuteStep(ctx, row, set);
    };
    // Each return inside the lambda leads here, so a cancelled or failed run gets its after-run
    // step too.
    const int32_t result = run();
    OnAfterRun(axon);
    return result;
}

int32_t CKwzAxonManager::ExecuteEx(const tagAxonCtx* ctx, uint32_t steps, IKwzParameterSet* set)
{
    AxonInfo* row = _FindAxon(ctx);
    if (!row)
        return AXON_RUN_FAILED;
    IKwzAxon* axon = row->pAxon;
    if (!axon->IsEnabled())
        return AXON_RUN_FAILED;

    CKwzComPtr<IKwzParameterSet> created;
    IKwzParameterSet* working = set;
    auto run = [&]() -> int32_t {
        int32_t result = AXON_RUN_FAILED;
        if (row->uFlags & AXON_FLAG_PARAMSET) {
            // Steps of 15 work on a new set and leave the caller's untouched; 14 with a set fills
            // that one, asks if the row has AXON_FLAG_ASK, and executes with it.
            if ((steps & AXON_STEP_NEWSET) || !set) {
                created = KwzCreateParameterSet(axon->GetSetID());
                working = created;
                if (!working)
                    return result;
            }
            if (steps & AXON_STEP_INITIALIZE) {
                result = axon->Initialize(working) ? 1 : 0;
                if (result == 0)
                    return result;
            }
            if ((row->uFlags & AXON_FLAG_ASK) && (steps & AXON_STEP_ASK)) {
                const int32_t asked = axon->Ask(working);
                if (asked < 0)
                    return result;
                if (asked == 0)
                    return AXON_RUN_CANCELLED;
            }
        }
        if (steps & AXON_STEP_EXECUTE)
            return _ExecuteStep(ctx, row, working);
        m_nLastAxonID = static_cast<int32_t>(ctx->uID);
        return result;
    };
    const int32_t result = run();
    OnAfterRun(axon);
    return result;
}

bool CKwzAxonManager::OnInitialize(const tagAxonCtx* ctx, IKwzParameterSet** set)
{
    if (!set)
        return false;
    AxonInfo* row = _FindAxon(ctx);
    if (!row || !row->pAxon->IsEnabled())
        return false;
    // Success with *set left as it came, since the command takes no set.
    if (!(row->uFlags & AXON_FLAG_PARAMSET))
        return true;
    IKwzAxon* axon = row->pAxon;
    *set = KwzCreateParameterSet(axon->GetSetID());
    if (!*set || !axon->Initialize(*set)) {
        // The caller takes a set only with success: a set the command refused to fill goes.
        if (*set != nullptr)
            (*set)->Release();
        *set = nullptr;
        OnAfterRun(axon);
        return false;
    }
    return true;
}

bool CKwzAxonManager::OnApply(const tagAxonCtx* ctx, IKwzParameterSet* set)
{
    AxonInfo* row = _FindAxon(ctx);
    if (!row || !row->pAxon->IsEnabled())
        return false;
    // Compared with 1 because AXON_RUN_FAILED is -1 and would convert to true.
    return _ExecuteStep(ctx, row, set) == 1;
}

int32_t CKwzAxonManager::_ExecuteStep(const tagAxonCtx* ctx, AxonInfo* row, IKwzParameterSet* set)
{
    const int32_t result = row->pAxon->Execute(set) ? 1 : 0;
    // Recorded after Execute and whatever it answered, so when a command runs another from inside,
    // the outer id is the one that stays.
    m_nLastAxonID = static_cast<int32_t>(ctx->uID);
    return result;
}

bool CKwzAxonManager::UpdateState(const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (!state)
        return false;
    AxonInfo* row = _FindAxon(ctx);
    if (!row)
        return false;
    // Checked before the handler, so a disabled row answers without its handler being called.
    if (!CheckStateMask(ctx, row->uStateMask)) {
        state->SetEnable(0);
        return false;
    }
    if (row->pfnUpdateState)
        return row->pfnUpdateState(this, ctx, state);
    state->SetEnable(1);
    return true;
}

bool CKwzAxonManager::QueryAxonState(const tagAxonCtx* ctx)
{
    AxonInfo* row = _FindAxon(ctx);
    return row && CheckStateMask(ctx, row->uStateMask) && row->pAxon->IsEnabled();
}

void CKwzAxonManager::SetAxonDisabled(uint32_t id, bool disabled)
{
    // The lookup binds the command to its row first, which SetDisabled needs to reach that row's
    // state mask. An unknown id is ignored.
    if (AxonInfo* row = _FindAxon(id))
        row->pAxon->SetDisabled(disabled);
}

bool CKwzAxonManager::IsAxonDisabled(uint32_t id)
{
    AxonInfo* row = _FindAxon(id);
    return row && row->pAxon->IsDisabled();
}

bool CKwzAxonManager::CheckStateMask(const tagAxonCtx*, uint32_t mask)
{
    return (mask & AXON_STATE_DISABLED) == 0;
}

uint32_t CKwzAxonManager::GetFlags(uint32_t id)
{
    AxonInfo* row = _FindAxon(id);
    return row ? row->uFlags : 0;
}
