/*
 * Zooms the view to fit either the whole map or the current target, then scrolls there. The view
 * works out the ratio and, for a target, the rectangle that the later scroll uses.
 */
#include "commands/format/levels/AZoomFitMap.h"

#include "commands/core/PlvAxonContext.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/view/IPlvView.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The view property set and its zoom item, in percent.
constexpr uint32_t kItemZoom = 0x4002;

// Any one of these is enough: a text being edited, selected topics or a caret topic.
bool HasTarget(CPlvRange* range)
{
    return range->_GetEditMode() == PLV_EDITMODE_TEXT || PlvGetSelKind(range) == PLV_SELKIND_TOPIC ||
           range->_GetNeuron() != nullptr;
}

}  // namespace

uint32_t AZoomFitMap::OnGetSetID()
{
    return PLVSET_VIEW;
}

bool AZoomFitMap::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    IPlvView* view = _GetView();
    if (marker == nullptr || view == nullptr || set.IsEmpty())
        return false;
    const bool wholeMap = GetID() == PLVAXON_ZOOM_FIT_MAP;
    if (!wholeMap && !HasTarget(marker->_GetRange()))
        return false;
    // Starts as all zeros, so a rectangle the view leaves unfilled is recognised below as no
    // extent.
    tagRECT extent{};
    set.SetUInt(kItemZoom, KWZ_PARAM_UINT16, view->GetFitZoomRatio(wholeMap, wholeMap ? nullptr : &extent));
    // The zoom is applied before scrolling, and a refusal leaves the scroll position alone.
    if (!view->SetProperties(set.GetInterface()))
        return false;
    if (wholeMap) {
        view->ScrollToView(PLVSCROLLTO_MAP, nullptr);
        return true;
    }
    // In a text being edited the view gives no extent: the caret topic is centred.
    const bool hasExtent = extent.right > extent.left || extent.bottom > extent.top;
    view->ScrollToView(PLVSCROLLTO_RECT, hasExtent ? &extent : nullptr);
    return true;
}
