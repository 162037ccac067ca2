/*
 * Deletes the icon markers of the target topics one at a time.
 */
#include "commands/edit/markers/ARemoveAllIconMarker.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaComponent.h"

bool ARemoveAllIconMarker::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    // PlvIconMarkersOf returns a finished list, so deleting a marker does not disturb the walk
    // over the rest.
    for (CPlvNeuron* topic : PlvGetTargetTopics(marker->_GetRange()))
        for (CPlvSomaComponent* icon : PlvIconMarkersOf(topic))
            if (!marker->_DeleteCtrl(0, icon))
                return false;
    return true;
}
