/*
 * Binds the shared sign list insertion to text markers and set 528; unlike resources, new signs go
 * first.
 */
#include "commands/edit/AInsertSomaTextMarker.h"

#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

constexpr uint32_t kTextMarkerSet = 528;

}  // namespace

AInsertSomaTextMarker::AInsertSomaTextMarker()
    : TPlvAxon(PLVCTRLID_TEXTMARKER, kTextMarkerSet,
               {.newSignsFirst = true, .answerWithoutTargets = true, .answerCaretRemoval = false})
{
}
