/*
 * Passes command calls from the engine to its command manager, looking the manager up afresh on
 * each call. The two execute calls also insist on a controller, while the initialize and apply
 * calls need only the manager.
 */
#include "params/PlvAxonEntry.h"

#include "engine/shell/IPlvEngine.h"
#include "params/IKwzAxon.h"
#include "params/IKwzAxonManager.h"

namespace {

IKwzAxonManager* EngineAxonManager()
{
    // Folds a missing engine and a missing manager into one null, so callers test a single
    // pointer.
    IPlvEngine* engine = PlvGetEngineInline();
    return engine ? engine->GetAxonManager() : nullptr;
}

}  // namespace

int32_t PlvAxonExecute(IPlvMarker* marker, uint32_t id)
{
    IKwzAxonManager* manager = EngineAxonManager();
    if (!marker || !manager)
        return 0;
    // The context lives on this stack frame, so its address is good only until the manager's call
    // returns.
    const tagAxonCtx ctx{id, marker};
    return manager->Execute(&ctx);
}

int32_t PlvAxonExecuteEx(IPlvMarker* marker, uint32_t id, uint32_t steps, IKwzParameterSet* set)
{
    IKwzAxonManager* manager = EngineAxonManager();
    if (!marker || !manager)
        return 0;
    const tagAxonCtx ctx{id, marker};
    return manager->ExecuteEx(&ctx, steps, set);
}

bool PlvAxonOnInitialize(IPlvMarker* marker, uint32_t id, IKwzParameterSet** set)
{
    IKwzAxonManager* manager = EngineAxonManager();
    if (!manager)
        return false;
    // A null marker is not refused here and reaches the manager inside the context.
    const tagAxonCtx ctx{id, marker};
    return manager->OnInitialize(&ctx, set);
}

bool PlvAxonOnApply(IPlvMarker* marker, uint32_t id, IKwzParameterSet* set)
{
    IKwzAxonManager* manager = EngineAxonManager();
    if (!manager)
        return false;
    const tagAxonCtx ctx{id, marker};
    return manager->OnApply(&ctx, set);
}

int32_t PlvAxonOnFinalize(IPlvMarker*, uint32_t)
{
    return 1;
}
