/*
 * Refuses every interface query, and exports the shape's value through a temporary editing context
 * in which the property counts as specified.
 */
#include "engine/text/char/CPlvRangeTagShape.h"

#include "engine/text/char/CPlvRangeTagShapeCtx.h"
#include "params/sets/CKwzParameterSet.h"

PRESULT CPlvRangeTagShape::QueryInterface(const _GUID&, void** object)
{
    if (object)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvRangeTagShape::GetProperties(IKwzParameterSet* set)
{
    if (!set)
        return false;
    // The context copies this object, so the export leaves it unchanged.
    CKwzParameterSet wrapper(set, true);
    return CPlvRangeTagShapeCtx(*this)._GetParameterSet(wrapper);
}
