/*
 * Configures the shared sign list insertion for text markers; the class adds nothing but this
 * constructor.
 */
#include "commands/edit/markers/AInsertSomaTextMarker.h"

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"

AInsertSomaTextMarker::AInsertSomaTextMarker()
    : TPlvAxon(PLVCTRLID_TEXTMARKER, PLVSET_TEXT_MARKER,
               {.newSignsFirst = true, .answerWithoutTargets = true, .answerCaretRemoval = false})
{
}
