#include "commands/core/PlvPointerMode.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/shell/CPlvEngine.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/view/IPlvView.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "params/CKwzParameterSet.h"

namespace {

CPlvViewiOS* PlatformView(IPlvMarker* marker)
{
    IPlvView* view = marker != nullptr ? marker->_GetView() : nullptr;
    return view != nullptr ? view->GetViewHandle() : nullptr;
}

}  // namespace

bool PlvBeginPointerMode(IPlvMarker* marker, uint32_t kind, uint32_t argument)
{
    CPlvViewiOS* platform = PlatformView(marker);
    CKwzParameterSet request(KwzCreateParameterSet(PLV_ENGINE_SETTINGS_SET), false);
    if (platform == nullptr || request.IsEmpty())
        return false;
    request.SetUInt(PLVMODE_ITEM_ON, KWZ_PARAM_UINT8, 1);
    request.SetUInt(PLVMODE_ITEM_ARGUMENT, KWZ_PARAM_UINT8, argument);
    request.SetUInt(PLVMODE_ITEM_KIND, KWZ_PARAM_UINT8, kind);
    platform->OnModeCommand(request.GetInterface());
    return true;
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
    return settings != nullptr && CKwzParameterSet(settings, true).GetUInt(PLVMODE_ITEM_ON) == 1;
}

bool PlvShowPointerHint(IPlvMarker* marker, int32_t number)
{
    CPlvViewiOS* platform = PlatformView(marker);
    return platform != nullptr && FrameApiShowHint(platform->_GetWndID(), number);
}
