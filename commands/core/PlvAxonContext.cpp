/*
 * Leads from a command context through its marker to the engine's controller and that controller's
 * range; a null marker or one of another kind passes along the chain as null, and as selection
 * kind 0.
 */
#include "commands/core/PlvAxonContext.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "params/axon/CKwzAxon.h"

CPlvMarker* PlvGetController(IPlvMarkerCore* marker)
{
    return dynamic_cast<CPlvMarker*>(marker);
}

CPlvMarker* PlvGetAxonController(const tagAxonCtx* ctx)
{
    return PlvGetController(PlvGetAxonMarker(ctx));
}

CPlvRange* PlvGetAxonRange(const tagAxonCtx* ctx)
{
    CPlvMarker* controller = PlvGetAxonController(ctx);
    return controller != nullptr ? controller->_GetRange() : nullptr;
}

uint32_t PlvGetSelKind(const CPlvRange* range)
{
    return range != nullptr ? range->_GetSelectionMode() & PLV_SELKIND_MASK : 0;
}
