/*
 * Passes a property set to one of a controller's five presentation handlers. Each public function
 * tests the controller and fetches its handler, then leaves the handler's null test and the call
 * itself to one shared helper.
 */
#include "commands/core/PlvShapeHandlers.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"

namespace {

bool ApplyThrough(IPlvPresentShapeHandler* handler, IKwzParameterSet* set)
{
    return handler != nullptr && handler->_SetProperties(set);
}

}  // namespace

bool PlvSetDrawShapeProperties(IPlvMarker* marker, IKwzParameterSet* set)
{
    // The left side keeps the getter from being called on a null controller; the handler it
    // returns may still be null, which ApplyThrough answers with false.
    return marker != nullptr && ApplyThrough(marker->_GetDrawShapeHandler(), set);
}

bool PlvSetFiberShapeProperties(IPlvMarker* marker, IKwzParameterSet* set)
{
    return marker != nullptr && ApplyThrough(marker->_GetFiberShapeHandler(), set);
}

bool PlvSetPictureShapeProperties(IPlvMarker* marker, IKwzParameterSet* set)
{
    return marker != nullptr && ApplyThrough(marker->_GetPictureShapeHandler(), set);
}

bool PlvSetBoundaryShapeProperties(IPlvMarker* marker, IKwzParameterSet* set)
{
    return marker != nullptr && ApplyThrough(marker->_GetBoundaryShapeHandler(), set);
}

bool PlvSetRelationshipShapeProperties(IPlvMarker* marker, IKwzParameterSet* set)
{
    return marker != nullptr && ApplyThrough(marker->_GetRelationshipShapeHandler(), set);
}
