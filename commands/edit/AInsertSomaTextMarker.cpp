#include "commands/edit/AInsertSomaTextMarker.h"

#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

constexpr uint32_t kTextMarkerSet = 528;

}  // namespace

IKwzAxon* AInsertSomaTextMarker::_GetInstance()
{
    static AInsertSomaTextMarker axon;
    return &axon;
}

AInsertSomaTextMarker::AInsertSomaTextMarker()
    : CPlvSignListInsert(PLVCTRLID_TEXTMARKER, kTextMarkerSet,
                         {.newSignsFirst = true, .answerWithoutTargets = true, .answerCaretRemoval = false})
{
}
