#include "commands/edit/markers/ATextMarkerRemoveAll.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

// The kind number the deletion repeats from the control id ('#so4').
constexpr uint32_t kTextMarkerKind = 4;

}  // namespace

bool ATextMarkerRemoveAll::OnExecute(CKwzParameterSet&)
{
    return PlvDeleteSomasOfType(PlvGetController(_GetMarker()), kTextMarkerKind, PLVCTRLID_TEXTMARKER);
}
