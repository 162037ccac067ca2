/*
 * Runs one command from within another, either with a ready set, bound and executed here, or by
 * the manager's full run.
 */
#include "commands/core/PlvAxonRun.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/shell/IPlvEngine.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/axon/PlvAxonEntry.h"

bool PlvAxonExecuteWithSet(uint32_t id, IPlvMarker* marker, IKwzParameterSet* set)
{
    IPlvEngine* engine = marker != nullptr ? marker->_GetEngine() : nullptr;
    IKwzAxonManager* manager = engine != nullptr ? engine->GetAxonManager() : nullptr;
    if (manager == nullptr)
        return false;
    const tagAxonCtx ctx{id, marker};
    IKwzAxon* axon = manager->GetAxon(&ctx);
    if (axon == nullptr)
        return false;
    const bool done = axon->Execute(set);
    // OnAfterRun follows a failed execution too, so each Execute is paired with it before the
    // result is returned.
    manager->OnAfterRun(axon);
    return done;
}

int8_t PlvRunAxon(uint32_t id, IPlvMarker* marker)
{
    return static_cast<int8_t>(PlvAxonExecute(marker, id));
}
