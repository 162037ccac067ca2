/*
 * Configures the shared sign list insertion for resource items; the class adds nothing but this
 * constructor.
 */
#include "commands/edit/markers/AInsertSomaResource.h"

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"

AInsertSomaResource::AInsertSomaResource()
    : TPlvAxon(PLVCTRLID_RESOURCE, PLVSET_RESOURCE,
               {.newSignsFirst = false, .answerWithoutTargets = false, .answerCaretRemoval = true})
{
}
