/*
 * Drives a view's pointer modes through its platform view: entering a mode sends a parameter set
 * to OnModeCommand, and ending one sends null to the same call. Requests are built first and
 * checked in one place, so a missing view and a set that could not be created both end as false
 * with nothing sent. Whether a mode is on can be asked of one view or of the engine's settings.
 */
#include "commands/core/PlvPointerMode.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/core/CPlvEngine.h"
#include "engine/view/IPlvView.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

CPlvViewiOS* PlatformView(IPlvMarker* marker)
{
    // A null controller and one without a view both come out as no platform view, so the callers
    // test one pointer only.
    IPlvView* view = marker != nullptr ? marker->_GetView() : nullptr;
    return view != nullptr ? view->GetViewHandle() : nullptr;
}

// The request that has the view enter the mode; empty when it cannot be made.
CKwzParameterSet ModeRequest(uint32_t kind, uint32_t argument)
{
    CKwzParameterSet request(KwzCreateParameterSet(PLVSET_ENGINE_SETTINGS), false);
    if (request.IsEmpty())
        return request;
    request.SetUInt(PLVMODE_ITEM_ON, KWZ_PARAM_UINT8, 1);
    request.SetUInt(PLVMODE_ITEM_ARGUMENT, KWZ_PARAM_UINT8, argument);
    request.SetUInt(PLVMODE_ITEM_KIND, KWZ_PARAM_UINT8, kind);
    return request;
}

bool EnterMode(IPlvMarker* marker, const CKwzParameterSet& request)
{
    CPlvViewiOS* platform = PlatformView(marker);
    // An empty request is stopped here, since a null set is how OnModeCommand is told to end a
    // mode.
    if (platform == nullptr || request.IsEmpty())
        return false;
    platform->OnModeCommand(request.GetInterface());
    return true;
}

}  // namespace

bool PlvBeginPointerMode(IPlvMarker* marker, uint32_t kind, uint32_t argument)
{
    return EnterMode(marker, ModeRequest(kind, argument));
}

bool PlvBeginRelationshipDrawing(IPlvMarker* marker, int32_t lineShape)
{
    CKwzParameterSet request = ModeRequest(PLVMODE_KIND_RELATIONSHIP, PLVMODE_ARGUMENT_ONCE);
    // An empty request goes on unfilled, and EnterMode turns it into false. The shape travels
    // unsigned: -1 is stored as 0xFFFFFFFF.
    if (!request.IsEmpty())
        request.SetUInt(PLVMODE_ITEM_LINE_SHAPE, KWZ_PARAM_ULONG, static_cast<uint32_t>(lineShape));
    return EnterMode(marker, request);
}

void PlvEndPointerMode(IPlvMarker* marker)
{
    if (CPlvViewiOS* platform = PlatformView(marker))
        platform->OnModeCommand(nullptr);
}

bool PlvIsPointerMode(IPlvMarker* marker, uint32_t kind)
{
    CPlvViewiOS* platform = PlatformView(marker);
    return platform != nullptr && platform->IsModeActive(1, static_cast<int32_t>(kind));
}

bool PlvIsAnyPointerModeOn(IPlvEngine* engine)
{
    IKwzParameterSet* settings = engine != nullptr ? engine->GetSettings() : nullptr;
    // Only the exact value 1, which ModeRequest writes to this item, counts as on.
    return settings != nullptr && CKwzParameterSet(settings, true).GetUInt(PLVMODE_ITEM_ON) == 1;
}

bool PlvShowPointerHint(IPlvMarker* marker, int32_t number)
{
    CPlvViewiOS* platform = PlatformView(marker);
    return platform != nullptr && FrameApiShowHint(platform->_GetWndID(), number);
}
