/*
 * Binds the shared sign list insertion to resource items and set 531, with new signs not put in
 * front.
 */
#include "commands/edit/AInsertSomaResource.h"

#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

constexpr uint32_t kResourceSet = 531;

}  // namespace

AInsertSomaResource::AInsertSomaResource()
    : TPlvAxon(PLVCTRLID_RESOURCE, kResourceSet,
               {.newSignsFirst = false, .answerWithoutTargets = false, .answerCaretRemoval = true})
{
}
