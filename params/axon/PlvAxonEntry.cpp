/*
 * Forwards requests to the installed command manager. The context is a local of each call, built
 * from the arguments. The execute entries insist on a controller, while the dialog pair passes a
 * null one on to the manager.
 */
#include "params/axon/PlvAxonEntry.h"

#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"

int32_t PlvAxonExecute(IPlvMarkerCore* marker, uint32_t id)
{
    IKwzAxonManager* manager = PlvAxonManagerSlot::Get();
    // This 0 equals the answer of an execute step that failed, and differs from AXON_RUN_FAILED,
    // which comes from the manager itself.
    if (!marker || !manager)
        return 0;
    const tagAxonCtx ctx{id, marker};
    return manager->Execute(&ctx);
}

int32_t PlvAxonExecuteEx(IPlvMarkerCore* marker, uint32_t id, uint32_t steps, IKwzParameterSet* set)
{
    IKwzAxonManager* manager = PlvAxonManagerSlot::Get();
    if (!marker || !manager)
        return 0;
    const tagAxonCtx ctx{id, marker};
    return manager->ExecuteEx(&ctx, steps, set);
}

bool PlvAxonOnInitialize(IPlvMarkerCore* marker, uint32_t id, IKwzParameterSet** set)
{
    IKwzAxonManager* manager = PlvAxonManagerSlot::Get();
    if (!manager)
        return false;
    const tagAxonCtx ctx{id, marker};
    return manager->OnInitialize(&ctx, set);
}

bool PlvAxonOnApply(IPlvMarkerCore* marker, uint32_t id, IKwzParameterSet* set)
{
    IKwzAxonManager* manager = PlvAxonManagerSlot::Get();
    if (!manager)
        return false;
    const tagAxonCtx ctx{id, marker};
    return manager->OnApply(&ctx, set);
}

int32_t PlvAxonOnFinalize(IPlvMarkerCore*, uint32_t)
{
    return 1;
}
